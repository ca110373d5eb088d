// The area editor's screen: the box in the world, the camera around it and its controls.
#pragma once

#include "blueprints/editor/AreaEditor.h"
#include "platform/Scene.h"

namespace palomir {

class BoxOrbitCamera;
class EditorBlockPallete;
class SelectionBoxVisual;
class UiText;

/// Opened from the developers' menu in a world. Shows the selected box through the blueprint
/// camera, which the player turns by dragging and zooms by pinching; arrow buttons move the
/// current corner (or the whole box) a cell at a time relative to the camera; "Clear" empties
/// the box in the world, "Fill" writes the palette's chosen block into it, and "Undo" puts the
/// last of either back. Main thread only.
class EditorModeView : public Component {
public:
    /// The camera starts this far from the player, above and to the side.
    static constexpr glm::vec3 CAMERA_OFFSET{10.0f, 30.0f, 10.0f};

    /// The screen, hidden, under a canvas of its own; adds its line to the developers' menu.
    static Ref<EditorModeView> Build();
    static Ref<EditorModeView> Instance();

    /// Enters the editor around the player.
    void InitView();
    /// Leaves it: back to the world's cameras and HUD.
    void CancelViewMode();
    /// A step entered on the arrow pad.
    void Move(glm::ivec3 d);
    void SwapControllingPoint();
    void ToggleMoveMode(bool on);
    void Clear();
    /// The chosen block into the box, over its blocks only when `overwrite` is on.
    void Fill();
    void Undo();

    AreaEditor editor;
    bool overwrite = true;
    Ref<EditorBlockPallete> blockPallete;
    Ref<BoxOrbitCamera> orbit;
    Ref<SelectionBoxVisual> visual;
    Ref<UiText> sizeText;
    Ref<UiText> historyText;

protected:
    void OnDestroy() override;

private:
    void Refresh();
};

} // namespace palomir
