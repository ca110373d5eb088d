/*
 * Runs the blueprint window: tabs, a category filter and a grid of cards on the left, the chosen
 * blueprint with its buttons on the right. `Build` makes it all hidden and waits for the open
 * event. Tab and filter changes both end in `OnFilterUpdate`, which throws the cards away and
 * rebuilds them from the catalogue or the collection, sorted by the chosen categories they lack. A
 * rebuild that yields cards selects the first through `OnItemClicked`, the same path as a real
 * click, and that fills the right side. Building and buying then act on `selectedItem`, which
 * hiding the window clears.
 */
#include "blueprints/picker/BlueprintPickerBuiltinView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "blueprints/capture/BlueprintCaptureUI.h"
#include "blueprints/catalogue/BuiltinBlueprintDefine.h"
#include "blueprints/catalogue/BuiltinBlueprintInfo.h"
#include "blueprints/collection/BlueprintCollection.h"
#include "blueprints/model/BluePrint.h"
#include "blueprints/picker/BlueprintPickerItem.h"
#include "blueprints/picker/BlueprintPickerOrder.h"
#include "blueprints/picker/BlueprintPickerView.h"
#include "blueprints/picker/BlueprintPreviewPane.h"
#include "blueprints/reward/BlueprintOverlayLock.h"
#include "blueprints/tags/CategoryNames.h"
#include "blueprints/tags/TagSelector.h"
#include "foundation/settings/DeveloperTools.h"
#include "online/player/BlueprintOwnedData.h"
#include "online/player/CurrencyData.h"
#include "platform/Analytics.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyDisplayPair.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"
#include "ui/widgets/EventListener.h"

namespace palomir {
namespace {

constexpr int SCREEN_SORT_ORDER = 25;
constexpr float WINDOW_WIDTH = 142 * Theme::STEP;
constexpr float GRID_HEIGHT = 56 * Theme::STEP;
constexpr int GRID_COLUMNS = 4;
constexpr float SIDE_WIDTH = 40 * Theme::STEP;
constexpr float PREVIEW_SIZE = 32 * Theme::STEP;
constexpr float TAG_LIST_HEIGHT = 50 * Theme::STEP;
constexpr const char* NO_FILTER = "All categories";
/// Completions past the paying ones show in this colour.
constexpr const char* SPENT_COLOUR = "#FF6143";
// The same red as SPENT_COLOUR: 0.38 × 255 rounds to 97 (hex 61) and 0.26 × 255 to 66 (hex 43).
const glm::vec4 NO_REWARD{1.0f, 0.38f, 0.26f, 1.0f};
const glm::vec4 LOCK_DIM{0.2f, 0.16f, 0.12f, 0.55f};

Ref<BlueprintPickerBuiltinView>& Live()
{
    // Made on first use; empty until `Build` fills it and again after `OnDestroy`.
    static Ref<BlueprintPickerBuiltinView> live;
    return live;
}

int BuiltCount(const BluePrint& blueprint)
{
    // The key must stay the one `BluePrint::SetBuiltCount` writes, or the cards lose their
    // completions.
    return Prefs::GetInt("bc_" + blueprint.UniqueId(), 0);
}

int PlayerLevel()
{
    return CurrencyData::GetLevelInfo().level;
}

/// The catalogue entry a card shows, found by the card's blueprint object.
const BuiltinBlueprintInfo* InfoOf(const BlueprintPickerItem& item)
{
    const BuiltinBlueprintDefine* catalogue = BuiltinBlueprintDefine::Current();
    // Null stands for a card outside the catalogue; `OnItemClicked` chooses the side pane's
    // content by it and `Buy` stops on it.
    return catalogue && item.Blueprint() ? catalogue->GetBuiltinInfo(*item.Blueprint()) : nullptr;
}

/// The colour of completions that still pay: the card's ink.
std::string PayingColour()
{
    const glm::vec4 ink = Theme::Ink();
    // Expects channels from 0 to 1: 0.2 gives 51, printed as 33. A channel of 1.2 would give 306,
    // three hex digits, and spoil the colour tag.
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(ink.x), byte(ink.y), byte(ink.z));
}

/// The catalogue card's own lines: level and completions, rewards, and the lock.
void AddCatalogueDetails(BlueprintPickerItem& item, const BuiltinBlueprintInfo& info)
{
    const int built = item.Blueprint() ? BuiltCount(*item.Blueprint()) : 0;
    // Strictly less: with maxBuild 3, a card at 0, 1 or 2 completions still pays, and at 3 it
    // shows +0.
    const bool paying = built < info.maxBuild;
    Column details(item.details);
    details.Row([&](Row& row) {
        row.Label(fmt::format("Lvl.{}", info.LevelRequired()));
        if (!info.saySomething.empty()) {
            row.Icon(Emoji::SPARKLES);
        }
        row.Spring();
        row.Label(fmt::format("<color={}>{}</color>/{}", paying ? PayingColour() : SPENT_COLOUR,
                              built, info.maxBuild));
    });
    details.Row([&](Row& row) {
        for (const auto& [currency, amount] : info.rewardList) {
            auto pair = CurrencyDisplayPair::Build(row.Object(), CurrencyItem::Of(currency),
                                                   paying ? fmt::format("+{}", amount) : "+0");
            if (UiText* t = pair->amountTxt.Get()) {
                t->SetColour(amount <= 0 ? NO_REWARD : Theme::Ink());
            }
        }
    });
    if (PlayerLevel() < info.LevelRequired()) {
        Ref<SceneObject> lock = ThemeParts::Element("Lock", Ref<SceneObject>(&item.Owner()));
        lock->GetComponent<UiRect>()->Stretch();
        // The overlay covers the whole card, so it must not take a place of its own in the card's
        // layout.
        lock->AddComponent<LayoutSize>().SetIgnoreLayout(true);
        // Takes no raycasts, so the dimming does not swallow clicks meant for the card beneath it.
        ThemeParts::Fill(*lock, Theme::Panel(), LOCK_DIM).SetRaycastTarget(false);
        Ref<SceneObject> text = ThemeParts::WorldText(
            lock, fmt::format("{} Level {}", Icons::LOCK, info.LevelRequired()), Theme::TEXT_BODY);
        text->GetComponent<UiRect>()->Stretch();
        // Over the picture, clear of the name.
        text->GetComponent<UiText>()->SetAlignment({0.5f, 0.75f});
    }
}

using View = BlueprintPickerBuiltinView;

// The analyzer loses the button handlers inside std::function and reports them as leaked.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)

/// The left of the window: the three lists' tabs, the category filter and the cards.
void AddList(Row& row, View& view)
{
    Ref<SceneObject> left = ThemeParts::Element("List", row.Object());
    Column list(left);
    // The tab's position is cast straight to `Mode`, so these labels must stay in the order of its
    // values.
    view.modeTabs =
        list.Tabs({"Catalogue", "My blueprints", "Shared"}, 0, [ref = Ref<View>(view)](int tab) {
            // The handler keeps a Ref and asks it on every call instead of holding the view's
            // address, so a call after the view has gone does nothing.
            if (View* v = ref.Get()) {
                v->SetMode(static_cast<View::Mode>(tab));
            }
        });
    list.Row([&](Row& filterRow) {
        filterRow.IconButton(Icons::SEARCH, ButtonRole::Secondary,
                             detail::Bind(view, &View::OpenFilter));
        view.filterText = filterRow.Label(NO_FILTER);
    });
    view.container = BlueprintPickerItem::Grid(list, GRID_HEIGHT, GRID_COLUMNS);
}

/// The right of the window: the chosen blueprint's preview and facts, and what to do with it.
void AddSelection(Row& row, View& view)
{
    Ref<SceneObject> side = ThemeParts::Element("Side", row.Object());
    side->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, SIDE_WIDTH);
    Column pane(side);
    view.preview = BlueprintPreviewPane::Build(pane, PREVIEW_SIZE);
    view.blueprintNameTxt = pane.Heading("");
    pane.Row([&](Row& info) {
        view.blockCountTxt = info.Label("");
        info.Spring();
        view.priceTxt = info.Label("");
    });
    view.lockTxt = pane.Label("", {.soft = true});
    view.sayTxt = pane.Label("", {.soft = true});
    // Build and Buy take turns: for a catalogue entry `SelectCatalogue` shows Build when it is
    // owned and Buy when it is not.
    view.buildBtn = pane.Button(Primary("Build", view, &View::BuildSelected));
    view.buyBtn =
        pane.Button({"Buy", ButtonRole::Cost, detail::Bind(view, &View::Buy), Icons::CART});
    pane.Row([&](Row& more) {
        Ref<Button> capture = more.Button(Secondary("Capture", view, &View::OpenCapture));
        BlueprintOverlayLock::CoverUntilFirstBuild(Ref<SceneObject>(&capture->Owner()));
        more.Button(Secondary("Collection", view, &View::OpenCollection));
    });
}

/// The window, as wide as its two sides.
void AddWindow(Ref<SceneObject> screen, View& view)
{
    view.popup = Dialog(screen, "Blueprints", [&](Column& body) {
        body.Row([&](Row& row) {
            AddList(row, view);
            AddSelection(row, view);
        });
    });
    view.popup->Owner().FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta(
        {WINDOW_WIDTH, 0.0f});
}

/// The hidden popup that chooses the categories the cards are sorted by.
void AddFilterPopup(Ref<SceneObject> screen, View& view)
{
    const Ref<View> ref(view);
    view.filterPopup = Dialog(screen, "Categories", [&](Column& body) {
        body.List(TAG_LIST_HEIGHT, [&](Column& rows) {
            view.tagSelector = TagSelector::Build(rows);
            view.tagSelector->onValueChange.Subscribe(view, [ref](int32_t value) {
                if (View* v = ref.Get()) {
                    // Stored first, because the redraw reads `filter`. Each change is applied at
                    // once, so Done only has to hide the popup.
                    v->filter = value;
                    v->OnFilterUpdate();
                }
            });
        });
        body.Buttons({Primary("Done", [ref] {
            if (View* v = ref.Get(); v && v->filterPopup) {
                v->filterPopup->Hide();
            }
        })});
    });
    view.filterPopup->Owner().SetActive(false);
}

// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

} // namespace

Ref<BlueprintPickerBuiltinView> BlueprintPickerBuiltinView::Instance()
{
    return Live();
}

Ref<BlueprintPickerBuiltinView> BlueprintPickerBuiltinView::Build()
{
    Ref<SceneObject> screen = Canvas::CreateScreen("BlueprintPicker", SCREEN_SORT_ORDER);
    auto& view = screen->AddComponent<BlueprintPickerBuiltinView>();
    const Ref<BlueprintPickerBuiltinView> ref(view);
    Live() = ref;
    // Sets `popup`, which the steps below use without a check, so it has to come first.
    AddWindow(screen, view);
    // Hidden, the window lets its cards go.
    view.popup->OnHidden().Subscribe(view, [ref] {
        if (BlueprintPickerBuiltinView* v = ref.Get()) {
            v->ClearEntries();
        }
    });
    view.popup->Owner().SetActive(false);
    AddFilterPopup(screen, view);
    // The Collection button and the developers' import reach this view later through its own
    // `Instance`.
    BlueprintPickerView::Build(screen);

    view.openBuild = EventListener::OnEvent().Subscribe(view, [ref](const std::string& name) {
        if (BlueprintPickerBuiltinView* v = ref.Get(); v && name == OPEN_EVENT) {
            v->Show();
        }
    });
    return ref;
}

void BlueprintPickerBuiltinView::OnDestroy()
{
    // Only the registered view clears the slot, so destroying an older one leaves a newer one in
    // place.
    if (Live().Get() == this) {
        Live() = {};
    }
}

void BlueprintPickerBuiltinView::Show()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
    // It opens on the catalogue, and the strip says so, whichever list it was left on.
    if (!modeTabs.empty()) {
        if (Toggle* first = modeTabs.front().Get()) {
            first->SetIsOn(true, false);
        }
    }
    // Rebuilds the cards even when the catalogue was already the mode, which is needed because
    // hiding removed them. `filter` is not reset, so the chosen categories survive closing.
    SetMode(Mode::Catalogue);
}

// Hiding runs `ClearEntries` through the popup's hidden event, so callers must be done with the
// selected card before this call.
void BlueprintPickerBuiltinView::Hide()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void BlueprintPickerBuiltinView::SetMode(Mode newMode)
{
    mode = newMode;
    OnFilterUpdate();
}

void BlueprintPickerBuiltinView::OpenFilter()
{
    if (Popup* p = filterPopup.Get()) {
        p->Show();
    }
    if (TagSelector* s = tagSelector.Get()) {
        s->Init(CategoryNames::All(), filter);
    }
}

void BlueprintPickerBuiltinView::OnFilterUpdate()
{
    if (UiText* t = filterText.Get()) {
        const std::string shown = CategoryNames::Joined(filter);
        t->SetText(shown.empty() ? NO_FILTER : shown);
    }
    if (mode == Mode::Catalogue) {
        ShowCatalogue();
    } else {
        ShowCollection(mode == Mode::MyBlueprints);
    }
}

// Leaves the grid ready for a new set of cards. Both lists call it before filling the grid and the
// popup calls it when hidden; a repeated call finds no cards to remove.
void BlueprintPickerBuiltinView::ClearEntries()
{
    selectedItem = {};
    for (const Ref<BlueprintPickerItem>& item : pickerItems) {
        if (BlueprintPickerItem* i = item.Get()) {
            i->Owner().SetActive(false);
            i->Owner().Destroy();
        }
    }
    pickerItems.clear();
    if (preview) {
        preview->Clear();
    }
}

Ref<BlueprintPickerItem> BlueprintPickerBuiltinView::AddCard()
{
    Ref<BlueprintPickerItem> item = BlueprintPickerItem::Build(container);
    item->onClick = [ref = Ref<BlueprintPickerBuiltinView>(*this)](BlueprintPickerItem& clicked) {
        if (BlueprintPickerBuiltinView* v = ref.Get()) {
            v->OnItemClicked(clicked);
        }
    };
    pickerItems.push_back(item);
    return item;
}

void BlueprintPickerBuiltinView::ShowCatalogue()
{
    // Cleared before the checks, so a missing catalogue leaves an empty grid and not the previous
    // tab's cards.
    ClearEntries();
    const BuiltinBlueprintDefine* catalogue = BuiltinBlueprintDefine::Current();
    if (!catalogue || !container) {
        return;
    }
    // The tabs share one grid, so card height and the empty-list message have to be set again for
    // each list.
    BlueprintPickerItem::SetCardHeight(*container, BlueprintPickerItem::DETAILED_CARD_HEIGHT);
    BlueprintPickerItem::ShowEmpty(*container, "");
    std::vector<const BuiltinBlueprintInfo*> entries;
    for (const BuiltinBlueprintInfo& info : catalogue->builtinBlueprintInfos) {
        if (info.blueprint) {
            // Points into the catalogue's own entries, so that list must not change while these
            // are in use.
            entries.push_back(&info);
        }
    }
    // A lower key comes first. The filter only moves cards: an entry that lacks a chosen category
    // is still listed.
    const auto key = [this](const BuiltinBlueprintInfo* info) {
        return BlueprintPickerOrder::CatalogueKey(
            BlueprintPickerOrder::MissingBits(filter, info->category), info->SortPoint());
    };
    // The catalogue's own order breaks ties.
    std::sort(entries.begin(), entries.end(), [&](const auto* a, const auto* b) {
        // Comparing addresses follows catalogue order as long as the entries lie in one array.
        // With no ties left, `std::sort`, which is not stable, still gives a repeatable order.
        return key(a) != key(b) ? key(a) < key(b) : a < b;
    });
    for (const BuiltinBlueprintInfo* info : entries) {
        Ref<BlueprintPickerItem> item = AddCard();
        // Comes before the details, which read the completion count through the card's blueprint.
        item->Init(info->blueprint, info->displayName);
        AddCatalogueDetails(*item, *info);
    }
    if (!pickerItems.empty()) {
        OnItemClicked(*pickerItems.front());
    }
}

void BlueprintPickerBuiltinView::ShowCollection(bool mine)
{
    ClearEntries();
    if (!container) {
        return;
    }
    BlueprintPickerItem::SetCardHeight(*container, BlueprintPickerItem::CARD_HEIGHT);
    std::vector<std::shared_ptr<const BluePrint>> listed;
    for (const auto& blueprint : BlueprintCollection::CommunityBlueprints()) {
        // Captures carry no author; blueprints of others do.
        if (blueprint && blueprint->author.empty() == mine) {
            listed.push_back(blueprint);
        }
    }
    // Collection order breaks ties, so the list does not jump between openings.
    std::vector<size_t> order(listed.size());
    // Positions are sorted, not pointers, so the collection order is at hand for ties: missing
    // values 1, 0, 1, 0 give the order 1, 3, 0, 2.
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    const auto missing = [&](size_t i) {
        return BlueprintPickerOrder::MissingBits(filter, listed[i]->category);
    };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return missing(a) != missing(b) ? missing(a) < missing(b) : a < b;
    });
    std::vector<std::shared_ptr<const BluePrint>> sorted;
    sorted.reserve(order.size());
    for (const size_t i : order) {
        sorted.push_back(listed[i]);
    }
    listed = std::move(sorted);
    std::vector<std::string> names;
    names.reserve(listed.size());
    for (const auto& blueprint : listed) {
        names.push_back(blueprint->blueprintName);
    }
    // Taken after sorting, because `shown[i]` must belong to `listed[i]`. The card gets this text,
    // while the side pane shows the stored name.
    const std::vector<std::string> shown = BlueprintPickerOrder::ShownNames(names);
    for (size_t i = 0; i < listed.size(); ++i) {
        AddCard()->Init(listed[i], shown[i]);
    }
    BlueprintPickerItem::ShowEmpty(*container,
                                   !pickerItems.empty() ? ""
                                   : mine ? "Capture a building from your world to see it here."
                                          : "Blueprint files you import show here.");
    if (!pickerItems.empty()) {
        OnItemClicked(*pickerItems.front());
        return;
    }
    // An empty list has no card to select, and without this the previous choice would stay
    // readable on the right.
    ShowNothingSelected();
}

void BlueprintPickerBuiltinView::ShowNothingSelected()
{
    for (const Ref<UiText>& text : {blueprintNameTxt, blockCountTxt, priceTxt, lockTxt, sayTxt}) {
        if (UiText* t = text.Get()) {
            t->SetText("");
        }
    }
    if (Button* b = buyBtn.Get()) {
        b->Owner().SetActive(false);
    }
    // Build stays visible but cannot be pressed; the next selected card sets both buttons again.
    if (Button* b = buildBtn.Get()) {
        b->Owner().SetActive(true);
        b->SetInteractable(false);
    }
}

// Reached by a click, by a rebuilt list choosing its first card and by `Buy` refreshing the pane,
// so it must work when `item` is already selected: the mark is taken off and put back.
void BlueprintPickerBuiltinView::OnItemClicked(BlueprintPickerItem& item)
{
    if (BlueprintPickerItem* previous = selectedItem.Get()) {
        previous->SetSelecting(false);
    }
    selectedItem = Ref<BlueprintPickerItem>(item);
    item.SetSelecting(true);
    if (item.Blueprint() && preview) {
        preview->Show(*item.Blueprint());
    }
    // The card's blueprint decides here, not the current tab.
    if (const BuiltinBlueprintInfo* info = InfoOf(item)) {
        SelectCatalogue(item, *info);
    } else {
        SelectCollection(item);
    }
}

void BlueprintPickerBuiltinView::SelectCatalogue(BlueprintPickerItem& item,
                                                 const BuiltinBlueprintInfo& info)
{
    // Present for certain: `InfoOf` finds an entry only for a card with a blueprint.
    const BluePrint& blueprint = *item.Blueprint();
    if (UiText* t = blueprintNameTxt.Get()) {
        t->SetText(info.displayName);
    }
    if (UiText* t = blockCountTxt.Get()) {
        t->SetText(fmt::format("{} blocks", blueprint.blockCount));
    }
    if (UiText* t = priceTxt.Get()) {
        t->SetText(
            info.costAmount == 0
                ? "Free"
                : fmt::format("{} {}", CurrencyItem::Of(info.costType).currencyIcon, info.Price()));
    }
    if (UiText* t = sayTxt.Get()) {
        t->SetText(info.saySomething.empty()
                       ? ""
                       : std::string(Emoji::SPARKLES) + " " + info.saySomething);
    }
    const bool unlocked = PlayerLevel() >= info.LevelRequired();
    if (UiText* t = lockTxt.Get()) {
        t->SetText(unlocked ? "" : fmt::format("Unlocks at level {}", info.LevelRequired()));
    }
    // Ownership chooses which button shows, the level whether it can be pressed. At level 3, an
    // unbought entry that costs 100 and needs level 5 shows a disabled Buy and "Unlocks at level
    // 5".
    const bool owned =
        info.costAmount == 0 || BlueprintOwnedData::IsBlueprintBought(blueprint.UniqueId());
    if (Button* b = buildBtn.Get()) {
        b->SetInteractable(unlocked);
        b->Owner().SetActive(owned);
    }
    if (Button* b = buyBtn.Get()) {
        b->SetInteractable(unlocked && info.CanBuy());
        b->Owner().SetActive(!owned);
    }
}

void BlueprintPickerBuiltinView::SelectCollection(BlueprintPickerItem& item)
{
    // Relies on `ShowCollection`, which makes cards only for blueprints that are present.
    const BluePrint& blueprint = *item.Blueprint();
    if (UiText* t = blueprintNameTxt.Get()) {
        t->SetText(blueprint.blueprintName);
    }
    if (UiText* t = blockCountTxt.Get()) {
        t->SetText(fmt::format("{} blocks", blueprint.blockCount));
    }
    if (UiText* t = priceTxt.Get()) {
        t->SetText("Free");
    }
    if (UiText* t = lockTxt.Get()) {
        t->SetText("");
    }
    if (UiText* t = sayTxt.Get()) {
        t->SetText(blueprint.description);
    }
    if (Button* b = buyBtn.Get()) {
        b->Owner().SetActive(false);
    }
    if (Button* b = buildBtn.Get()) {
        b->Owner().SetActive(true);
        b->SetInteractable(true);
    }
}

void BlueprintPickerBuiltinView::BuildSelected()
{
    BlueprintPickerItem* item = selectedItem.Get();
    if (!item || !item->Blueprint()) {
        return;
    }
    // Placement starts before `Hide`, which drops the selected card. If it does not start, the
    // window stays open.
    if (BlueprintPickerItem::StartPlacement(*item->Blueprint())) {
        Hide();
    }
}

void BlueprintPickerBuiltinView::Buy()
{
    BlueprintPickerItem* item = selectedItem.Get();
    const BuiltinBlueprintInfo* info = item ? InfoOf(*item) : nullptr;
    // Checked again here, as the level or `CanBuy` may have changed since the button was last set.
    if (!info || !info->CanBuy() || PlayerLevel() < info->LevelRequired()) {
        return;
    }
    CurrencyData::UpdateCurrency(info->costType, -info->Price(), true);
    BlueprintOwnedData::BuyBlueprint(*this, item->Blueprint()->UniqueId());
    // Selects the card again to redo the buttons; this has to follow the purchase, because
    // `SelectCatalogue` asks `BlueprintOwnedData` whether the blueprint is bought.
    OnItemClicked(*item);
    const AnalyticsParameter parameters[] = {{"name", info->displayName}, {"action", "buy"}};
    Analytics::LogEvent("blueprint", parameters);
}

void BlueprintPickerBuiltinView::OpenCollection()
{
    // This window goes first, so it does not stay up behind the other; without a collection view
    // it just closes.
    Hide();
    if (Ref<BlueprintPickerView> collection = BlueprintPickerView::Instance()) {
        collection->Show();
    }
}

void BlueprintPickerBuiltinView::OpenCapture()
{
    Hide();
    if (Ref<BlueprintCaptureUI> capture = BlueprintCaptureUI::Instance()) {
        capture->Open();
    }
}

void BlueprintPickerBuiltinView::ImportBlueprint()
{
    if (Ref<BlueprintPickerView> collection = BlueprintPickerView::Instance()) {
        collection->ImportBlueprint();
    }
}

void BlueprintPickerBuiltinView::OnFrame()
{
    // The developers' import: Left Shift with the back-quote key.
    if (DeveloperTools::Enabled() && popup && popup->Owner().ActiveSelf() &&
        Input::GetKey(Key::LeftShift) && Input::GetKeyDown(Key::Backquote)) {
        // Works only while the window is active. Shift may be held down, but the back-quote counts
        // only when it goes down, so one press gives one import.
        ImportBlueprint();
    }
}

} // namespace palomir
