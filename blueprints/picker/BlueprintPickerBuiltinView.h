// The in-world picker: the built-in catalogue and the local collection, to choose what to build.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Scene.h"

namespace palomir {

class BluePrint;
class BlueprintPickerItem;
class BlueprintPreviewPane;
class Button;
class Popup;
class TagSelector;
class Toggle;
class UiText;
struct BuiltinBlueprintInfo;

/// Two modes: the catalogue, with each entry's level lock, price, rewards and completions (a
/// priced entry is bought once before it is built), and the collection, the player's own
/// captures or the shared blueprints of others, free and without levels. Chosen categories
/// order the list: entries that carry more of them come first. The selected blueprint turns in
/// a preview; Build opens the placement mode and Buy pays the price. Opened from the HUD and by
/// the event "OpenBuild"; its buttons lead to the capture screen and the collection view.
/// Main thread only.
class BlueprintPickerBuiltinView : public Component {
public:
    static constexpr const char* OPEN_EVENT = "OpenBuild";
    enum class Mode { Catalogue, MyBlueprints, Shared };

    /// The picker's popup on a canvas of its own, hidden, with the collection view beside it.
    static Ref<BlueprintPickerBuiltinView> Build();
    static Ref<BlueprintPickerBuiltinView> Instance();

    /// Opens in catalogue mode.
    void Show();
    void Hide();
    void SetMode(Mode mode);
    /// Rebuilds the list from the chosen categories.
    void OnFilterUpdate();
    void OpenFilter();
    void OnItemClicked(BlueprintPickerItem& item);
    void BuildSelected();
    void Buy();
    void OpenCollection();
    void OpenCapture();
    /// Imports a blueprint file picked by the developer.
    void ImportBlueprint();

    Mode mode = Mode::Catalogue;
    int32_t filter = 0;
    std::vector<Ref<BlueprintPickerItem>> pickerItems;
    Ref<BlueprintPickerItem> selectedItem;

    Ref<Popup> popup;
    /// Catalogue, My blueprints, Shared: the strip that shows which list is open.
    std::vector<Ref<Toggle>> modeTabs;
    Ref<SceneObject> container;
    Ref<BlueprintPreviewPane> preview;
    Ref<UiText> filterText;
    Ref<UiText> blueprintNameTxt;
    Ref<UiText> blockCountTxt;
    Ref<UiText> priceTxt;
    Ref<UiText> lockTxt;
    Ref<UiText> sayTxt;
    Ref<Button> buildBtn;
    Ref<Button> buyBtn;
    Ref<Popup> filterPopup;
    Ref<TagSelector> tagSelector;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ClearEntries();
    void ShowCatalogue();
    void ShowCollection(bool mine);
    void SelectCatalogue(BlueprintPickerItem& item, const BuiltinBlueprintInfo& info);
    void SelectCollection(BlueprintPickerItem& item);
    void ShowNothingSelected();
    Ref<BlueprintPickerItem> AddCard();

    Subscription openBuild;
};

} // namespace palomir
