#include "ui/minimap/MiniMapView.h"

#include "platform/Ui.h"
#include "ui/minimap/ChunkSnapshot.h"
#include "ui/minimap/MiniMapController.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float TILE = 112.0f;
/// The window of tiles is 8 wide and its centre trails a pan by up to one tile, so a view 5
/// tiles across always lies inside it: the map fills its frame wherever it is dragged.
constexpr float VIEW_TILES = 5.0f;
constexpr float VIEW_SIDE = VIEW_TILES * TILE;
constexpr float FRAME_BORDER = Theme::STEP;
constexpr float ICON = 6 * Theme::STEP;
constexpr float BUBBLE = 9 * Theme::STEP;
constexpr float BAR_MARGIN = 3 * Theme::STEP;
/// The bar's button row and its padding, above its margin: the map's frame sits above it.
constexpr float BAR_TOP = BAR_MARGIN + Theme::BUTTON_HEIGHT + 2 * Theme::PADDING;
constexpr float SHADOW_SPREAD = 12.0f;
constexpr float SHADOW_DROP = 8.0f;
constexpr glm::vec4 SEA{0.16f, 0.2f, 0.28f, 1.0f};
constexpr glm::vec4 UNMAPPED{0.78f, 0.74f, 0.64f, 1.0f};
constexpr glm::vec4 PLAYER_DOT{0.2f, 0.55f, 0.95f, 1.0f};
constexpr glm::vec4 SPAWN_DOT{0.3f, 0.72f, 0.35f, 1.0f};
constexpr glm::vec4 TARGET_DOT{0.98f, 0.76f, 0.2f, 1.0f};

/// Turns drags on the map's panel into pans and taps into a target.
class MapPointer : public Component, public PointerHandler {
public:
    Ref<MiniMapController> map;
    uint32_t HandledPointerEvents() const override { return POINTER_DRAG | POINTER_CLICK; }
    /// The move that starts a drag pans too, or the map would trail the pointer by it.
    void OnBeginDrag(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override
    {
        if (MiniMapController* m = map.Get()) {
            m->OnDrag(event.delta / Scale());
        }
    }
    void OnPointerClick(const PointerEvent& event) override
    {
        if (MiniMapController* m = map.Get()) {
            m->OnClick(event.position);
        }
    }

private:
    float Scale() const
    {
        const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
        return canvas ? canvas->ScaleFactor() : 1.0f;
    }
};

/// A round marker with a symbol, centred on its position.
Ref<SceneObject> Marker(Ref<SceneObject> parent, const std::string& name, const char* icon,
                        glm::vec4 colour, float size)
{
    Ref<SceneObject> o = ThemeParts::Element(name, parent);
    ThemeParts::Rect(o).SetSizeDelta({size, size});
    ThemeParts::Fill(*o, Theme::Circle(), Theme::Darker(colour)).SetRaycastTarget(false);
    Ref<SceneObject> face = ThemeParts::Element("Face", o);
    ThemeParts::Rect(face).Stretch(3.0f);
    ThemeParts::Fill(*face, Theme::Circle(), colour).SetRaycastTarget(false);
    Ref<SceneObject> symbol = ThemeParts::Text(face, icon, size * 0.5f, Theme::OnColour());
    ThemeParts::Rect(symbol).Stretch();
    ThemeParts::Label(symbol).SetAlignment({0.5f, 0.5f});
    return o;
}

/// A bubble at the map's edge: an arrow toward what it stands for, and its distance.
Ref<SceneObject> Bubble(Ref<SceneObject> parent, const std::string& name, const char* icon,
                        glm::vec4 colour, Ref<UiText>& distance)
{
    Ref<SceneObject> o = ThemeParts::Element(name, parent);
    ThemeParts::Rect(o).SetSizeDelta({BUBBLE, BUBBLE});
    Ref<SceneObject> arrow = ThemeParts::Element("Arrow", o);
    ThemeParts::Rect(arrow).Stretch(-Theme::STEP * 2);
    Ref<SceneObject> tip = ThemeParts::Text(arrow, Icons::ARROW_UP, Theme::TEXT_TITLE, colour);
    ThemeParts::Rect(tip).Stretch();
    ThemeParts::Label(tip).SetAlignment({0.5f, 1.0f});
    Ref<SceneObject> disc = Marker(o, "Disc", icon, colour, BUBBLE);
    ThemeParts::Rect(disc).Stretch();
    Ref<SceneObject> text = ThemeParts::WorldText(o, "", Theme::TEXT_SMALL);
    ThemeParts::Rect(text).SetAnchors({0, 0}, {1, 0});
    ThemeParts::Rect(text).SetPivot({0.5f, 1.0f});
    ThemeParts::Rect(text).SetSizeDelta({2 * BUBBLE, Theme::TEXT_BODY});
    ThemeParts::Label(text).SetAlignment({0.5f, 1.0f});
    distance = Ref<UiText>(ThemeParts::Label(text));
    o->SetActive(false);
    return o;
}

void Tile(SceneObject& o)
{
    o.SetName("Tile");
    auto& rect = o.AddComponent<UiRect>();
    rect.SetSizeDelta({TILE, TILE});
    auto& image = o.AddComponent<UiImage>();
    image.SetColour(UNMAPPED);
    image.SetRaycastTarget(false);
    auto& tile = o.AddComponent<ChunkSnapshot>();
    tile.topImage = Ref<UiImage>(image);
    tile.overlay = SceneObject::Create("Cover", Ref<SceneObject>(o), [](SceneObject& c) {
        c.AddComponent<UiRect>().Stretch();
        c.AddComponent<FadeGroup>();
        auto& cover = c.AddComponent<UiImage>();
        cover.SetColour(UNMAPPED);
        cover.SetRaycastTarget(false);
    });
}

/// A square cream frame with a shadow in the middle of the space above the bar, and inside it
/// the clipped view that the map is drawn and dragged in.
Ref<SceneObject> FramedView(Ref<SceneObject> panel)
{
    Ref<SceneObject> area = ThemeParts::Element("Map area", panel);
    ThemeParts::Rect(area).Stretch();
    ThemeParts::Rect(area).SetOffsets({0.0f, BAR_TOP}, {0.0f, 0.0f});
    Ref<SceneObject> frame = ThemeParts::Element("Map frame", area);
    ThemeParts::Rect(frame).SetSizeDelta(glm::vec2(VIEW_SIDE + 2 * FRAME_BORDER));
    Ref<SceneObject> shadow = ThemeParts::Element("Shadow", frame);
    ThemeParts::Rect(shadow).Stretch();
    ThemeParts::Rect(shadow).SetOffsets({-SHADOW_SPREAD, -SHADOW_SPREAD - SHADOW_DROP},
                                        {SHADOW_SPREAD, SHADOW_SPREAD - SHADOW_DROP});
    ThemeParts::Fill(*shadow, Theme::SoftShadow(), Theme::Shadow()).SetRaycastTarget(false);
    Ref<SceneObject> border = ThemeParts::Element("Border", frame);
    ThemeParts::Rect(border).Stretch();
    ThemeParts::Fill(*border, Theme::Panel(), Theme::Cream()).SetRaycastTarget(false);
    Ref<SceneObject> view = ThemeParts::Element("Map view", frame);
    ThemeParts::Rect(view).SetSizeDelta(glm::vec2(VIEW_SIDE));
    ThemeParts::Fill(*view, Sprite{}, SEA);
    view->AddComponent<ClipRect>();
    return view;
}

} // namespace

Ref<MiniMapController> MiniMapView::Build(Ref<SceneObject> root)
{
    // The panel covers the window and takes every press the map does not.
    Ref<SceneObject> panel = ThemeParts::Element("Map", root);
    ThemeParts::Rect(panel).Stretch();
    ThemeParts::Fill(*panel, Sprite{}, Theme::Darker(SEA));
    auto& map = panel->AddComponent<MiniMapController>();
    map.tileWidth = TILE;
    map.chunkSnapshotTemplate = Tile;
    // A drag anywhere on the panel pans the map; a tap chooses a spot only inside the view.
    panel->AddComponent<MapPointer>().map = Ref<MiniMapController>(map);
    Ref<SceneObject> visible = FramedView(panel);
    map.selfRect = visible;

    Ref<SceneObject> view = ThemeParts::Element("View", visible);
    ThemeParts::Rect(view).SetSizeDelta({0, 0});
    map.viewContainer = view;
    map.snapshotContainer = ThemeParts::Element("Tiles", view);
    ThemeParts::Rect(map.snapshotContainer).SetSizeDelta({0, 0});
    map.spawnPointIcon = Marker(view, "Spawn", Icons::HOME, SPAWN_DOT, ICON);
    map.teleportPoint = Marker(view, "Target", Icons::STAR, TARGET_DOT, ICON);
    map.playerIcon = Marker(view, "You", Icons::ACCOUNT, PLAYER_DOT, ICON);
    map.playerOutOfViewBubble =
        Bubble(visible, "YouBubble", Icons::ACCOUNT, PLAYER_DOT, map.distanceToPlayer);
    map.spawnPointOutOfViewBubble =
        Bubble(visible, "SpawnBubble", Icons::HOME, SPAWN_DOT, map.distanceToSpawnPoint);

    const Ref<MiniMapController> ref(map);
    Panel(panel, "", {0.5f, 0.0f}, {0.0f, BAR_MARGIN}, {0.0f, 0.0f}, [&](Column& body) {
        body.Row([&](Row& row) {
            row.Icon(Icons::MAP);
            row.Label("Map");
            row.Spring();
            map.price = row.Chip(Emoji::COIN, "");
            map.price->Owner().SetName("Teleport price");
            Ref<Button> go = row.Button(Cost("Teleport", [ref] {
                if (MiniMapController* m = ref.Get()) {
                    m->Teleport();
                }
            }));
            map.teleportButton = Ref<SceneObject>(go->Owner());
            row.Button(Secondary("Me", [ref] {
                if (MiniMapController* m = ref.Get()) {
                    m->MoveToCenter();
                }
            }));
            row.Button(Secondary("Spawn", [ref] {
                if (MiniMapController* m = ref.Get()) {
                    m->MoveToSpawnPoint();
                }
            }));
            Ref<Button> close = row.IconButton(Icons::CLOSE, ButtonRole::Danger, [ref] {
                if (MiniMapController* m = ref.Get()) {
                    m->Hide();
                }
            });
            close->Owner().SetName("Close map");
            close->Owner().AddComponent<KeyBinding>().SetKey(Key::Escape);
        });
    });
    panel->SetActive(false);
    return ref;
}

} // namespace palomir
