// A floating name tag over a character in the world.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <string>

namespace palomir {

class FadeGroup;
class Random;
class UiText;

/// Shows a made-up player name over a character. It hides beyond a distance from the camera,
/// turns to face the camera, and fades out as the camera comes close.
class NameLabel : public Component {
public:
    /// Beyond this squared distance from the camera the tag hides; at exactly it, it shows.
    static constexpr float MAX_SQR_DISTANCE = 4050.0f;
    /// The fade's scale: the tag is gone within about 2.4 units.
    static constexpr float SQR_DISTANCE_TO_FADE = 6.0f;
    static constexpr float UPDATE_SECONDS = 1.5f;
    /// Generated names are cut to this many characters.
    static constexpr size_t MAX_GENERATED_NAME = 14;

    Ref<UiText> nameLabel;
    /// The tag's own transform: shown, hidden and turned.
    Ref<SceneObject> container;
    Ref<SceneObject> characterModel;
    Ref<SceneObject> bannerModel;
    Ref<FadeGroup> canvasGroup;

    const std::string& CharacterName() const { return characterName; }
    void SetName(const std::string& name);

    /// "Player_" and five characters of a random key, or, one time in ten, a generated name.
    static std::string FakeName(Random& random);
    /// A name of one to four syllables or nicknames, or "Player#" and a number; at most 14
    /// characters.
    static std::string GenerateFakePlayerName(Random& random);

    /// Shows or hides the tag by its squared distance to the camera.
    void UpdateDisplay();

protected:
    void OnStart() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

private:
    float SqrDistanceToCamera(glm::vec3 from) const;

    std::string characterName;
};

} // namespace palomir
