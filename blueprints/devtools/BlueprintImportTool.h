// The developers' screen that turns a voxel model into a blueprint file.
#pragma once

#include <string>
#include <vector>

#include "actors/inventory/IToolBarContainer.h"
#include "blueprints/devtools/BlueprintPallete.h"
#include "blueprints/devtools/VoxBlueprintBuilder.h"
#include "platform/Scene.h"

namespace palomir {

class ColorMappingItem;
class Popup;
class TextField;
class UiImage;
class UiText;

/// Opened from the developers' menu in a world. The developer opens a voxel-model file; each
/// colour of it is listed with its block; tapping a colour and then a block of the block list
/// maps them (the table is kept on the device for the next model); the model may be turned and
/// its colours' blocks turned; the result turns in a preview and is saved as a blueprint file.
/// A file that cannot be read or a model too large for a blueprint gets a toast and changes
/// nothing. Main thread only.
class BlueprintImportTool : public Component, public IToolBarContainer {
public:
    static constexpr const char* MENU_NAME = "Model import";

    /// The screen, hidden, on a canvas of its own; adds its line to the developers' menu.
    static Ref<BlueprintImportTool> Build();
    static Ref<BlueprintImportTool> Instance();

    void Show();
    void Hide();
    void LoadPallete();
    void SavePallete();
    /// Asks for a voxel-model file and reads it.
    void ImportVoxFile();
    /// Reads a model's bytes; false, with a toast, when they are no model.
    bool ReadVoxelFile(std::span<const uint8_t> rawData);
    void Rotate();
    void RotateWholeModelAxis(bool isX);
    void OnSelectColor(ColorMappingItem& item);
    void OnToolBarSlotClick(ToolBarSlot& slot) override;
    /// Maps the focused colour to a block.
    void OnBlockSelect(int blockId);
    void Naming();
    /// Asks where to save the blueprint file named in the naming panel, and writes it.
    void Export();

    VoxBlueprintBuilder model;
    BlueprintPallete blueprintPallete;
    Ref<ColorMappingItem> focusingColorItem;
    std::vector<Ref<ColorMappingItem>> rows;

    Ref<UiText> usingPallete;
    Ref<UiText> modelInfo;
    Ref<UiImage> preview;
    Ref<SceneObject> colorMappingContainer;
    Ref<SceneObject> blockListContainer;
    Ref<Popup> namingPanel;
    Ref<TextField> nameInput;

protected:
    void OnDestroy() override;

private:
    void UpdateInfo();
    void LoadColorMapping();
    void BuildBlockList();
    void ShowPreview();
};

} // namespace palomir
