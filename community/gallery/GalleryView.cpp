/*
 * Builds the gallery's popup from theme pieces and hands its widgets to a ComunityWorldController
 * placed on the same object. Build lays out tabs, filters and search first, then the list with its
 * pager, then the side panel, and registers the controller as the shared instance at the end. The
 * helpers above it each make one piece and either return it or store it in the controller's
 * fields. Open and the opener button reach the gallery through that instance, so they hold no link
 * to a particular popup.
 */
#include "community/gallery/GalleryView.h"

#include "community/gallery/ComunityWorldController.h"
#include "community/gallery/ComunityWorldItem.h"
#include "community/gallery/GalleryPageGrid.h"
#include "online/ads/NativeAdCell.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

/// The window keeps this far from the screen's sides, so a wider screen shows a wider grid.
constexpr float WINDOW_MARGIN = 3 * Theme::STEP;
// Shared by the main row and the side panel; the list gets what remains of it after the pager and
// two gaps.
constexpr float MAIN_HEIGHT = 46 * Theme::STEP;
constexpr float SIDE_WIDTH = 40 * Theme::STEP;
constexpr float SEARCH_WIDTH = 44 * Theme::STEP;
constexpr float PAGER_HEIGHT = Theme::BUTTON_HEIGHT;
constexpr float CELL_GAP = 2 * Theme::STEP;
constexpr float CELL_INSET = Theme::STEP;
// Only the preferred height: the frame is flexible and grows into whatever height the card has
// left.
constexpr float CELL_PICTURE_HEIGHT = 116;
constexpr float AD_TAG_WIDTH = 5 * Theme::STEP;
// The side column's picture, name, owner, counts and button fill its height exactly.
constexpr glm::vec2 SIDE_PICTURE{SIDE_WIDTH - 4 * Theme::STEP, 136};
constexpr float TAG_HEIGHT = 4 * Theme::STEP;

// A name's position is its tab's index in the controller's list, so reordering the names changes
// which list a label stands for. The array has TAB_COUNT places, and one left without a name would
// hold a null pointer.
const char* const TAB_NAMES[ComunityWorldController::TAB_COUNT] = {
    "New", "Trending", "Recent", "Liked", "Top", "Chosen",
};
// As with the tabs, the position of a name is the index of its filter, so names and the
// controller's filters must keep the same order.
const char* const FILTER_NAMES[ComunityWorldController::FILTER_COUNT] = {
    "All",
    "View only",
    "Open",
    "With key",
};

Ref<SceneObject>& Built()
{
    static Ref<SceneObject> popup;
    return popup;
}

Ref<UiText> TextIn(Ref<SceneObject> parent, const std::string& name, float size, bool soft)
{
    Ref<SceneObject> o = ThemeParts::Text(parent, "", size, soft ? Theme::InkSoft() : Theme::Ink());
    o->SetName(name);
    auto& text = *o->GetComponent<UiText>();
    // Without wrapping the text stays on one line, so a long world name cannot make the cell's
    // texts taller and squeeze the picture.
    text.SetWrap(false);
    return Ref<UiText>(text);
}

Ref<UiImage> Picture(Ref<SceneObject> parent, glm::vec2 size)
{
    Ref<SceneObject> o = ThemeParts::Element("Picture", parent);
    o->AddComponent<LayoutSize>().SetPreferred(size);
    // White leaves the sprite's own colours untinted, and the sprite starts empty until a world's
    // picture is set.
    UiImage& image = ThemeParts::Fill(*o, Sprite{}, glm::vec4(1.0f));
    image.SetCropToFill(true);
    // The picture takes no pointer hits, so they go to what lies behind it.
    image.SetRaycastTarget(false);
    return Ref<UiImage>(image);
}

/// A small coloured label: "Outdated", "Yours".
Ref<SceneObject> Tag(Ref<SceneObject> parent, const std::string& text, ButtonRole role)
{
    Ref<SceneObject> tag = ThemeParts::Element(text, parent);
    ThemeParts::Fill(*tag, Theme::Pill(), Theme::Role(role)).SetRaycastTarget(false);
    auto& row = tag->AddComponent<HorizontalLayout>();
    row.SetPadding({Theme::STEP, Theme::STEP, 0, 0});
    row.SetChildAlignment({0.5f, 0.5f});
    tag->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, TAG_HEIGHT);
    // The width follows the label plus one step of padding on each side, while the height is
    // fixed, so tags of different lengths line up in a row.
    tag->AddComponent<ContentFitter>().SetFit(Axis::Horizontal, ContentFitter::Fit::Preferred);
    Ref<SceneObject> label = ThemeParts::Text(tag, text, Theme::TEXT_SMALL, Theme::OnColour());
    label->GetComponent<UiText>()->SetWrap(false);
    return tag;
}

/// The card that a world's cell and the ad share: a cream panel with a picture on top that
/// takes the height its texts leave. Answers the picture.
Ref<UiImage> BuildCard(Ref<SceneObject> card)
{
    ThemeParts::Fill(*card, Theme::Panel(), Theme::Cream());
    auto& stack = card->AddComponent<VerticalLayout>();
    stack.SetPadding(Padding::All(CELL_INSET));
    stack.SetSpacing(Theme::STEP / 2);
    stack.SetForceExpand(Axis::Horizontal, true);

    // The frame is the stack's first child, so texts that a caller adds to the card later fall
    // below the picture.
    Ref<SceneObject> frame = ThemeParts::Element("Frame", card);
    auto& size = frame->AddComponent<LayoutSize>();
    size.SetPreferred(Axis::Vertical, CELL_PICTURE_HEIGHT);
    size.SetFlexible(Axis::Vertical, 1.0f);
    ThemeParts::Fill(*frame, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
    Ref<SceneObject> picture = ThemeParts::Element("Picture", frame);
    // The picture fills its frame and has no layout size of its own; the frame alone decides how
    // tall it gets.
    ThemeParts::Rect(picture).Stretch();
    UiImage& image = ThemeParts::Fill(*picture, Sprite{}, glm::vec4(1.0f));
    image.SetCropToFill(true);
    image.SetRaycastTarget(false);
    return Ref<UiImage>(image);
}

/// The card's picture frame, for what lies over the picture.
Ref<SceneObject> FrameOf(const Ref<UiImage>& picture)
{
    // Relies on BuildCard making the picture a direct child of its frame.
    return Ref<SceneObject>(picture->Owner().Parent());
}

/// One world of the grid: its land, name, likes and who may build there.
Ref<ComunityWorldItem> BuildCell(Ref<SceneObject> parent)
{
    Ref<SceneObject> cell = ThemeParts::Element("World cell", parent);
    auto& item = cell->AddComponent<ComunityWorldItem>();
    // The card comes first because the badge is placed in its frame, and because the order of
    // adding gives the order from top to bottom: picture, name, foot.
    item.thumbnail = BuildCard(cell);
    Ref<SceneObject> frame = FrameOf(item.thumbnail);
    Ref<SceneObject> badge = ThemeParts::Text(frame, "", Theme::TEXT_BODY, Theme::WorldText());
    badge->SetName("Access");
    badge->GetComponent<UiText>()->SetOutline(Theme::WorldOutline(), Theme::WORLD_TEXT_OUTLINE);
    // The badge hangs from the frame's top right corner, and the negative offsets pull it inward
    // by one step across and half a step down.
    ThemeParts::Rect(badge).SetAnchorPoint({1, 1});
    ThemeParts::Rect(badge).SetAnchoredPosition({-Theme::STEP, -Theme::STEP / 2});
    ThemeParts::Rect(badge).SetSize({Theme::ICON, Theme::ICON});
    item.accessBadge = Ref<UiText>(badge->GetComponent<UiText>());
    // ComunityWorldItem::Init indexes this list with the world's setting as a number, so the order
    // must follow that setting's values: 0 shows the first icon, 2 the last.
    item.accessIcons = {Icons::VIEW, Icons::KEY, Icons::GROUP};

    item.nameText = TextIn(cell, "Name", Theme::TEXT_BODY, false);
    Ref<SceneObject> foot = ThemeParts::Element("Foot", cell);
    foot->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, TAG_HEIGHT);
    Row row(foot);
    row.Icon(Icons::HEART)->SetColour(Theme::Role(ButtonRole::Danger));
    item.likeText = row.Label("0");
    // The spring takes the free width, which keeps the likes at the left and pushes the tags to
    // the right end.
    row.Spring();
    item.ownerButtons = Tag(foot, "Yours", ButtonRole::Primary);
    item.outdatedTag = Tag(foot, "Outdated", ButtonRole::Cost);
    item.betaTag = Tag(foot, "Beta", ButtonRole::Secondary);
    item.betaTag->SetActive(false);

    auto& button = cell->AddComponent<Button>();
    // The handler holds a Ref and looks the cell up on each click, since cells come and go as
    // pages change.
    button.OnClick().Subscribe(item, [ref = Ref<ComunityWorldItem>(item)] {
        if (ComunityWorldItem* c = ref.Get()) {
            c->OnClick();
        }
    });
    return Ref<ComunityWorldItem>(item);
}

/// The native ad among the worlds, on a world's card: its picture, headline and call to
/// action. It takes no place in the grid until an ad has filled it. An ad's headline may run
/// long: it takes two lines rather than being cut.
Ref<SceneObject> BuildAdCell(Ref<SceneObject> parent)
{
    // Passed to NativeAdCell as the builder of the card's look; it returns the picture, as
    // BuildCard does, after laying the "Ad" tag over it.
    const auto face = [](Ref<SceneObject> card) {
        Ref<UiImage> picture = BuildCard(card);
        Ref<SceneObject> tag = Tag(FrameOf(picture), "Ad", ButtonRole::Cost);
        // The tag is pinned to the frame's top left corner, one step in from both edges, opposite
        // the corner where a world's cell has its access badge.
        ThemeParts::Rect(tag).SetAnchors({0, 1}, {0, 1});
        ThemeParts::Rect(tag).SetAnchorPoint({0, 1});
        ThemeParts::Rect(tag).SetSize({AD_TAG_WIDTH, TAG_HEIGHT});
        ThemeParts::Rect(tag).SetAnchoredPosition({Theme::STEP, -Theme::STEP});
        return picture;
    };
    return NativeAdCell::Build(parent, face, true);
}

/// The selected world: its picture, names, counts and the way in.
void BuildSidePanel(Ref<SceneObject> parent, ComunityWorldController& gallery)
{
    Ref<SceneObject> side = ThemeParts::Element("Side", parent);
    side->AddComponent<LayoutSize>().SetPreferred({SIDE_WIDTH, MAIN_HEIGHT});
    ThemeParts::Fill(*side, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);

    // The hint and the world's details both stretch over the same panel, so only one of them
    // should be visible at a time. The controller gets them as sideEmpty and sidePanel to switch
    // between them.
    Ref<SceneObject> empty = ThemeParts::Element("No world chosen", side);
    ThemeParts::Rect(empty).Stretch(Theme::PADDING);
    Column hint(empty);
    empty->GetComponent<VerticalLayout>()->SetChildAlignment({0.5f, 0.5f});
    hint.Label(Icons::WORLD, {.centred = true, .size = Theme::TEXT_HEADLINE});
    hint.Label("Pick a world to see who made it", {.soft = true, .centred = true});
    gallery.sideEmpty = empty;

    Ref<SceneObject> info = ThemeParts::Element("World", side);
    ThemeParts::Rect(info).Stretch(Theme::STEP * 2);
    Column body(info);
    info->GetComponent<VerticalLayout>()->SetSpacing(Theme::GAP);
    Ref<SceneObject> frame = ThemeParts::Element("Frame", info);
    frame->AddComponent<LayoutSize>().SetPreferred(SIDE_PICTURE);
    ThemeParts::Fill(*frame, Theme::Panel(), Theme::Cream()).SetRaycastTarget(false);
    gallery.thumbnail = Picture(frame, SIDE_PICTURE);
    // Stretching ties the picture to its frame, whose preferred size is the same SIDE_PICTURE.
    ThemeParts::Rect(Ref<SceneObject>(gallery.thumbnail->Owner())).Stretch();
    gallery.worldName = body.Heading("");
    // A long name must stay on one line, because the column's parts fill its height exactly and a
    // second line would not fit.
    gallery.worldName->SetWrap(false);
    gallery.ownerName = body.Label("", {.soft = true});
    // The row's callback fills the controller's fields while the row is being built. The tags are
    // created visible here; which of them apply depends on the world selected later.
    body.Row([&](Row& row) {
        gallery.likeCount = row.Chip(Icons::HEART, "0");
        gallery.likeCount->Owner().SetName("Like count");
        gallery.visitCount = row.Chip(Icons::WALK, "1");
        gallery.visitCount->Owner().SetName("Visit count");
        row.Spring();
        gallery.myWorldButtons = Tag(row.Object(), "Yours", ButtonRole::Primary);
        gallery.outdatedTag = Tag(row.Object(), "Outdated", ButtonRole::Cost);
        gallery.newerGameTag = Tag(row.Object(), "Needs an update", ButtonRole::Danger);
    });
    body.Buttons({Primary("Visit", gallery, &ComunityWorldController::VisitWorld)});
    gallery.sidePanel = info;
}

void BuildPager(Column& column, ComunityWorldController& gallery)
{
    column.Row([&](Row& row) {
        row.Object()->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, PAGER_HEIGHT);
        // This spring and the one at the end share the free width equally in effect, which keeps
        // the buttons and page number in the middle.
        row.Spring();
        // Both click handlers copy this Ref and test it before use, so a click after the gallery
        // is gone does nothing.
        const Ref<ComunityWorldController> ref(gallery);
        gallery.previousButton = row.IconButton(Icons::BACK, ButtonRole::Secondary, [ref] {
            if (ref) {
                ref->ChangePage(-1);
            }
        });
        gallery.previousButton->Owner().SetName("Previous page");
        gallery.pageText = row.Label("1");
        gallery.pageText->Owner().SetName("Page");
        gallery.pageText->SetAlignment({0.5f, 0.5f});
        gallery.nextButton = row.IconButton(Icons::NEXT, ButtonRole::Secondary, [ref] {
            if (ref) {
                ref->ChangePage(1);
            }
        });
        gallery.nextButton->Owner().SetName("Next page");
        row.Spring();
    });
}

} // namespace

Ref<ComunityWorldController> GalleryView::Build(Ref<SceneObject> canvas)
{
    // These locals carry the widgets out of the dialog's callback, because the controller can only
    // be added once the popup exists. The code below relies on the callback having run by the time
    // Dialog returns.
    std::vector<Ref<Toggle>> tabs;
    std::vector<Ref<Toggle>> filters;
    Ref<TextField> search;
    Ref<SceneObject> main;
    const Ref<Popup> popup = Dialog(canvas, "Explore worlds", [&](Column& body) {
        tabs = body.Tabs({std::begin(TAB_NAMES), std::end(TAB_NAMES)}, 0);
        Ref<SceneObject> strip = ThemeParts::Element("Filters", body.Object());
        Row stripRow(strip);
        Ref<SceneObject> left = ThemeParts::Element("Types", strip);
        // The type filters take the width that the fixed search column leaves.
        left->AddComponent<LayoutSize>().SetFlexible(Axis::Horizontal, 1.0f);
        Column types(left);
        filters = types.Tabs({std::begin(FILTER_NAMES), std::end(FILTER_NAMES)}, 0);
        Ref<SceneObject> right = ThemeParts::Element("Search", strip);
        right->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, SEARCH_WIDTH);
        Column searchColumn(right);
        search = searchColumn.TextField(
            {.placeholder = std::string(Icons::SEARCH) + " Search by name", .maxLength = 20});
        search->Owner().SetName("Search field");
        main = ThemeParts::Element("Main", body.Object());
        main->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, MAIN_HEIGHT);
        Row(main).Object()->GetComponent<HorizontalLayout>()->SetSpacing(2 * Theme::STEP);
    });
    Ref<SceneObject> popupObject(popup->Owner());
    // Hidden before the controller is added, so the gallery is not on screen while its fields are
    // still being filled.
    popupObject->SetActive(false);
    auto& window = ThemeParts::Rect(Ref<SceneObject>(popupObject->FindChild("Window")));
    // The anchors span the parent's full width, so the size delta is relative to it: two margins
    // of 3 steps make the window 6 steps narrower than the screen area it sits in.
    window.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    window.SetSizeDelta({-2 * WINDOW_MARGIN, 0});

    auto& gallery = popupObject->AddComponent<ComunityWorldController>();
    gallery.popup = popup;
    gallery.tabs = std::move(tabs);
    gallery.filters = std::move(filters);
    gallery.searchField = search;
    gallery.cellBuilder = BuildCell;

    // Added to the main row before the side panel, which puts the worlds on the left. It is
    // flexible while the side panel has a set width, so extra screen width goes to the grid.
    Ref<SceneObject> listSide = ThemeParts::Element("Worlds", main);
    listSide->AddComponent<LayoutSize>().SetFlexible(Axis::Horizontal, 1.0f);
    Column listColumn(listSide);
    Ref<GalleryPageGrid> fit;
    // The height leaves room for the pager below, so that list, gap and pager stay within
    // MAIN_HEIGHT.
    Ref<ScrollView> list =
        listColumn.List(MAIN_HEIGHT - PAGER_HEIGHT - 2 * Theme::GAP, [&](Column& rows) {
            Ref<SceneObject> cells = ThemeParts::Element("Cells", rows.Object());
            auto& grid = cells->AddComponent<GridLayout>();
            grid.SetSpacing({CELL_GAP, CELL_GAP});
            gallery.container = cells;
            // The ad cell is a child of the worlds' container, and the same object goes to the
            // page grid below, which has to count its place when sizing the cells.
            gallery.adCell = BuildAdCell(cells);
            fit = Ref<GalleryPageGrid>(cells->AddComponent<GalleryPageGrid>());
            fit->grid = Ref<GridLayout>(grid);
            fit->adCell = gallery.adCell;
            fit->inset = Theme::STEP; // the list's own padding
        });
    // Set only now because the scroll view's object is not available until List has returned;
    // until then the page grid finds no viewport and leaves the cells alone.
    fit->viewport = Ref<UiRect>(list->Owner().GetComponent<UiRect>());
    gallery.listStatus = Ref<ListStatus>(list->Owner().GetComponent<ListStatus>());
    BuildPager(listColumn, gallery);
    BuildSidePanel(main, gallery);

    Built() = popupObject;
    // Registering comes after all the wiring, so whoever asks for the instance gets a gallery with
    // its list, pager and side panel in place.
    ComunityWorldController::SetInstance(Ref<ComunityWorldController>(gallery));
    return Ref<ComunityWorldController>(gallery);
}

Ref<SceneObject> GalleryView::BuildOpener(Ref<SceneObject> parent)
{
    // The click looks the gallery up when it happens, so the opener can be built before the
    // gallery is.
    Ref<SceneObject> button = ThemeParts::ThickButton(
        parent, Secondary(std::string(Icons::WORLD) + " Explore", [] { Open(); }));
    button->SetName("Explore");
    return button;
}

void GalleryView::Open()
{
    // With no gallery built, opening does nothing.
    if (ComunityWorldController* gallery = ComunityWorldController::Instance().Get()) {
        gallery->Open();
    }
}

} // namespace palomir
