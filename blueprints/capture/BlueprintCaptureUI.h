// The capture screen: a box of the world becomes a blueprint of the player's collection.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "blueprints/capture/RegionCapture.h"
#include "platform/Scene.h"

namespace palomir {

class BoxOrbitCamera;
class Button;
class Popup;
class SelectionBoxVisual;
class TagSelector;
class TextField;
class Texture;
class UiImage;
class UiText;

/// The player moves two corners through the world, seen through the blueprint camera; the
/// screen keeps the box's blocks as a trimmed blueprint and shows it turning the way the
/// camera sees it. A picture fixes the angle of the blueprint's list picture; then the player
/// names and tags it and saves it into the collection. A box without blocks shows an empty
/// preview and can be neither pictured nor saved. Main thread only.
class BlueprintCaptureUI : public Component {
public:
    static constexpr glm::vec3 CAMERA_OFFSET{20.0f, 60.0f, 20.0f};
    static constexpr const char* NO_TAGS = "Click to add more tags";

    /// The screen, hidden, on a canvas of its own.
    static Ref<BlueprintCaptureUI> Build();
    static Ref<BlueprintCaptureUI> Instance();

    /// Starts a new capture around the player.
    void Open();
    void CancelViewMode();
    /// A step entered on the arrow pad.
    void Move(glm::ivec3 d);
    void SwapControllingPoint();
    /// Takes the picture from the preview's present angle.
    void Capture();
    void OnBlueprintNameChanged();
    void OpenTagSelector();
    void OnTagChange(int32_t newValue);
    /// Saves the blueprint into the collection and leaves.
    void Pack();
    /// Forgets the tags and the picture.
    void SetPublishState();

    RegionCapture capture;
    int32_t category = 0;
    glm::ivec3 snapAngle{0};
    bool hasSnapshot = false;
    bool isSyncingRotate = true;

    Ref<BoxOrbitCamera> orbit;
    Ref<SelectionBoxVisual> visual;
    Ref<UiImage> previewImage;
    Ref<UiText> blockCount;
    Ref<UiText> tagsText;
    Ref<TextField> blueprintNameInput;
    Ref<Button> captureBtn;
    Ref<Button> packBtn;
    Ref<Popup> tagPopup;
    Ref<TagSelector> tagSelector;

protected:
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void Recompute();
    void ShowLivePreview();
    void UpdateButtons();

    std::shared_ptr<Texture> snapshot;
};

} // namespace palomir
