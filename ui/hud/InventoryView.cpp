/*
 * Builds the inventory screen and the item slots that both it and the hotbar use, then wires them
 * to the `Inventory` behaviour. `Build` first lays out the dialog, collecting the elements in a
 * `Parts`, and only then adds the `Inventory` component and hands them over. The tabs come last
 * because they are made from the inventory's own list. Control runs both ways between them: a
 * toggle switched on asks the inventory to change tab, and the `showTab` callback sets the toggles
 * to match a given tab.
 */
#include "ui/hud/InventoryView.h"

#include "actors/inventory/Inventory.h"
#include "actors/inventory/ToolBarSlot.h"
#include "online/ads/NativeAdCell.h"
#include "online/ads/NativeStream.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float PANEL_WIDTH = 120 * Theme::STEP;
// Fixes the height of the shelves row, so the tabs and the items scroll inside it instead of
// growing the window.
constexpr float PANEL_BODY_HEIGHT = 58 * Theme::STEP;
constexpr float TAB_WIDTH = 24 * Theme::STEP;
constexpr float ITEM_SLOT = 10 * Theme::STEP;
constexpr float AD_CELL_HEIGHT = 25 * Theme::STEP;
constexpr float AD_PICTURE_HEIGHT = 11 * Theme::STEP;
constexpr float ICON_INSET = Theme::STEP;
// Used in both directions: the highlight reaches this far outside the slot on each side, and the
// count is inset this far inside it.
constexpr float BORDER = 4.0f;
constexpr float COUNT_TEXT = Theme::TEXT_SMALL;
/// The hotbar's slots sit on the world: a dark translucent well, lighter when chosen.
constexpr glm::vec4 WELL_ON_WORLD{0.12f, 0.09f, 0.06f, 0.45f};
constexpr glm::vec4 HIGHLIGHT{1.0f, 0.86f, 0.3f, 1.0f};

/// A slot: a well, the item's icon, its count bottom right, and a border shown while chosen.
Ref<ToolBarSlot> Slot(Ref<SceneObject> container, float size, glm::vec4 well)
{
    Ref<SceneObject> o = ThemeParts::Element("Slot", container);
    // The size is given twice: as a preferred size for a container that lays out its children, and
    // on the rect for one that does not.
    o->AddComponent<LayoutSize>().SetPreferred({size, size});
    ThemeParts::Rect(o).SetSizeDelta({size, size});
    auto& slot = o->AddComponent<ToolBarSlot>();

    // Made before the well so that the well lies over its middle. An opaque well leaves just the
    // rim showing, while the translucent hotbar well also lets the colour through.
    Ref<SceneObject> border = ThemeParts::Element("Highlight", o);
    ThemeParts::Rect(border).Stretch();
    ThemeParts::Rect(border).SetOffsets({-BORDER, -BORDER}, {BORDER, BORDER});
    ThemeParts::Fill(*border, Theme::Panel(), HIGHLIGHT).SetRaycastTarget(false);
    border->SetActive(false);
    slot.highLightBorder = border;

    Ref<SceneObject> back = ThemeParts::Element("Well", o);
    ThemeParts::Rect(back).Stretch();
    UiImage& backImage = ThemeParts::Fill(*back, Theme::Panel(), well);
    // The whole slot is the control: its icon and count lie inside it.
    auto& button = o->AddComponent<Button>();
    // The handler keeps a `Ref` and looks the slot up at each click, so a click that finds no slot
    // does nothing.
    button.OnClick().Subscribe(slot, [ref = Ref<ToolBarSlot>(slot)] {
        if (ToolBarSlot* s = ref.Get()) {
            s->OnClick();
        }
    });
    // The highlight, icon and count all give up raycasts, so a press anywhere in the slot lands on
    // the well and goes to the button on its parent.
    backImage.SetRaycastTarget(true);

    Ref<SceneObject> icon = ThemeParts::Element("Icon", o);
    ThemeParts::Rect(icon).Stretch(ICON_INSET);
    UiImage& iconImage = ThemeParts::Fill(*icon, Sprite{}, glm::vec4(1.0f));
    iconImage.SetPreserveAspect(true);
    iconImage.SetRaycastTarget(false);
    slot.itemIcon = Ref<UiImage>(iconImage);

    Ref<SceneObject> count = ThemeParts::WorldText(o, "", COUNT_TEXT);
    count->SetName("Count");
    ThemeParts::Rect(count).Stretch(BORDER);
    auto& countText = *count->GetComponent<UiText>();
    countText.SetAlignment({1.0f, 0.0f});
    countText.SetWrap(false);
    countText.SetRaycastTarget(false);
    slot.blockCountText = Ref<UiText>(countText);
    // Comes after the icon and count are assigned, so the slot has its parts when it is put into
    // its empty state.
    slot.ClearItem();
    return Ref<ToolBarSlot>(slot);
}

/// A scrolling well whose content is laid out by `Layout`: `width` wide, or as wide as its row
/// leaves when 0, and as tall as its column leaves.
template<class Layout>
Layout& ScrollWell(Ref<SceneObject> parent, const std::string& name, float width,
                   Ref<SceneObject>& content)
{
    content = ThemeParts::ScrollWell(parent, name);
    // The size goes on the content's parent, the visible well. The content itself is handed back
    // through the reference parameter, since the return value is its layout.
    LayoutSize& size = ThemeParts::Size(*content->Parent());
    if (width > 0.0f) {
        size.SetPreferred(Axis::Horizontal, width);
    } else {
        size.SetFlexible(Axis::Horizontal, 1.0f);
    }
    size.SetFlexible(Axis::Vertical, 1.0f);
    return content->AddComponent<Layout>();
}

/// What the inventory's behaviour fills, gathered while the screen is laid out.
struct Parts {
    Ref<SceneObject> tabsContent;
    Ref<SceneObject> itemsContent;
    Ref<UiText> tabName;
    Ref<SceneObject> helpButton;
};

/// The row that holds the side and the shelf, side by side at the panel's height.
Ref<SceneObject> AddShelves(Column& body)
{
    Ref<SceneObject> row = ThemeParts::Element("Shelves", body.Object());
    row->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, PANEL_BODY_HEIGHT);
    auto& layout = row->AddComponent<HorizontalLayout>();
    layout.SetSpacing(Theme::GAP);
    layout.SetForceExpand(Axis::Vertical, true);
    // Spare width is not shared out evenly: the side has flexible width 0 and stays at
    // `TAB_WIDTH`, while the shelf has 1 and takes the rest.
    layout.SetForceExpand(Axis::Horizontal, false);
    return row;
}

/// The tabs, and under them a native ad once one has filled it.
void AddSide(Ref<SceneObject> row, Parts& parts)
{
    Ref<SceneObject> side = ThemeParts::Element("Side", row);
    auto& sideSize = side->AddComponent<LayoutSize>();
    sideSize.SetPreferred(Axis::Horizontal, TAB_WIDTH);
    sideSize.SetFlexible(Axis::Horizontal, 0.0f);
    auto& sideLayout = side->AddComponent<VerticalLayout>();
    sideLayout.SetSpacing(Theme::GAP);
    sideLayout.SetForceExpand(Axis::Horizontal, true);
    // With this off, only the tabs well, which is flexible, stretches. Beside an ad cell of 25
    // steps in a row of 58, the tabs get 33 steps less the gap.
    sideLayout.SetForceExpand(Axis::Vertical, false);
    auto& tabs = ScrollWell<VerticalLayout>(side, "Tabs", TAB_WIDTH, parts.tabsContent);
    tabs.SetPadding(Padding::All(Theme::STEP));
    tabs.SetSpacing(Theme::STEP / 2);
    tabs.SetForceExpand(Axis::Horizontal, true);
    // The open inventory covers the world and so counts as an overlay itself.
    NativeAdCell::Build(side, {TAB_WIDTH, AD_CELL_HEIGHT}, AD_PICTURE_HEIGHT)
        ->GetComponent<NativeStream>()
        ->restsUnderOverlays = false;
}

// Looks the inventory up at click time, because the help button is built before the `Inventory`
// component exists.
void OpenTabHelp()
{
    if (Inventory* inv = Inventory::Instance()) {
        inv->OnTutorialButtonClick();
    }
}

/// The open tab's name and its help, over the grid of its items.
void AddShelf(Ref<SceneObject> row, Parts& parts)
{
    Ref<SceneObject> shelf = ThemeParts::Element("Shelf", row);
    auto& shelfSize = shelf->AddComponent<LayoutSize>();
    shelfSize.SetFlexible(Axis::Horizontal, 1.0f);
    shelfSize.SetFlexible(Axis::Vertical, 1.0f);
    Column shelfColumn(shelf);
    shelfColumn.Row([&](Row& heading) {
        Ref<SceneObject> name =
            ThemeParts::Text(heading.Object(), "", Theme::TEXT_TITLE, Theme::Ink());
        name->GetComponent<UiText>()->SetWrap(false);
        parts.tabName = Ref<UiText>(*name->GetComponent<UiText>());
        // Takes up the free width between the tab's name and the help button, which pushes the
        // button to the far end.
        heading.Spring();
        parts.helpButton = Ref<SceneObject>(
            heading.IconButton(Icons::HELP, ButtonRole::Secondary, OpenTabHelp)->Owner());
        parts.helpButton->SetName("Help on these blocks");
    });
    auto& grid = ScrollWell<GridLayout>(shelf, "Items", 0.0f, parts.itemsContent);
    grid.SetPadding(Padding::All(Theme::STEP));
    // The same `ITEM_SLOT` that `Build` passes to `Slot` in the item template, so cell and slot
    // sizes stay equal.
    grid.SetCellSize({ITEM_SLOT, ITEM_SLOT});
    grid.SetSpacing({Theme::STEP, Theme::STEP});
}

/// A tab's toggle: a pill coloured while on, which opens its tab.
Ref<Toggle> AddTab(Ref<SceneObject> tabsContent, ToggleGroup& group, Inventory& inventory,
                   size_t index)
{
    // `index` must be below `tabs.size()`. The handler below keeps it, so the order of the tabs
    // must not change once the toggles are built.
    const std::string& name = inventory.tabs[index].displayName;
    Ref<SceneObject> tab = ThemeParts::Element(name, tabsContent);
    tab->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, Theme::TARGET);
    UiImage& back = ThemeParts::Fill(*tab, Theme::Pill(), glm::vec4(0.0f));
    auto& toggle = tab->AddComponent<Toggle>();
    toggle.SetGroup(&group);
    Ref<SceneObject> label = ThemeParts::Text(tab, name, Theme::TEXT_BODY, Theme::Ink());
    ThemeParts::Rect(label).Stretch();
    auto& text = *label->GetComponent<UiText>();
    text.SetAlignment({0.5f, 0.5f});
    text.SetWrap(false);
    toggle.OnValueChanged().Subscribe(
        toggle, [back = Ref<UiImage>(back), text = Ref<UiText>(text)](bool on) {
            if (back && text) {
                back->SetColour(on ? Theme::Role(ButtonRole::Secondary) : glm::vec4(0.0f));
                text->SetColour(on ? Theme::OnColour() : Theme::Ink());
            }
        });
    // Acts only when switched on for a tab that is not already open. `showTab` raises this same
    // event, so without the second test, showing tab 2 while it is open would ask for tab 2 again.
    toggle.OnValueChanged().Subscribe(toggle, [ref = Ref<Inventory>(inventory), index](bool on) {
        if (Inventory* inv = ref.Get();
            inv && on && inv->SelectingTab() != static_cast<int>(index)) {
            inv->ChangeTab(static_cast<int>(index));
        }
    });
    return Ref<Toggle>(toggle);
}

/// A toggle for each of the inventory's tabs, and the way it shows which is open.
void AddTabs(Ref<SceneObject> tabsContent, Inventory& inventory)
{
    auto& group = tabsContent->AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    toggles.reserve(inventory.tabs.size());
    for (size_t i = 0; i < inventory.tabs.size(); ++i) {
        toggles.push_back(AddTab(tabsContent, group, inventory, i));
    }
    // The callback outlives this function, so it holds its own copy of the list.
    inventory.showTab = [toggles](int tab) {
        for (size_t i = 0; i < toggles.size(); ++i) {
            if (Toggle* t = toggles[i].Get()) {
                const bool on = static_cast<int>(i) == tab;
                if (t->IsOn() != on) {
                    t->SetIsOn(on, false);
                }
                // Raised even when the state was already right, so each toggle repaints. With
                // three tabs, `showTab(1)` raises false, true, false.
                t->OnValueChanged().Raise(on);
            }
        }
    };
}

} // namespace

Ref<ToolBarSlot> InventoryView::HotbarSlot(Ref<SceneObject> container, float size)
{
    return Slot(container, size, WELL_ON_WORLD);
}

Ref<Inventory> InventoryView::Build(Ref<SceneObject> root)
{
    // Filled by reference while `Dialog` runs the body callback, and read once it has returned.
    Parts parts;
    Ref<Popup> popup = Dialog(root, "Inventory", [&](Column& body) {
        Ref<SceneObject> row = AddShelves(body);
        AddSide(row, parts);
        AddShelf(row, parts);
    });
    Popup& p = *popup;
    // The name must match the child that `Dialog` makes, as the result is dereferenced at once.
    SceneObject& window = *p.Owner().FindChild("Window");
    window.GetComponent<UiRect>()->SetSizeDelta({PANEL_WIDTH, 0});

    auto& inventory = p.Owner().AddComponent<Inventory>();
    // The behaviour sits on the popup's own object, which is also the panel it is given.
    inventory.panel = Ref<SceneObject>(p.Owner());
    inventory.itemContainer = parts.itemsContent;
    inventory.tabNameTxt = parts.tabName;
    inventory.tutorialButton = parts.helpButton;
    inventory.haveTutorialBlockGroup = BlockGroup::Base1 | BlockGroup::Logic | BlockGroup::Light |
                                       BlockGroup::Special | BlockGroup::Sound;
    // Captures nothing, so the inventory can call it whenever it needs another slot in a
    // container.
    inventory.itemTemplate = [](Ref<SceneObject> container) {
        return Slot(container, ITEM_SLOT, Theme::Cream());
    };
    // Needs the `Inventory` component, whose tab list gives the number of toggles and their
    // labels. A tab added to the list later gets no toggle.
    AddTabs(parts.tabsContent, inventory);
    // The screen starts closed, hidden only after everything is wired.
    p.Owner().SetActive(false);
    return Ref<Inventory>(inventory);
}

} // namespace palomir
