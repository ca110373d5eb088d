// The first-run naming: a new player picks a name and an outfit before Home.
#pragma once

#include "foundation/root/AnimationType.h"
#include "platform/Scene.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace palomir {

class CharacterAnimationSet;
class CostumePartData;
class CostumePartDefine;
class TextField;
class Toggle;
class UiImage;
class UiText;

/// Shown once, during start-up, to a player the server still calls by a generated "Player_"
/// name: a name field, preset outfits on a turning figure, and a button to go on. There is no
/// cancel. Confirming sends the name to the server, sets name and gender on the device, grants
/// the outfit and closes the panel, which lets the start-up go on. Main thread only.
class NamingPanel : public Component {
public:
    /// A preset outfit: its name on its toggle and its parts.
    struct Preset {
        std::string name;
        std::vector<const CostumePartData*> parts;
    };

    /// The panel on a canvas of its own in the first scene, hidden. `catalogue` supplies the
    /// figure and the preset outfits' parts.
    static Ref<NamingPanel> Build(std::shared_ptr<const CostumePartDefine> catalogue);
    static Ref<NamingPanel> Instance();

    /// Shows the panel and answers true when the player has never chosen a name.
    bool NamingCheck();
    void Show();
    /// Makes a preset current: the figure wears it and so does the player.
    void SetManequinCostumeSet(int presetIndex);
    void OnTogglePresetCostume(bool isOn, int index);
    /// The figure plays the next of `animationTypes`, at most once in `delayChangeAnimation`.
    void ChangeAnimation();
    void OnDrag(glm::vec2 delta);
    void OnNameInputChanged();
    /// Confirms: a bad name shakes its message; a good one goes on.
    void Create();
    void Hide();

    SceneObject::Template manequinTemplate;
    Ref<SceneObject> manequinInstance;
    std::vector<Preset> presetCostumeSets;
    int currentCostumeSet = 0;
    /// One a preset, in the same order; the first stands for a boy, the others for a girl.
    std::vector<Ref<Toggle>> presetCostumeToggles;
    Ref<TextField> nameInput;
    Ref<UiText> nameErrorText;
    Ref<UiImage> previewModel;
    /// The clips the figure plays, by animation type.
    std::shared_ptr<const CharacterAnimationSet> characterAnimationSet;
    std::vector<AnimationType> animationTypes;
    int currentAnimationIndex = 0;
    double lastTimeChangeAnimation = -1.0e9;
    float delayChangeAnimation = 0.5f;

protected:
    void OnStart() override;

private:
    /// The figure plays the first clip of `type`.
    void Play(AnimationType type);
};

} // namespace palomir
