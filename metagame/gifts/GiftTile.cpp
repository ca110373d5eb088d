/*
 * Builds a gift tile from layers that share one parent object. Frame, Stack and Cover each add to
 * the tile that Build made, and the order matters because later children are drawn over earlier
 * ones: frame, face, texts, cover. Frame and cover start hidden and are handed back so that the
 * caller can switch them with the gift's state.
 */
#include "metagame/gifts/GiftTile.h"

#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

/// How far the gold frame shows around the face.
constexpr float FRAME_SPREAD = 4.0f;
constexpr float CHECK_SIZE = 36.0f;
/// The cover lets the claimed gift show through faintly.
constexpr float COVER_ALPHA = 0.7f;

/// A child of `tile` that fills it and takes no part in its layout.
Ref<SceneObject> Layer(Ref<SceneObject> tile, const std::string& name, float inset)
{
    Ref<SceneObject> layer = ThemeParts::Element(name, tile);
    // Without this the tile's column would place the layer as one more row instead of letting it
    // fill the tile.
    layer->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    layer->GetComponent<UiRect>()->Stretch(inset);
    return layer;
}

} // namespace

Ref<SceneObject> GiftTile::Build(Row& row, const std::string& name, float width)
{
    Ref<SceneObject> tile = ThemeParts::Element(name, row.Object());
    tile->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, width);
    return tile;
}

Ref<SceneObject> GiftTile::Frame(Ref<SceneObject> tile, const std::string& frameName)
{
    // The negative inset makes the frame reach 4 beyond the face on each side, which is all of it
    // that stays visible.
    Ref<SceneObject> frame = Layer(tile, frameName, -FRAME_SPREAD);
    ThemeParts::Fill(*frame, Theme::Panel(), Theme::Role(ButtonRole::Cost)).SetRaycastTarget(false);
    frame->SetActive(false);
    Ref<SceneObject> face = Layer(tile, "Face", 0.0f);
    ThemeParts::Fill(*face, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
    return frame;
}

Column GiftTile::Stack(Ref<SceneObject> tile)
{
    Column stack(tile);
    tile->GetComponent<VerticalLayout>()->SetPadding(Padding::All(Theme::STEP));
    tile->GetComponent<VerticalLayout>()->SetSpacing(Theme::STEP / 2);
    return stack;
}

// Call it last, or texts added afterwards would lie over the cover.
Ref<SceneObject> GiftTile::Cover(Ref<SceneObject> tile)
{
    Ref<SceneObject> cover = Layer(tile, "Claimed", 0.0f);
    const glm::vec4 cream = Theme::Cream();
    ThemeParts::Fill(*cover, Theme::Panel(), {cream.x, cream.y, cream.z, COVER_ALPHA})
        .SetRaycastTarget(false);
    Ref<SceneObject> mark = ThemeParts::Text(cover, Emoji::CHECK, CHECK_SIZE, Theme::Ink());
    mark->GetComponent<UiRect>()->Stretch();
    mark->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    cover->SetActive(false);
    return cover;
}

} // namespace palomir
