/*
 * Builds the cards of a blueprint list and the scrolling grid that holds them, and fills in each
 * card's picture when there is time for it. Init takes the picture from a cache shared by all
 * cards, or marks the card pending; OnFrame then draws pending cards under a per-frame budget,
 * also shared, and DrawPicture puts each result in the cache for later cards. StartPlacement
 * stands apart from the cards' state: it checks the world's rule and hands the blueprint's id to
 * the placement screen.
 */
#include "blueprints/picker/BlueprintPickerItem.h"

#include <fmt/format.h>

#include "blueprints/mesh/BlueprintMesh.h"
#include "blueprints/placement/BlueprintUI.h"
#include "blueprints/preview/MeshViewer.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "ui/hud/UIManager.h"
#include "ui/theme/Column.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

const glm::vec4 SELECTED{1.0f, 0.86f, 0.3f, 1.0f};
constexpr float BORDER = 4.0f;

} // namespace

Ref<BlueprintPickerItem> BlueprintPickerItem::Build(Ref<SceneObject> parent)
{
    Ref<SceneObject> card = ThemeParts::Element("Card", parent);
    auto& item = card->AddComponent<BlueprintPickerItem>();
    Ref<SceneObject> border = ThemeParts::Element("Selected", card);
    border->GetComponent<UiRect>()->Stretch();
    // The border is pushed out 4 units past the card on each side, while the face fills the card
    // itself, so a rim of that width stays visible round a selected card.
    border->GetComponent<UiRect>()->SetOffsets({-BORDER, -BORDER}, {BORDER, BORDER});
    ThemeParts::Fill(*border, Theme::Panel(), SELECTED).SetRaycastTarget(false);
    border->SetActive(false);
    item.border = border;

    Ref<SceneObject> face = ThemeParts::Element("Face", card);
    face->GetComponent<UiRect>()->Stretch();
    ThemeParts::Fill(*face, Theme::Panel(), Theme::Cream());
    Column body(face);
    face->GetComponent<VerticalLayout>()->SetPadding(Padding::All(Theme::STEP));
    Ref<SceneObject> well = ThemeParts::Element("Picture", face);
    well->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, PICTURE_SIZE);
    ThemeParts::Fill(*well, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
    Ref<SceneObject> picture = ThemeParts::Element("Image", well);
    picture->GetComponent<UiRect>()->Stretch();
    UiImage& image = ThemeParts::Fill(*picture, Sprite{}, glm::vec4(0.0f));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    item.image = Ref<UiImage>(image);
    item.nameText = body.Label("", {.centred = true});
    item.blockCountText =
        body.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
    item.details = ThemeParts::Element("Details", face);
    // Built only for its effect on `details`; the Column object itself is dropped at once.
    Column{item.details};

    auto& button = card->AddComponent<Button>();
    // The handler reads `onClick` at the moment of the tap, so a list can set it after Build
    // returns. The Ref is tested first in case the card is gone by then.
    button.OnClick().Subscribe(item, [ref = Ref<BlueprintPickerItem>(item)] {
        BlueprintPickerItem* i = ref.Get();
        if (i && i->onClick) {
            i->onClick(*i);
        }
    });
    return Ref<BlueprintPickerItem>(item);
}

Ref<SceneObject> BlueprintPickerItem::Grid(Column& column, float height, int columns)
{
    Ref<SceneObject> content = ThemeParts::ScrollWell(column.Object(), "Cards");
    Ref<SceneObject> well(content->Parent());
    // For 4 columns the width is 704 + 7 STEP. The cards take 704, the gaps between them 3 STEP
    // and the padding 2 STEP + 8, which leaves 2 STEP - 8 to spare.
    ThemeParts::Size(*well).SetPreferred(
        {columns * (CARD_WIDTH + Theme::STEP) + 3 * Theme::STEP, height});
    auto& grid = content->AddComponent<GridLayout>();
    grid.SetCellSize({CARD_WIDTH, CARD_HEIGHT});
    grid.SetSpacing({Theme::STEP, Theme::STEP});
    // The selection border reaches BORDER units past a card, so the padding includes it to leave
    // room for cards at the edge of the grid.
    grid.SetPadding(Padding::All(Theme::STEP + BORDER));
    grid.SetConstraint(GridLayout::Constraint::FixedColumns, columns);
    // The notice hangs on the well, beside the content, so the grid does not lay it out as a card.
    // ShowEmpty finds it from the grid's parent by the name "Empty", so the two names must stay
    // the same.
    Ref<SceneObject> notice = ThemeParts::Text(well, "", Theme::TEXT_BODY, Theme::InkSoft());
    notice->SetName("Empty");
    notice->GetComponent<UiRect>()->Stretch(Theme::PADDING);
    notice->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    notice->SetActive(false);
    return content;
}

void BlueprintPickerItem::ShowEmpty(SceneObject& grid, const std::string& message)
{
    SceneObject* well = grid.Parent();
    SceneObject* notice = well ? well->FindChild("Empty") : nullptr;
    if (!notice) {
        return;
    }
    notice->SetActive(!message.empty());
    notice->GetComponent<UiText>()->SetText(message);
}

void BlueprintPickerItem::SetCardHeight(SceneObject& grid, float height)
{
    if (auto* layout = grid.GetComponent<GridLayout>()) {
        layout->SetCellSize({CARD_WIDTH, height});
    }
}

void BlueprintPickerItem::Init(std::shared_ptr<const BluePrint> blueprint,
                               std::optional<std::string> alias)
{
    bluePrint = std::move(blueprint);
    // With a null blueprint the texts and picture stay as they were, but Blueprint() now returns
    // null, so callers have to test it.
    if (!bluePrint) {
        return;
    }
    shownName = alias ? *alias : bluePrint->blueprintName;
    if (UiText* t = nameText.Get()) {
        t->SetText(shownName);
    }
    if (UiText* t = blockCountText.Get()) {
        t->SetText(fmt::format("{} blocks", bluePrint->blockCount));
    }
    picture = CachedPicture(*bluePrint);
    // A cached picture shows at once. Otherwise ShowPicture below clears the image and the card
    // waits for its turn in OnFrame.
    pending = !picture;
    ShowPicture();
}

std::shared_ptr<Texture> BlueprintPickerItem::CachedPicture(const BluePrint& blueprint)
{
    // Uses find because operator[] would insert a null entry for each blueprint that has no
    // picture yet.
    const auto found = PictureCache().find(PictureKey(blueprint));
    return found != PictureCache().end() ? found->second : nullptr;
}

void BlueprintPickerItem::DrawPicture()
{
    // Cleared before the mesh is built, so a blueprint whose mesh fails is logged once and not
    // tried again on every frame. Nothing is cached for it, so another card for the same blueprint
    // makes its own attempt.
    pending = false;
    if (!bluePrint) {
        return;
    }
    std::shared_ptr<Mesh> mesh;
    try {
        mesh = BlueprintMesh::Build(*bluePrint);
    } catch (const std::exception& error) {
        Log::Error("The picture of \"{}\" cannot be drawn: {}", bluePrint->blueprintName,
                   error.what());
        return;
    }
    picture =
        Texture::CreateRenderTarget(MeshViewer::CARD_PICTURE_SIZE, MeshViewer::CARD_PICTURE_SIZE);
    MeshViewer::Get()->Capture(picture, mesh, MeshViewer::CardAngle(bluePrint->snapAngle));
    // The cache shares ownership of the texture, so the picture outlives this card and the next
    // card with the same key finds it in Init.
    PictureCache()[PictureKey(*bluePrint)] = picture;
    ShowPicture();
}

void BlueprintPickerItem::ShowPicture()
{
    if (UiImage* i = image.Get()) {
        i->SetSprite(picture ? Sprite::Whole(picture) : Sprite{});
        // Without a picture the image is fully transparent, and the darker well behind it shows
        // instead.
        i->SetColour(glm::vec4(picture ? 1.0f : 0.0f));
    }
}

void BlueprintPickerItem::OnFrame()
{
    // A few pictures a frame, so a long list opens at once and fills in over a few frames.
    static uint64_t frame = 0;
    // Both statics are shared by all cards: the first pending card to run in a new frame resets
    // the count. Ten pending cards with a budget of 4 are drawn as 4, 4 and 2 over three frames. A
    // failed attempt uses up a place too.
    static int drawn = 0;
    if (!pending) {
        return;
    }
    if (frame != Clock::FrameCount()) {
        frame = Clock::FrameCount();
        drawn = 0;
    }
    if (drawn >= PICTURES_PER_FRAME) {
        return;
    }
    ++drawn;
    DrawPicture();
}

std::string BlueprintPickerItem::PictureKey(const BluePrint& blueprint)
{
    // The angle is part of the key because it changes the picture: the same id with another snap
    // angle gets an entry of its own. DrawPicture captures at this same angle.
    const glm::vec3 angle = MeshViewer::CardAngle(blueprint.snapAngle);
    return fmt::format("{}@{},{},{}", blueprint.UniqueId(), angle.x, angle.y, angle.z);
}

std::unordered_map<std::string, std::shared_ptr<Texture>>& BlueprintPickerItem::PictureCache()
{
    static std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

// A world without a rule lets the player through. False also covers a missing HUD, placement
// screen or BlueprintUI component, so a caller should close its own window only on true.
bool BlueprintPickerItem::StartPlacement(const BluePrint& blueprint)
{
    // The rule tells a refused visitor itself.
    if (const WorldRule* rule = WorldState::CurrentRule();
        rule && !rule->GetPermission(WorldRuleFlags::BuildPermission, true)) {
        return false;
    }
    const Ref<UIManager> hud = UIManager::Instance();
    SceneObject* screen = hud ? hud->blueprintUI.Get() : nullptr;
    BlueprintUI* placement = screen ? screen->GetComponent<BlueprintUI>() : nullptr;
    if (!placement) {
        return false;
    }
    screen->SetActive(true);
    placement->InitVisualizer(blueprint.UniqueId());
    return true;
}

void BlueprintPickerItem::SetSelecting(bool on)
{
    if (SceneObject* b = border.Get()) {
        b->SetActive(on);
    }
}

// Lets go of this card's hold on the picture; the cached one remains. Clearing `pending` takes the
// card out of the drawing queue, so after being enabled again it stays blank until Init or
// DrawPicture is called.
void BlueprintPickerItem::OnDisable()
{
    if (UiImage* i = image.Get()) {
        i->SetSprite(Sprite{});
    }
    picture.reset();
    pending = false;
}

} // namespace palomir
