// The view of the player's own collection of blueprints.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Scene.h"

namespace palomir {

class BluePrint;
class BlueprintPickerItem;
class BlueprintPreviewPane;
class Button;
class Popup;
class UiText;

/// Every blueprint of the local collection as a card with its picture, and the selected one
/// turning in a preview; from here the player builds it, captures a new one from the world or
/// imports a blueprint file. Only the picker's button opens it. Main thread only.
class BlueprintPickerView : public Component {
public:
    /// The view's popup under `root`, hidden.
    static Ref<BlueprintPickerView> Build(Ref<SceneObject> root);
    static Ref<BlueprintPickerView> Instance();

    /// Shows the view, filled again from the collection.
    void Show();
    void Hide();
    void OnItemClicked(BlueprintPickerItem& item);
    void BuildClick();
    void CaptureClick();
    /// Asks for a blueprint file and imports it; a file that is no blueprint, or cannot be
    /// stored, gets a toast and changes nothing.
    void ImportBlueprint();
    /// Imports a blueprint file's bytes; false, with a toast, when it cannot.
    bool Import(std::span<const uint8_t> bytes);

    /// Blueprints listed after the collection's. The game ships none.
    std::vector<std::shared_ptr<const BluePrint>> buildableBlueprint;
    Ref<Popup> popup;
    Ref<SceneObject> blueprintContainer;
    Ref<BlueprintPreviewPane> preview;
    Ref<UiText> nameText;
    Ref<UiText> blockCount;
    Ref<Button> buildBtn;
    Ref<BlueprintPickerItem> selectedItem;
    std::vector<Ref<BlueprintPickerItem>> items;

protected:
    void OnDestroy() override;

private:
    void Fill();
    void ClearEntries();
};

} // namespace palomir
