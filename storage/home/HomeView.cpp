/*
 * Builds the Home screen in code: the top bar, the world list, the details panel, the delete
 * dialog, the creation form and the gallery. The builders make the visible parts and store
 * references to them in the fields of WorldManagerScene, CreateWorldScene, WorldItem, BiomeItem
 * and PlayerInfoStream, which then drive them. The list, details, dialog and form hang under a
 * holder that stays inactive until the fields are filled, so no behaviour there starts half wired.
 * Button callbacks that reach the screen or the form hold a Ref and test it when tapped, since the
 * target may be gone by then.
 */
#include "storage/home/HomeView.h"

#include "community/event/EventWorldView.h"
#include "community/gallery/GalleryView.h"
#include "foundation/root/GlobalData.h"
#include "metagame/achievements/AchievementView.h"
#include "metagame/costume/CostumeShopView.h"
#include "metagame/gifts/DailyGiftView.h"
#include "metagame/invites/InviteView.h"
#include "metagame/mail/MailView.h"
#include "metagame/mounts/MountShopView.h"
#include "metagame/quests/QuestView.h"
#include "metagame/wheel/FortuneWheelView.h"
#include "online/profile/ChangeNameGender.h"
#include "platform/Ui.h"
#include "storage/home/BiomeItem.h"
#include "storage/home/CreateWorldScene.h"
#include "storage/home/PurchaseView.h"
#include "storage/home/RequestExecuter.h"
#include "storage/home/WorldItem.h"
#include "storage/home/WorldManagerScene.h"
#include "storage/home/WorldPictures.h"
#include "storage/preset/PresetCities.h"
#include "storage/worlds/BackupData.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/currency/CurrencyStream.h"
#include "ui/player/GenderPictures.h"
#include "ui/player/PlayerInfoStream.h"
#include "ui/popups/GlobalUI.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/terrain/BiomeCatalogue.h"

#include <algorithm>

#include <array>
#include <string_view>

namespace palomir {
namespace {

constexpr float MARGIN = 3 * Theme::STEP;
constexpr float TOP_BAR = 10 * Theme::STEP;
constexpr float LIST_PANEL_WIDTH = 101 * Theme::STEP;
constexpr float DETAIL_PANEL_WIDTH = 50 * Theme::STEP;
// The 720 less ten steps of top bar and three steps of margin above and below, so 16 steps in all.
// It is only the size a panel is created with, as Span later ties the height to the window's
// parent.
constexpr float PANEL_HEIGHT = 720 - TOP_BAR - 2 * MARGIN;
constexpr float LIST_HEIGHT = 55 * Theme::STEP;
constexpr glm::vec2 CARD_SIZE{236, 196};
constexpr float CARD_PICTURE_HEIGHT = 108;
constexpr float CARD_INSET = Theme::STEP;
// Compared with biomeName letter for letter in BuildCreateForm. If the two differ, weatherBiome
// stays empty and the remote setting hides no tile.
constexpr std::string_view WEATHER_BIOME = "Snow"; // its worlds are about their weather
constexpr float BORDER_WIDTH = 4;
constexpr glm::vec2 DETAIL_PICTURE{352, 200};
constexpr glm::vec2 TILE_SIZE{92, 124};
constexpr float TILE_PICTURE = 72;
constexpr const char* GAME_NAME = "Palomir";
constexpr float PLAYER_PANEL_INSET = 2 * Theme::STEP;
constexpr glm::vec2 EXP_BAR_SIZE{120, 12};
constexpr float PORTRAIT = 5 * Theme::STEP;
constexpr float GENDER_BADGE = 3 * Theme::STEP;

/// A picture of a fixed size inside a layout.
Ref<UiImage> Picture(Ref<SceneObject> parent, const std::string& name, glm::vec2 size)
{
    Ref<SceneObject> o = ThemeParts::Element(name, parent);
    o->AddComponent<LayoutSize>().SetPreferred(size);
    UiImage& image = ThemeParts::Fill(*o, Sprite{}, glm::vec4(1.0f));
    // The picture is stretched to the given size whatever its own proportions, so a caller that
    // cares about them has to crop first, as SquareMiddle does for the city pictures.
    image.SetPreserveAspect(false);
    // Taps must pass through to the card or tile behind, which carries the button.
    image.SetRaycastTarget(false);
    return Ref<UiImage>(image);
}

/// A frame in the "go ahead" colour around its parent, shown while it is chosen.
Ref<SceneObject> SelectionBorder(Ref<SceneObject> parent)
{
    Ref<SceneObject> border = ThemeParts::Element("Selected", parent);
    // A negative inset pushes the frame 4 units out beyond the parent on each side. Containers of
    // such items need at least that much padding, which is why the card grid and the tile row both
    // use BORDER_WIDTH for theirs.
    ThemeParts::Rect(border).Stretch(-BORDER_WIDTH);
    // Without this, a layout on the parent would give the frame a slot of its own instead of
    // letting it surround the parent.
    border->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    ThemeParts::Fill(*border, Theme::Panel(), Theme::Role(ButtonRole::Primary))
        .SetRaycastTarget(false);
    border->SetActive(false);
    return border;
}

/// Makes a panel built by `Panel` fill the window's height between the top bar and the foot,
/// and the span from `left` to `right` of its width (anchors) moved in by the offsets.
void Span(Ref<SceneObject> body, glm::vec2 anchorsX, glm::vec2 offsetsX)
{
    // The body handed out by Panel has to lie two levels below its window. Neither pointer is
    // tested, so any other object must not be passed in.
    SceneObject* window = body->Parent()->Parent();
    auto& rect = *window->GetComponent<UiRect>();
    // The vertical anchors run from foot to top, so the height follows the parent. The offsets
    // below then keep MARGIN free at the foot and TOP_BAR free at the top.
    rect.SetAnchors({anchorsX.x, 0}, {anchorsX.y, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsets({offsetsX.x, MARGIN}, {offsetsX.y, -TOP_BAR});
}

// A centred label that stays on one line, in the soft or the normal ink. The object is returned
// rather than its label, so that callers can rename it or add a layout size.
Ref<SceneObject> Text(Ref<SceneObject> parent, const std::string& text, float size, bool soft)
{
    Ref<SceneObject> o =
        ThemeParts::Text(parent, text, size, soft ? Theme::InkSoft() : Theme::Ink());
    auto& label = *o->GetComponent<UiText>();
    label.SetAlignment({0.5f, 0.5f});
    label.SetWrap(false);
    return o;
}

/// One world card: picture, name and time, or an empty slot offering a new world.
Ref<WorldItem> BuildCard(Ref<SceneObject> parent)
{
    Ref<SceneObject> card = ThemeParts::Element("Card", parent);
    // The visible parts laid over this fill are made not to take the pointer, or taps would stop
    // at them.
    ThemeParts::Fill(*card, Sprite{}, glm::vec4(0.0f)); // catches the pointer
    auto& item = card->AddComponent<WorldItem>();
    auto& button = card->AddComponent<Button>();
    item.selectingBorder = SelectionBorder(card);

    Ref<SceneObject> face = ThemeParts::Element("Face", card);
    ThemeParts::Rect(face).Stretch();
    ThemeParts::Fill(*face, Theme::Panel(), Theme::Cream()).SetRaycastTarget(false);
    auto& stack = face->AddComponent<VerticalLayout>();
    stack.SetPadding(Padding::All(CARD_INSET));
    stack.SetSpacing(Theme::STEP / 2);
    stack.SetForceExpand(Axis::Horizontal, true);
    item.worldFace = face;
    // The card's width of 236 less one inset on each side, which is just the room the stack's
    // padding leaves.
    item.picture = Picture(face, "Picture", {CARD_SIZE.x - 2 * CARD_INSET, CARD_PICTURE_HEIGHT});
    // The longest name a world may have takes two lines.
    Ref<SceneObject> name = Text(face, "", Theme::TEXT_BODY, false);
    name->SetName("Name");
    // Undoes the single line that Text sets, for this label alone.
    name->GetComponent<UiText>()->SetWrap(true);
    item.nameTxt = Ref<UiText>(name->GetComponent<UiText>());
    Ref<SceneObject> time = Text(face, "", Theme::TEXT_SMALL, true);
    time->SetName("Time");
    item.lastModifiedTime = Ref<UiText>(time->GetComponent<UiText>());
    Ref<SceneObject> shared =
        ThemeParts::Text(face, Icons::WORLD, Theme::TEXT_BODY, Theme::Role(ButtonRole::Secondary));
    // Taken out of the stack so that it can be pinned to the face's top right corner. As a stack
    // entry it would take a row of its own below the time.
    shared->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    ThemeParts::Rect(shared).SetAnchorPoint({1, 1});
    ThemeParts::Rect(shared).SetAnchoredPosition({-2 * CARD_INSET, -2 * CARD_INSET});
    ThemeParts::Rect(shared).SetSize({Theme::ICON, Theme::ICON});
    item.isShareIcon = shared;

    // Each card gets both this overlay and the world face, each covering the whole card, so the
    // same object can stand for a world or for a free slot.
    Ref<SceneObject> empty = ThemeParts::Element("Empty slot", card);
    ThemeParts::Rect(empty).Stretch();
    ThemeParts::Fill(*empty, Theme::Panel(), Theme::Darker(Theme::CreamDark(), 0.06f))
        .SetRaycastTarget(false);
    auto& emptyStack = empty->AddComponent<VerticalLayout>();
    emptyStack.SetChildAlignment({0.5f, 0.5f});
    emptyStack.SetForceExpand(Axis::Horizontal, true);
    emptyStack.SetSpacing(Theme::STEP);
    Ref<SceneObject> plus = ThemeParts::Text(empty, Icons::PLUS, Theme::TEXT_HEADLINE,
                                             Theme::Role(ButtonRole::Primary));
    plus->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    Text(empty, "New world", Theme::TEXT_BODY, false);
    item.emptyOverlay = empty;

    // What a tap does is decided at the time of the tap, from the card's worldModel. The handler
    // therefore stays right when a card is given a world after it was built.
    button.OnClick().Subscribe(item, [ref = Ref<WorldItem>(item)] {
        WorldItem* self = ref.Get();
        const Ref<WorldManagerScene> screen = WorldManagerScene::Instance();
        if (!self || !screen) {
            return;
        }
        if (self->worldModel) {
            screen->SelectWorld(*self);
        } else {
            screen->CreateNewWorld();
        }
    });
    return Ref<WorldItem>(item);
}

/// Who plays: portrait, name, level and the way to the next level.
void BuildPlayerPanel(Ref<SceneObject> parent)
{
    Ref<SceneObject> panel = ThemeParts::Element("Player strip", parent);
    // The whole strip opens the profile, where the name and gender are changed.
    ThemeParts::Fill(*panel, Theme::Pill(), Theme::Cream());
    auto& open = panel->AddComponent<Button>();
    open.OnClick().Subscribe(open, [] { ChangeNameGender::Open(); });
    Row row(panel);
    // Row has to come first: this relies on the HorizontalLayout it puts on the panel and does not
    // test for it.
    panel->GetComponent<HorizontalLayout>()->SetPadding(
        {Theme::STEP, PLAYER_PANEL_INSET, Theme::STEP / 2, Theme::STEP / 2});
    // The labels and pictures below are made blank and handed to this component, which holds them
    // from then on. A part that is made but not assigned here would stay blank.
    auto& info = panel->AddComponent<PlayerInfoStream>();
    // The player in the equipped costume, drawn again after each change.
    Ref<SceneObject> portrait = ThemeParts::Element("Portrait", row.Object());
    portrait->AddComponent<LayoutSize>().SetPreferred({PORTRAIT, PORTRAIT});
    ThemeParts::Fill(*portrait, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
    Ref<SceneObject> face = ThemeParts::Element("Face", portrait);
    ThemeParts::Rect(face).Stretch();
    auto& picture = face->AddComponent<UiImage>();
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    picture.SetColour(glm::vec4(0.0f)); // until the portrait is drawn
    info.avatar = Ref<UiImage>(picture);
    info.playerName = row.Label("");
    info.playerName->SetSize(Theme::TEXT_BUTTON);
    Ref<SceneObject> gender = ThemeParts::Element("Gender", row.Object());
    gender->AddComponent<LayoutSize>().SetPreferred({GENDER_BADGE, GENDER_BADGE});
    auto& badge = gender->AddComponent<UiImage>();
    badge.SetPreserveAspect(true);
    badge.SetRaycastTarget(false);
    badge.SetColour(glm::vec4(0.0f)); // until the player is known
    info.playerGenderIcon = Ref<UiImage>(badge);
    info.genderSprites = GenderPictures::All();
    info.currentLevel = row.Label("");

    Ref<SceneObject> track = ThemeParts::Element("Experience", row.Object());
    track->AddComponent<LayoutSize>().SetPreferred(EXP_BAR_SIZE);
    ThemeParts::Fill(*track, Theme::Pill(), Theme::CreamDark()).SetRaycastTarget(false);
    Ref<SceneObject> fill = ThemeParts::Element("Fill", track);
    // Both horizontal anchors sit at the left edge and the offsets are zero, so the bar starts
    // with no width and shows as empty until the player's progress is set.
    ThemeParts::Rect(fill).SetAnchors({0, 0}, {0, 1});
    ThemeParts::Rect(fill).SetOffsets({0, 0}, {0, 0});
    UiImage& bar = ThemeParts::Fill(*fill, Theme::Pill(), Theme::Role(ButtonRole::Primary));
    bar.SetRaycastTarget(false);
    info.expBar = Ref<UiImage>(bar);
    info.expProgress = row.Label("");
    info.expProgress->SetSize(Theme::TEXT_SMALL);
    info.expProgress->SetColour(Theme::InkSoft());
}

// One button of a table: the name given to its object, its icon, and the function that ties a
// screen to it. The function is a plain pointer, which lets the tables be constexpr but leaves no
// room for a lambda with captures.
struct ShopOpener {
    const char* name;
    const char* icon;
    void (*attach)(Ref<SceneObject>);
};
/// The meta-game's screens that open from under the world list; the top bar is full.
constexpr std::array<ShopOpener, 2> SHOPS{{
    {"Costumes", Emoji::SHIRT, &CostumeShopView::AttachOpener},
    {"Mounts", Emoji::HORSE, &MountShopView::AttachOpener},
}};
/// The mailbox and invites, beside the world's own buttons.
constexpr std::array<ShopOpener, 2> LETTERS{{
    {"Mail", Emoji::MAILBOX, &MailView::AttachOpener},
    {"Invite", Emoji::HANDSHAKE, &InviteView::AttachOpener},
}};

/// The top bar; returns the button that opens the gems screen.
Ref<Button> BuildTopBar(Ref<SceneObject> canvas)
{
    Ref<SceneObject> bar = ThemeParts::Element("Top bar", canvas);
    auto& rect = ThemeParts::Rect(bar);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // The bar ends TOP_BAR below the canvas top, exactly where Span lets the panels begin. With
    // one step kept free above, it is nine steps high.
    rect.SetOffsets({MARGIN, -TOP_BAR}, {-MARGIN, -Theme::STEP});
    Row row(bar);
    Ref<UiText> title = row.Label(GAME_NAME);
    title->SetSize(Theme::TEXT_HEADLINE);
    title->SetColour(Theme::WorldText());
    title->SetOutline(Theme::WorldOutline(), Theme::WORLD_TEXT_OUTLINE);
    row.Spring();
    // Only while a world's backup waits for the server; the upload tells how it went.
    if (BackupData::Exists()) {
        // Whether a backup waits is asked once, while the bar is built. A backup that appears
        // later gets its button the next time Home is built.
        Ref<Button> upload =
            row.Button({std::string(Icons::ARROW_UP) + " Upload backup", ButtonRole::Secondary,
                        [] { WorldsModel::PushBackupData(); }});
        // A second handler beside the upload itself. It hides the button after a tap, so the same
        // button cannot send the backup twice.
        upload->OnClick().Subscribe(*upload, [button = upload] {
            if (Button* b = button.Get()) {
                b->Owner().SetActive(false);
            }
        });
    }
    // Made without an action of its own. AttachOpener is given the button's object and ties the
    // screen to it, and the next three buttons follow the same pattern.
    Ref<Button> quests = row.IconButton(Emoji::SCROLL, ButtonRole::Secondary, {});
    quests->Owner().SetName("Quests");
    QuestView::AttachOpener(quests->Owner());
    Ref<Button> achievements = row.IconButton(Emoji::MEDAL, ButtonRole::Secondary, {});
    achievements->Owner().SetName("Achievements");
    AchievementView::AttachOpener(achievements->Owner());
    Ref<Button> sevenDays = row.IconButton(Emoji::CALENDAR, ButtonRole::Secondary, {});
    sevenDays->Owner().SetName("Daily gifts");
    DailyGiftView::AttachOpener(sevenDays->Owner());
    Ref<Button> wheel = row.IconButton(Emoji::WHEEL, ButtonRole::Secondary, {});
    wheel->Owner().SetName("Wheel");
    FortuneWheelView::AttachOpener(wheel->Owner());
    BuildPlayerPanel(row.Object());
    CurrencyStream::Build(row.Object(), Currency::Coin);
    CurrencyStream::Build(row.Object(), Currency::Gem);
    // Left without an action here and returned, so that Build can connect it once the rest of the
    // screen stands.
    Ref<Button> gems = row.IconButton(Icons::PLUS, ButtonRole::Primary, {});
    ChangeNameGender::BuildOpener(row.Object());
    return gems;
}

void BuildWorldList(Ref<SceneObject> canvas, WorldManagerScene& screen)
{
    // The position and size passed here are provisional, as the call to Span at the end replaces
    // the anchors and offsets.
    Ref<SceneObject> body =
        Panel(canvas, "My worlds", {0, 1}, {MARGIN, -TOP_BAR}, {LIST_PANEL_WIDTH, PANEL_HEIGHT},
              [&](Column& body) {
                  Ref<ScrollView> list = body.List(LIST_HEIGHT, [&](Column& rows) {
                      Ref<SceneObject> cards = ThemeParts::Element("Cards", rows.Object());
                      auto& grid = cards->AddComponent<GridLayout>();
                      grid.SetCellSize(CARD_SIZE);
                      grid.SetSpacing({2 * Theme::STEP, 2 * Theme::STEP});
                      grid.SetConstraint(GridLayout::Constraint::Flexible);
                      // Leaves room for the selection frame of the outermost cards, which reaches
                      // 4 units past the card and would otherwise touch the list's edge.
                      grid.SetPadding(Padding::All(BORDER_WIDTH));
                      // No cards are made here. The screen receives this container, and Build
                      // gives it BuildCard as the function that makes one.
                      screen.worldListContainer = cards;
                  });
                  screen.listStatus = Ref<ListStatus>(list->Owner().GetComponent<ListStatus>());
                  // LIST_HEIGHT is only the starting height. The flexible weight lets the list
                  // take what the panel has left, so the row of buttons below stays at the foot.
                  list->Owner().GetComponent<LayoutSize>()->SetFlexible(Axis::Vertical, 1.0f);
                  body.Row([&](Row& row) {
                      GalleryView::BuildOpener(row.Object());
                      EventWorldView::BuildOpener(row.Object());
                      // One button per table entry, in table order, so a new shop needs only a
                      // line in SHOPS. The object is renamed because the icon alone would not tell
                      // these buttons apart.
                      for (const auto& [name, icon, attach] : SHOPS) {
                          Ref<Button> opener = row.IconButton(icon, ButtonRole::Secondary, {});
                          opener->Owner().SetName(name);
                          attach(Ref<SceneObject>(&opener->Owner()));
                      }
                      row.Spring();
                      screen.newWorldBtn =
                          row.Button({std::string(Icons::PLUS) + " New world", ButtonRole::Primary,
                                      [ref = Ref<WorldManagerScene>(screen)] {
                                          if (ref) {
                                              ref->CreateNewWorld();
                                          }
                                      }});
                  });
              });
    // The list runs from the left margin to one margin short of the details panel. That panel
    // starts 53 steps from the right edge and the list ends at 56, which leaves the three steps of
    // MARGIN between them.
    Span(body, {0, 1}, {MARGIN, -2 * MARGIN - DETAIL_PANEL_WIDTH});
}

void BuildDetails(Ref<SceneObject> canvas, WorldManagerScene& screen)
{
    const Ref<WorldManagerScene> ref(screen);
    Ref<SceneObject> details =
        Panel(canvas, "World", {1, 1}, {-MARGIN, -TOP_BAR}, {DETAIL_PANEL_WIDTH, PANEL_HEIGHT},
              [&](Column& body) {
                  Ref<SceneObject> info = ThemeParts::Element("Details", body.Object());
                  info->AddComponent<LayoutSize>().SetFlexible(Axis::Vertical, 1.0f);
                  // Inside this lambda the name hides the outer details, which has no value yet
                  // while Panel is still running. Code added here must use this column or the
                  // body.
                  Column details(info);
                  screen.worldThumbnail = Picture(info, "Thumbnail", DETAIL_PICTURE);
                  Ref<UiText> title = details.Heading("");
                  title->SetAlignment({0.5f, 1.0f});
                  screen.worldTitle = title;
                  screen.worldAbout = details.Label("", {.soft = true, .centred = true});
                  details.Row([&](Row& row) {
                      row.Spring();
                      screen.likeCount = row.Chip(Icons::HEART, "0");
                      screen.visitCount = row.Chip(Icons::ACCOUNT, "0");
                      row.Spring();
                  });
                  // This group and the "Nothing chosen" one below are both stored, so the screen
                  // can switch between them. They have the same flexible weight, so the buttons
                  // under them keep their place whichever is shown.
                  screen.infoData = info;

                  Ref<SceneObject> none = ThemeParts::Element("Nothing chosen", body.Object());
                  none->AddComponent<LayoutSize>().SetFlexible(Axis::Vertical, 1.0f);
                  Column empty(none);
                  empty.Space(8);
                  empty.Label(Emoji::SEEDLING, {.centred = true, .size = Theme::TEXT_HEADLINE});
                  empty.Label("Pick a world, or make a new one.", {.soft = true, .centred = true});
                  screen.notSelect = none;

                  body.Row([&](Row& row) {
                      screen.deleteBtn = row.IconButton(Icons::DELETE, ButtonRole::Danger, [ref] {
                          if (ref) {
                              ref->DeleteSelected();
                          }
                      });
                      screen.deleteBtn->Owner().SetName("Delete this world");
                      for (const auto& [name, icon, attach] : LETTERS) {
                          Ref<Button> opener = row.IconButton(icon, ButtonRole::Secondary, {});
                          opener->Owner().SetName(name);
                          attach(Ref<SceneObject>(&opener->Owner()));
                      }
                      row.Spring();
                      screen.GoBtn = row.Button(Primary("Play", [ref] {
                          if (ref) {
                              ref->Go();
                          }
                      }));
                  });
              });
    // Anchored to the right edge alone, so this panel keeps its 50 steps of width while the list
    // takes up any change in the window's width.
    Span(details, {1, 1}, {-MARGIN - DETAIL_PANEL_WIDTH, -MARGIN});
}

void BuildDeletePopup(Ref<SceneObject> canvas, WorldManagerScene& screen)
{
    const Ref<WorldManagerScene> ref(screen);
    screen.deleteWorldConfirmPopup = Dialog(canvas, "Delete world", [&](Column& body) {
        Ref<UiText> question = body.Label("", {.centred = true});
        question->SetRichText(true);
        screen.deleteWorldConfirmPopupTxt = question;
        body.Buttons({Secondary("Keep it",
                                [ref] {
                                    // The popup is reached through the screen at the time of the
                                    // tap. It cannot be captured, because the field is assigned
                                    // only after Dialog has returned.
                                    if (ref && ref->deleteWorldConfirmPopup) {
                                        ref->deleteWorldConfirmPopup->Hide();
                                    }
                                }),
                      Danger("Delete", [ref] {
                          if (ref) {
                              ref->DeleteWorldConfirmed();
                          }
                      })});
    });
    // Dialogs are built ahead and kept hidden, so opening one later only has to show it.
    screen.deleteWorldConfirmPopup->Owner().SetActive(false);
}

/// The middle square of a picture, for a square tile.
Sprite SquareMiddle(std::shared_ptr<Texture> picture)
{
    Sprite sprite = Sprite::Whole(std::move(picture));
    // The shorter side sets the square and the rest is cut evenly from both ends. A picture of 352
    // by 200 gives a side of 200 starting at x = 76, y = 0. An odd remainder is rounded down, so
    // the far end loses one pixel more.
    const int side = std::min(sprite.region.z, sprite.region.w);
    sprite.region = {(sprite.region.z - side) / 2, (sprite.region.w - side) / 2, side, side};
    return sprite;
}

Ref<BiomeItem> BuildTile(Ref<SceneObject> parent, const BiomeEviromentRule& biome)
{
    Ref<SceneObject> tile = ThemeParts::Element(biome.biomeName, parent);
    tile->AddComponent<LayoutSize>().SetPreferred(TILE_SIZE);
    ThemeParts::Fill(*tile, Sprite{}, glm::vec4(0.0f));
    auto& item = tile->AddComponent<BiomeItem>();
    item.displayName = biome.biomeName;
    item.biomeName = biome.biomeName;
    item.selectingBorder = SelectionBorder(tile);
    // Null for a biome without a prebuilt city, which is what HasCity tests and what later locks
    // the city switch.
    item.cityData = PresetCities::ForBiome(biome.biomeName);
    Ref<SceneObject> face = ThemeParts::Element("Face", tile);
    ThemeParts::Rect(face).Stretch();
    ThemeParts::Fill(*face, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
    auto& stack = face->AddComponent<VerticalLayout>();
    stack.SetPadding(Padding::All(Theme::STEP / 2));
    stack.SetChildAlignment({0.5f, 1.0f});
    stack.SetSpacing(Theme::STEP / 2);
    Ref<UiImage> picture = Picture(face, "Picture", {TILE_PICTURE, TILE_PICTURE});
    // This has to be in place before the tile starts, because BiomeItem::OnStart remembers the
    // sprite it finds as the one to go back to.
    picture->SetSprite(WorldPictures::BiomeIcon(biome));
    item.thumbnailImage = picture;
    // A city may come without a picture. The thumbnail then stays empty and the tile keeps showing
    // its biome, while the city can still be chosen.
    if (item.cityData && item.cityData->picture) {
        item.cityThumbnails = SquareMiddle(item.cityData->picture);
    }
    Ref<SceneObject> name = Text(face, biome.biomeName, Theme::TEXT_SMALL, false);
    name->AddComponent<LayoutSize>().SetPreferred({TILE_SIZE.x - Theme::STEP, Theme::TEXT_BODY});
    tile->AddComponent<Button>().OnClick().Subscribe(item, [ref = Ref<BiomeItem>(item)] {
        if (ref) {
            ref->OnClick();
        }
    });
    return Ref<BiomeItem>(item);
}

void BuildCreateForm(Ref<SceneObject> canvas, WorldManagerScene& screen)
{
    Ref<SceneObject> holder = ThemeParts::Element("Creation", canvas);
    ThemeParts::Rect(holder).Stretch();
    // The form's component sits on the holder and not on the popup, so hiding the popup does not
    // switch off the form or its link to the screen.
    auto& form = holder->AddComponent<CreateWorldScene>();
    const Ref<CreateWorldScene> ref(form);
    form.popup = Dialog(holder, "New world", [&](Column& body) {
        form.worldName = body.TextField({.placeholder = "World name"});
        // An error speaks of the name as it was when Create was pressed, so the first edit takes
        // it away.
        form.worldName->OnValueChanged().Subscribe(form, [ref](const std::string&) {
            if (ref) {
                ref->ClearError();
            }
        });
        form.seed = body.TextField({.placeholder = "Seed (optional)"});
        Ref<SceneObject> tiles = ThemeParts::Element("Biomes", body.Object());
        auto& row = tiles->AddComponent<HorizontalLayout>();
        row.SetSpacing(Theme::STEP);
        row.SetChildAlignment({0.5f, 0.5f});
        row.SetPadding(Padding::All(BORDER_WIDTH));
        const Ref<GlobalData> root = GlobalData::Instance();
        // Without the biome rules the form still opens, but with no tiles, and CreateWorld then
        // stops for want of a biome.
        if (root && root->biomeEviromentRules) {
            for (const auto& biome : root->biomeEviromentRules->All()) {
                // The tiles keep the order of the rules, and that order decides which one
                // FirstActiveTile preselects.
                form.biomeItems.push_back(BuildTile(tiles, *biome));
                if (biome->biomeName == WEATHER_BIOME) {
                    form.weatherBiome = Ref<SceneObject>(form.biomeItems.back()->Owner());
                }
            }
        }
        form.biomeName = body.Label("", {.centred = true});
        const auto city = std::find_if(form.biomeItems.begin(), form.biomeItems.end(),
                                       [](const Ref<BiomeItem>& tile) { return tile->HasCity(); });
        form.includeCity =
            body.Toggle(city != form.biomeItems.end() ? "Build in " + (*city)->cityData->name
                                                      : std::string("Include the city"),
                        false);
        form.includeCity->Owner().SetName("Town switch");
        // Without a prebuilt city the switch would offer nothing.
        form.includeCity->Owner().Parent()->SetActive(city != form.biomeItems.end());
        Ref<UiText> error = body.Label("", {.centred = true});
        error->SetColour(Theme::Role(ButtonRole::Danger));
        form.errorTxt = error;
        body.Buttons({Secondary("Cancel",
                                [ref] {
                                    if (ref && ref->popup) {
                                        ref->popup->Hide();
                                    }
                                }),
                      Primary("Create", [ref] {
                          if (ref) {
                              ref->CreateWorld();
                          }
                      })});
    });
    form.popup->Owner().SetActive(false);
    // This is the only link between the two components: the screen raises the event, and the form
    // resets itself and shows its popup. Neither needs to hold a reference to the other.
    screen.OnCreateWorld.Subscribe(form, [ref] {
        if (ref) {
            ref->Open();
        }
    });
}

} // namespace

Ref<SceneObject> HomeView::BuildBackdrop()
{
    Ref<SceneObject> canvas = Canvas::CreateScreen("Home");
    Ref<SceneObject> backdrop = ThemeParts::Element("Backdrop", canvas);
    ThemeParts::Rect(backdrop).Stretch();
    ThemeParts::Fill(*backdrop, Theme::Backdrop(), glm::vec4(1.0f));
    // The canvas is returned and not the backdrop, so that what a caller adds becomes a sibling
    // placed after the picture.
    return canvas;
}

Ref<SceneObject> HomeView::Build()
{
    Ref<SceneObject> canvas = BuildBackdrop();
    // The bar hangs directly on the canvas, outside the inactive holder, so it does not wait for
    // the holder to wake.
    Ref<Button> moreGems = BuildTopBar(canvas);

    // The screen's behaviour wakes once its pieces are all in place.
    Ref<SceneObject> holder =
        SceneObject::Create("World list", canvas, [&](SceneObject& o) { o.SetActive(false); });
    holder->AddComponent<UiRect>().Stretch();
    auto& screen = holder->AddComponent<WorldManagerScene>();
    // Set while the holder is still inactive, so the screen already has its card builder when it
    // starts.
    screen.cardBuilder = BuildCard;
    BuildWorldList(holder, screen);
    BuildDetails(holder, screen);
    BuildDeletePopup(holder, screen);
    BuildCreateForm(holder, screen);
    // Placed on the canvas beside the holder, so the gallery does not depend on whether the holder
    // is active.
    GalleryView::Build(canvas);
    // Home has no mini-game list yet, so it offers none; the list binds "MiniGames" here when it
    // comes. Until then that request stays pending, as any request without a command does.
    auto& requests = holder->AddComponent<RequestExecuter>();
    // Back from a world visited from the gallery, the gallery opens where it was left.
    requests.commandDefine.emplace_back("ExploreWorld", [] { GalleryView::Open(); });
    // Must stay after the last field and command have been set. Anything added to the holder below
    // this line would miss the start of the components above it.
    holder->SetActive(true);
    moreGems->OnClick().Subscribe(*moreGems, [] { GlobalUI::ShowPopup(PurchaseView::POPUP_NAME); });
    return canvas;
}

} // namespace palomir
