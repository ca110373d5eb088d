/*
 * Builds the in-game HUD and keeps it in step with the player. Build stacks the layers from back
 * to front, touch zone, liquid tint, then controls, and puts the popups on canvases of their own.
 * Widgets needed later are kept in HudView, or in UIManager where whole groups are switched. Each
 * frame the keys are read, a new player is linked, and the player's state is copied onto the
 * switches and overlays. Commands travel the other way, from button handlers to whichever player
 * exists at that moment.
 */
#include "ui/hud/HudView.h"

#include "actors/camera/CameraSystem.h"
#include "actors/input/TouchZone.h"
#include "actors/inventory/Inventory.h"
#include "actors/inventory/Toolbar.h"
#include "actors/movement/NeoMovingModule.h"
#include "actors/player/FallingSupport.h"
#include "actors/player/Player.h"
#include "actors/vehicles/UIDirectionInputProvider.h"
#include "blueprints/placement/BlueprintUIView.h"
#include "blueprints/reward/BlueprintProgressTrackerView.h"
#include "blueprints/reward/BlueprintRewardPopupView.h"
#include "community/capture/WorldCaptureView.h"
#include "community/comments/CommentController.h"
#include "community/comments/CommentView.h"
#include "community/info/WorldInfoShow.h"
#include "community/info/WorldInfoView.h"
#include "community/info/WorldLikeBtn.h"
#include "community/permission/PermissionView.h"
#include "community/permission/WorldSettingsView.h"
#include "metagame/emotes/GesturePickerView.h"
#include "metagame/gifts/OnlineGiftView.h"
#include "metagame/mounts/MountShopView.h"
#include "metagame/quests/QuestView.h"
#include "metagame/refill/RefillPopupView.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "ui/help/HowToPlay.h"
#include "ui/help/HowToPlayView.h"
#include "ui/hud/FallingSupportView.h"
#include "ui/hud/HoldDownButton.h"
#include "ui/hud/InventoryView.h"
#include "ui/hud/UIManager.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/minimap/MiniMapController.h"
#include "ui/minimap/MiniMapView.h"
#include "ui/pointer/RectReachabilityTracker.h"
#include "ui/pointer/UISafeNest.h"
#include "ui/popups/GlobalCameraOverlayUI.h"
#include "ui/settings/SettingPopup.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"
#include "ui/theme/ThemeParts.h"
#include "ui/theme/ThemedButton.h"
#include "ui/tooltip/TooltipController.h"
#include "ui/tooltip/TooltipItem.h"
#include "ui/tutorial/TutorialView.h"
#include "ui/widgets/EventListener.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/World.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace palomir {
namespace {

/// The HUD draws over the world and under popups.
constexpr int HUD_SORT_ORDER = 10;
constexpr int POPUP_SORT_ORDER = 20;
/// The game-wide event that opens the blueprint picker.
constexpr const char* OPEN_BUILD = "OpenBuild";
constexpr float MARGIN = 3 * Theme::STEP;
constexpr float MENU_BUTTON = 7 * Theme::STEP;
constexpr float SWITCH_BUTTON = 7 * Theme::STEP;
constexpr float JUMP_BUTTON = 12 * Theme::STEP;
constexpr float FLY_BUTTON = 9 * Theme::STEP;
constexpr float ICON_SIZE = 28.0f;
constexpr float JUMP_ICON_SIZE = 40.0f;
/// The stick's zone: the lower left of the window, clear of the hotbar and the buttons.
constexpr glm::vec2 STICK_ZONE_MAX{0.3f, 0.75f};
constexpr float STICK_BASE = 20 * Theme::STEP;
constexpr float STICK_KNOB = 8 * Theme::STEP;
// The knob's centre may move (20 - 8) / 2 = 6 steps, at which point its edge just touches the edge
// of the base.
constexpr float STICK_RADIUS = (STICK_BASE - STICK_KNOB) / 2;
constexpr float STICK_BASE_ALPHA = 0.35f;
constexpr float STICK_KNOB_ALPHA = 0.8f;
// This only sizes the bar. The slots are made through the callback given to Toolbar, so the number
// must agree with the toolbar's for them to fit.
constexpr int HOTBAR_SLOTS = 8;
constexpr float HOLD_RING = 12 * Theme::STEP;
constexpr int RING_PIXELS = 128;
// A share of the ring's radius, not a length.
constexpr float RING_WIDTH = 0.1f;
constexpr glm::vec4 HOLD_RING_COLOUR{1.0f, 1.0f, 1.0f, 0.9f};
constexpr glm::vec4 HOLD_FILL_COLOUR{1.0f, 1.0f, 1.0f, 0.35f};
constexpr glm::vec4 WATER_TINT{0.12f, 0.32f, 0.78f, 0.38f};
constexpr glm::vec4 LAVA_TINT{0.95f, 0.35f, 0.05f, 0.55f};
constexpr float HOTBAR_SLOT = 7 * Theme::STEP;

// A layer as large as its parent. Layers made later under the same parent lie over the earlier
// ones, which Build relies on for its order.
Ref<SceneObject> Stretched(const std::string& name, Ref<SceneObject> parent)
{
    Ref<SceneObject> o = ThemeParts::Element(name, parent);
    ThemeParts::Rect(o).Stretch();
    return o;
}

/// Places `o` at a corner (`anchor`, also its pivot) of its parent, `offset` inwards.
void Pin(const Ref<SceneObject>& o, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size)
{
    auto& rect = ThemeParts::Rect(o);
    rect.SetAnchors(anchor, anchor);
    // With the pivot on the anchor, the offset runs from the parent's corner to the same corner of
    // the object. Anchor {1, 0} with offset {-MARGIN, MARGIN} leaves one margin to the right and
    // one below, whatever the size.
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
}

/// A round thick button with an icon, driven by `control` (a button, hold button or toggle).
template<class Control>
Control& RoundButton(Ref<SceneObject> parent, const std::string& name, const std::string& icon,
                     ButtonRole role, float size, float iconSize)
{
    Ref<SceneObject> o = ThemeParts::Element(name, parent);
    // The size is given twice: a strip's layout reads the preferred size, while a parent without a
    // layout, such as the jump area, uses the rectangle's own.
    o->AddComponent<LayoutSize>().SetPreferred({size, size});
    ThemeParts::Rect(o).SetSizeDelta({size, size});
    const glm::vec4 colour = Theme::Role(role);
    UiImage& lip = ThemeParts::Fill(*o, Theme::Circle(), Theme::Darker(colour));
    auto& control = o->template AddComponent<Control>();
    Ref<SceneObject> face = ThemeParts::Element("Face", o);
    UiImage& faceImage = ThemeParts::Fill(*face, Theme::Circle(), colour);
    // Neither the face nor the icon takes raycasts, so the front hit is the outer disc, the object
    // that carries the control.
    faceImage.SetRaycastTarget(false);
    Ref<SceneObject> label = ThemeParts::Text(face, icon, iconSize, Theme::OnColour());
    ThemeParts::Rect(label).Stretch();
    auto& text = *label->GetComponent<UiText>();
    text.SetAlignment({0.5f, 0.5f});
    text.SetWrap(false);
    text.SetRaycastTarget(false);
    text.SetShadow(Theme::Darker(colour, 0.4f), {0.0f, -2.0f});
    // RoundToggle and ShowSwitch find this component again to recolour the button.
    o->AddComponent<ThemedButton>().Setup(control, lip, faceImage, nullptr, colour);
    return control;
}

/// A round switch: green while on, blue while off.
Toggle& RoundToggle(Ref<SceneObject> parent, const std::string& name, const std::string& icon)
{
    Toggle& toggle =
        RoundButton<Toggle>(parent, name, icon, ButtonRole::Secondary, SWITCH_BUTTON, ICON_SIZE);
    Ref<ThemedButton> look(*toggle.Owner().GetComponent<ThemedButton>());
    // This covers changes that raise the event. ShowSwitch sets the value without one and
    // therefore does its own colouring.
    toggle.OnValueChanged().Subscribe(toggle, [look](bool on) {
        if (ThemedButton* l = look.Get()) {
            l->SetColour(Theme::Role(on ? ButtonRole::Primary : ButtonRole::Secondary));
        }
    });
    return toggle;
}

// The zone itself carries the joystick and must be the front hit of a press, because Link compares
// that hit with the joystick's owner. That is why the base and the knob let raycasts through.
void BuildStick(HudView& hud, Ref<SceneObject> controls)
{
    Ref<SceneObject> zone = ThemeParts::Element("StickZone", controls);
    auto& zoneRect = ThemeParts::Rect(zone);
    // The zone is a share of its parent: on a canvas of 1000 by 800 it covers the lower left 300
    // by 600, and it follows when the window changes.
    zoneRect.SetAnchors({0, 0}, STICK_ZONE_MAX);
    zoneRect.SetOffsets({0, 0}, {0, 0});
    ThemeParts::Fill(*zone, Sprite{}, glm::vec4(0.0f)); // takes the press, shows nothing
    Ref<SceneObject> base = ThemeParts::Element("StickBase", zone);
    ThemeParts::Rect(base).SetSizeDelta({STICK_BASE, STICK_BASE});
    ThemeParts::Fill(*base, Theme::Circle(), {1, 1, 1, STICK_BASE_ALPHA}).SetRaycastTarget(false);
    Ref<SceneObject> knob = ThemeParts::Element("StickKnob", base);
    ThemeParts::Rect(knob).SetSizeDelta({STICK_KNOB, STICK_KNOB});
    ThemeParts::Fill(*knob, Theme::Circle(), {1, 1, 1, STICK_KNOB_ALPHA}).SetRaycastTarget(false);
    auto& stick = zone->AddComponent<Joystick>();
    stick.Setup(base, Ref<UiRect>(ThemeParts::Rect(knob)), STICK_RADIUS);
    hud.joystick = Ref<Joystick>(stick);
}

/// Driving: steering on the left, throttle and brake on the right, and the way out.
void BuildDirectionPad(Ref<SceneObject> pad)
{
    Ref<SceneObject> steer = ThemeParts::Strip("Steering", pad, false);
    // Room for two jump-sized buttons side by side and the gap between them; the pedals use the
    // same measure upright.
    Pin(steer, {0, 0}, {MARGIN, MARGIN}, {2 * JUMP_BUTTON + Theme::GAP, JUMP_BUTTON});
    auto& left = RoundButton<HoldDownButton>(steer, "Left", Icons::BACK, ButtonRole::Secondary,
                                             JUMP_BUTTON, JUMP_ICON_SIZE);
    auto& right = RoundButton<HoldDownButton>(steer, "Right", Icons::NEXT, ButtonRole::Secondary,
                                              JUMP_BUTTON, JUMP_ICON_SIZE);
    Ref<SceneObject> pedals = ThemeParts::Strip("Pedals", pad, true);
    Pin(pedals, {1, 0}, {-MARGIN, MARGIN}, {JUMP_BUTTON, 2 * JUMP_BUTTON + Theme::GAP});
    auto& forward = RoundButton<HoldDownButton>(pedals, "Forward", Icons::ARROW_UP,
                                                ButtonRole::Primary, JUMP_BUTTON, JUMP_ICON_SIZE);
    auto& back = RoundButton<HoldDownButton>(pedals, "Back", Icons::ARROW_DOWN,
                                             ButtonRole::Secondary, JUMP_BUTTON, JUMP_ICON_SIZE);
    Ref<SceneObject> leave = ThemeParts::Element("Leave", pad);
    // Stands just left of the pedals: past the margin, one button width and a gap.
    Pin(leave, {1, 0}, {-MARGIN - JUMP_BUTTON - Theme::GAP, MARGIN},
        {SWITCH_BUTTON, SWITCH_BUTTON});
    RoundButton<Button>(leave, "Get out", Icons::EXIT, ButtonRole::Danger, SWITCH_BUTTON, ICON_SIZE)
        .OnClick()
        .Subscribe([] {
            if (Player* p = Player::Instance()) {
                p->ExitDriving();
            }
        });
    auto& input = pad->AddComponent<UIDirectionInputProvider>();
    // The pairs go by position: forward before back, and right before left, although Left is
    // created first so that it stands on the left.
    input.veticalButton = {Ref<SceneObject>(forward.Owner()), Ref<SceneObject>(back.Owner())};
    input.horizontalButton = {Ref<SceneObject>(right.Owner()), Ref<SceneObject>(left.Owner())};
}

void BuildMoveButtons(HudView& hud, UIManager& manager, Ref<SceneObject> controls)
{
    Ref<SceneObject> jump = ThemeParts::Element("JumpArea", controls);
    Pin(jump, {1, 0}, {-MARGIN, MARGIN}, {JUMP_BUTTON, JUMP_BUTTON});
    hud.jump = Ref<HoldDownButton>(RoundButton<HoldDownButton>(
        jump, "Jump", Icons::ARROW_UP, ButtonRole::Primary, JUMP_BUTTON, JUMP_ICON_SIZE));
    manager.jumpButton = jump;

    Ref<SceneObject> fly = ThemeParts::Strip("FlyControls", controls, true);
    // The fly column is narrower than the jump button, so it is moved in by (12 - 9) / 2 = 1.5
    // steps. Both then have their centre 9 steps from the right edge. They occupy the same corner,
    // and the column starts hidden.
    Pin(fly, {1, 0}, {-MARGIN - (JUMP_BUTTON - FLY_BUTTON) / 2, MARGIN},
        {FLY_BUTTON, 2 * FLY_BUTTON + Theme::GAP});
    hud.flyUp = Ref<HoldDownButton>(RoundButton<HoldDownButton>(
        fly, "Up", Icons::ARROW_UP, ButtonRole::Primary, FLY_BUTTON, ICON_SIZE));
    hud.flyDown = Ref<HoldDownButton>(RoundButton<HoldDownButton>(
        fly, "Down", Icons::ARROW_DOWN, ButtonRole::Secondary, FLY_BUTTON, ICON_SIZE));
    fly->SetActive(false);
    manager.flyControlButtons = fly;

    // Above the taller of the jump button and the flying pair, so neither covers a switch.
    Ref<SceneObject> switches = ThemeParts::Strip("Switches", controls, true);
    constexpr int SWITCHES = 6;
    // SWITCHES must match the buttons added to the strip below: sprint, fly, mount, mount shop,
    // view and emotes. Six of 7 steps make 42 steps, plus five gaps.
    const float height = SWITCHES * SWITCH_BUTTON + (SWITCHES - 1) * Theme::GAP;
    const float below = std::max(JUMP_BUTTON, 2 * FLY_BUTTON + Theme::GAP);
    // The flying pair ends 3 + 18 steps and a gap above the bottom edge, and the switches begin at
    // 6 + 18 + 1 steps and a gap, which leaves four steps between them.
    Pin(switches, {1, 0},
        {-MARGIN - (JUMP_BUTTON - SWITCH_BUTTON) / 2, 2 * MARGIN + below + Theme::STEP},
        {SWITCH_BUTTON, height});
    hud.sprint = Ref<Toggle>(RoundToggle(switches, "Sprint", Icons::RUN));
    manager.flyToggle = Ref<Toggle>(RoundToggle(switches, "Fly", Icons::FLY));
    Toggle& mount = RoundToggle(switches, "Mount", Icons::MOUNT);
    manager.mountToggle = Ref<Toggle>(mount);
    // Beside the riding switch: the world's mount shop, which opens on the ground mounts.
    MountShopView::AttachGroundOpener(
        Ref<SceneObject>(RoundButton<Button>(switches, "Mount shop", Icons::CART, ButtonRole::Cost,
                                             SWITCH_BUTTON, ICON_SIZE)
                             .Owner()));
    hud.view = Ref<Button>(RoundButton<Button>(switches, "View", Icons::VIEW, ButtonRole::Secondary,
                                               SWITCH_BUTTON, ICON_SIZE));
    Button& emotes = RoundButton<Button>(switches, "Emotes", Emoji::GRIN, ButtonRole::Secondary,
                                         SWITCH_BUTTON, ICON_SIZE);
    // Only the opener is attached here; the picker itself is built later, in Build, among the
    // popups.
    GesturePickerView::AttachToggle(Ref<SceneObject>(emotes.Owner()));
}

void BuildMenu(HudView& hud, UIManager& manager, Ref<SceneObject> parent)
{
    Ref<SceneObject> menu = ThemeParts::Strip("Menu", parent, false);
    // Room for the like button too, which shows only in another player's world.
    constexpr int BUTTONS = 11;
    Pin(menu, {1, 1}, {-MARGIN, -MARGIN},
        {BUTTONS * MENU_BUTTON + (BUTTONS - 1) * Theme::GAP, MENU_BUTTON});
    // Aligned to the right, so that a hidden button leaves its free space at the left end and the
    // row stays against the corner.
    menu->GetComponent<HorizontalLayout>()->SetChildAlignment({1.0f, 0.5f});
    auto button = [&](const char* name, const char* icon, ButtonRole role) {
        return Ref<Button>(RoundButton<Button>(menu, name, icon, role, MENU_BUTTON, ICON_SIZE));
    };
    hud.blueprints = button("Blueprints", Icons::BUILDINGS, ButtonRole::Primary);
    hud.blueprints->OnClick().Subscribe(manager,
                                        [] { EventListener::OnEvent().Raise(OPEN_BUILD); });
    Ref<Button> gift = button("Online gift", Emoji::GIFT, ButtonRole::Secondary);
    Ref<SceneObject> countdown = ThemeParts::WorldText(gift->Owner(), "", Theme::TEXT_SMALL);
    // Taken out of the button's layout so that the anchors below decide where it goes.
    countdown->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    auto& countdownRect = *countdown->GetComponent<UiRect>();
    // Anchored to the middle of the button's lower edge with the pivot on its own upper edge, the
    // text hangs directly below the button. It is two buttons wide, so a longer time can reach
    // past the sides.
    countdownRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    countdownRect.SetPivot({0.5f, 1});
    countdownRect.SetSizeDelta({MENU_BUTTON * 2, Theme::TEXT_SMALL + Theme::STEP});
    countdown->GetComponent<UiText>()->SetAlignment({0.5f, 1});
    OnlineGiftView::AttachOpener(gift->Owner(), countdown);
    QuestView::AttachOpener(button("Quests", Emoji::SCROLL, ButtonRole::Secondary)->Owner());
    auto& like = menu->AddComponent<WorldLikeBtn>();
    // The handlers outlive this function, so they hold a reference that can be tested instead of
    // the local one.
    const Ref<WorldLikeBtn> likeRef(like);
    const Ref<Button> likeButton = button("Like", Icons::HEART, ButtonRole::Primary);
    likeButton->OnClick().Subscribe(like, [likeRef] {
        if (likeRef) {
            likeRef->SetLikeState(true);
        }
    });
    const Ref<Button> unlikeButton = button("Unlike", Icons::HEART, ButtonRole::Danger);
    unlikeButton->OnClick().Subscribe(like, [likeRef] {
        if (likeRef) {
            likeRef->SetLikeState(false);
        }
    });
    like.buttons = {Ref<SceneObject>(likeButton->Owner()), Ref<SceneObject>(unlikeButton->Owner())};
    const Ref<Button> comments = button("Comments", Icons::COMMENT, ButtonRole::Secondary);
    // The popup is read from the HUD at the click, not captured, because Build creates the popups
    // after this menu and the field is still empty here. The inventory, map, settings and help
    // buttons work the same way.
    comments->OnClick().Subscribe(manager, [ref = Ref<HudView>(hud)] {
        if (HudView* h = ref.Get(); h && h->comments) {
            h->comments->Open();
        }
    });
    const Ref<Button> info = button("World info", Icons::WORLD, ButtonRole::Secondary);
    info->OnClick().Subscribe(manager, [] {
        // The panel is found through its own instance, since Build keeps no reference to it in the
        // HUD.
        if (WorldInfoShow* panel = WorldInfoShow::Instance().Get()) {
            panel->Open();
        }
    });
    hud.inventory = button("Inventory", Icons::INVENTORY, ButtonRole::Secondary);
    hud.inventory->OnClick().Subscribe(manager, [ref = Ref<HudView>(hud)] {
        // This toggles, so the same button closes the panel again, and so does the E key, which
        // clicks this button.
        if (HudView* h = ref.Get(); h && h->inventoryPanel) {
            h->inventoryPanel->ToggleDisplay();
        }
    });
    hud.map = button("Map", Icons::MAP, ButtonRole::Secondary);
    hud.map->OnClick().Subscribe(manager, [ref = Ref<HudView>(hud)] {
        if (HudView* h = ref.Get(); h && h->miniMap) {
            h->miniMap->Show();
        }
    });
    hud.settings = button("Settings", Icons::SETTINGS, ButtonRole::Secondary);
    hud.settings->OnClick().Subscribe(manager, [ref = Ref<HudView>(hud)] {
        if (HudView* h = ref.Get(); h && h->settingPopup) {
            h->settingPopup->Open();
        }
    });
    hud.help = button("Help", Icons::HELP, ButtonRole::Secondary);
    hud.help->OnClick().Subscribe(manager, [ref = Ref<HudView>(hud)] {
        if (HudView* h = ref.Get(); h && h->helpPages) {
            h->helpPages->Open();
        }
    });
    hud.exit = button("Exit", Icons::EXIT, ButtonRole::Danger);
    hud.exit->OnClick().Subscribe(manager, [ref = Ref<UIManager>(manager)] {
        if (UIManager* m = ref.Get()) {
            m->ExitToMainMenu();
        }
    });
}

void BuildHotbar(HudView& hud, Ref<SceneObject> parent)
{
    Ref<SceneObject> bar = ThemeParts::Strip("Hotbar", parent, false);
    // Eight slots of 7 steps make 56 steps. The nine gaps are the seven between the slots and one
    // at each end.
    const float width = HOTBAR_SLOTS * HOTBAR_SLOT + (HOTBAR_SLOTS + 1) * Theme::GAP;
    Pin(bar, {0.5f, 0}, {0, MARGIN}, {width, HOTBAR_SLOT});
    // The hotbar's slots follow this first child, which marks the chosen slot.
    ThemeParts::Element("Selection", bar)->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    hud.hotbar = bar;
    // Without a toolbar at this moment the bar is still built and pinned but gets no slots here.
    if (Toolbar* toolbar = Toolbar::Instance()) {
        toolbar->AttachView(bar, [](Ref<SceneObject> container) {
            return InventoryView::HotbarSlot(container, HOTBAR_SLOT);
        });
    }
}

/// A white ring with soft edges, for the hold ring.
const Sprite& RingSprite()
{
    // Drawn on the first call and shared by later ones, so the pixel loop runs once.
    static const Sprite sprite = [] {
        Image image(RING_PIXELS, RING_PIXELS);
        // Pixels run from 0 to 127, so the centre is 63.5, between the two middle ones, and the
        // ring comes out symmetric.
        const float centre = (RING_PIXELS - 1) / 2.0f;
        for (int y = 0; y < RING_PIXELS; ++y) {
            for (int x = 0; x < RING_PIXELS; ++x) {
                // The distance from the centre as a share of the radius: 1 at the middle of each
                // side, and more than 1 in the corners, which end up transparent.
                const float r = glm::length(glm::vec2(x - centre, y - centre)) / centre;
                const float edge = std::abs(r - (1.0f - RING_WIDTH)) / RING_WIDTH;
                // Doubling before the clamp gives a solid band with soft sides. At r = 0.9 edge is
                // 0 and alpha 1; at 0.975 edge is 0.75 and alpha 0.5; at 0.8 and at 1.0 alpha is
                // 0. The band is solid from 0.85 to 0.95.
                const float alpha = std::clamp((1.0f - edge) * 2.0f, 0.0f, 1.0f);
                uint8_t* px = image.At(x, y);
                // Transparent pixels are white too, so that smoothing between neighbours does not
                // darken the soft edge.
                px[0] = px[1] = px[2] = 255;
                px[3] = static_cast<uint8_t>(alpha * 255.0f);
            }
        }
        return Sprite::Whole(Sprite::Lasting(image));
    }();
    return sprite;
}

void BuildHoldRing(HudView& hud, Ref<SceneObject> parent)
{
    Ref<SceneObject> ring = ThemeParts::Element("HoldRing", parent);
    auto& rect = ThemeParts::Rect(ring);
    // Anchored to the lower left corner so that ShowHoldRing can write canvas coordinates straight
    // into the anchored position.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({HOLD_RING, HOLD_RING});
    // The ring appears right under the pressing finger. If it took raycasts, it would cover the
    // touch zone there.
    ThemeParts::Fill(*ring, RingSprite(), HOLD_RING_COLOUR).SetRaycastTarget(false);
    Ref<SceneObject> fill = ThemeParts::Element("Fill", ring);
    // The inset is 1.2 steps. The ring's radius is 6 steps and its inner fade ends at 0.8 of that,
    // 4.8 steps, so the full disc just meets the ring.
    ThemeParts::Rect(fill).Stretch(HOLD_RING * RING_WIDTH);
    ThemeParts::Fill(*fill, Theme::Circle(), HOLD_FILL_COLOUR).SetRaycastTarget(false);
    ring->SetActive(false);
    hud.holdRing = ring;
    hud.holdFill = fill;
}

} // namespace

Ref<HudView> HudView::Build()
{
    Ref<SceneObject> root = Canvas::CreateScreen("HUD", HUD_SORT_ORDER);
    auto& hud = root->AddComponent<HudView>();
    auto& manager = root->AddComponent<UIManager>();
    hud.manager = Ref<UIManager>(manager);
    manager.canvasGroup = Ref<FadeGroup>(root->AddComponent<FadeGroup>());

    // Behind every control: what reaches it goes to the world.
    hud.touchZone = Stretched("TouchZone", root);
    // Invisible, but it gives raycasts something to hit. A press that finds this object in front
    // has met no control on its way.
    ThemeParts::Fill(*hud.touchZone, Sprite{}, glm::vec4(0.0f));
    // A popup over the middle of the world, or a tap that a control took, counts as an overlay.
    auto& reach = hud.touchZone->AddComponent<RectReachabilityTracker>();
    reach.rectTransform = Ref<UiRect>(ThemeParts::Rect(hud.touchZone));
    reach.OnReachabilityChange.Subscribe(manager, [ref = Ref<UIManager>(manager)](bool state) {
        if (UIManager* m = ref.Get()) {
            m->OnTouchZoneReachableStateChange(state);
        }
    });
    auto& nest = hud.touchZone->AddComponent<UISafeNest>();
    // The zone must not count as a control itself, or a press on the open world would be reported
    // as blocked.
    nest.ignoreTarget = hud.touchZone;
    nest.OnBlockedStateChange.Subscribe(manager, [ref = Ref<UIManager>(manager)](bool state) {
        if (UIManager* m = ref.Get()) {
            m->OnTouchZoneBlockedStateChange(state);
        }
    });

    // Over the world and under every control: the tint of water or lava around the camera.
    Ref<SceneObject> liquid = Stretched("LiquidOverlay", root);
    // The water tint is only a starting colour; ShowLiquidOverlay picks the colour in each frame
    // that the camera is inside a liquid.
    hud.liquidOverlay = Ref<UiImage>(ThemeParts::Fill(*liquid, Sprite{}, WATER_TINT));
    // The tint covers the whole window in front of the touch zone, so taking raycasts would cut
    // the world off from presses.
    hud.liquidOverlay->SetRaycastTarget(false);
    liquid->SetActive(false);

    Ref<SceneObject> main = Stretched("Main", root);
    manager.MainCanvas = main;
    Ref<SceneObject> world = Stretched("World", main);
    manager.worldUI = world;
    Ref<SceneObject> controls = Stretched("NormalControl", world);
    manager.normalControl = controls;
    BuildStick(hud, controls);
    BuildMoveButtons(hud, manager, controls);
    Ref<SceneObject> direction = Stretched("DirectionInput", world);
    BuildDirectionPad(direction);
    // The driving pad and the walking controls are separate layers, both handed to the manager;
    // the HUD starts with walking.
    direction->SetActive(false);
    manager.directionInputProvider = direction;
    BuildHotbar(hud, world);
    BuildMenu(hud, manager, world);
    BuildHoldRing(hud, world);
    BlueprintProgressTrackerView::Build(world);

    // Placed beside the World layer and not inside it, so that either can be switched without the
    // other.
    Ref<SceneObject> blueprint = Stretched("BlueprintUI", main);
    BlueprintUIView::Build(manager, blueprint);
    blueprint->SetActive(false);
    manager.blueprintUI = blueprint;

    // The popup registry loads the settings at its start; a world opened with none (straight
    // from the command line) loads them here.
    if (SettingPopup::SettingProps().empty()) {
        SettingPopup::LoadSetting();
    }
    // The popups' canvas has order 20 against the HUD's 10, so a popup lies over each control and
    // also over the touch zone, where the reachability tracker notices it.
    Ref<SceneObject> popups = Canvas::CreateScreen("HudPopups", POPUP_SORT_ORDER);
    hud.settingPopup = SettingPopup::Build(popups);
    hud.inventoryPanel = InventoryView::Build(popups);
    hud.fallingSupport = FallingSupportView::Build(popups);
    hud.miniMap = MiniMapView::Build(popups);
    // Full-window popups hide the world behind them, which then costs nothing to draw.
    auto& overlay = popups->AddComponent<GlobalCameraOverlayUI>();
    overlay.Register(MiniMapController::POPUP_NAME, Ref<SceneObject>(hud.miniMap->Owner()));
    // Help does not share the popups' canvas: it takes its place in the order from
    // OverlayOrder::HELP.
    hud.helpPages = HowToPlayView::Build(Canvas::CreateScreen("HelpPages", OverlayOrder::HELP));
    RefillPopupView::Build(popups);
    GesturePickerView::Build(popups);
    BlueprintRewardPopupView::Build(popups);
    WorldInfoView::Build(popups);
    hud.comments = CommentView::Build(popups);
    WorldSettingsView::Build(popups);
    // The capture view below looks up the parts it hides by name among the children of World, so
    // they must have been built under these names by then.
    PermissionView::Build(world, popups);
    // Walking and looking stay on while the world is photographed; the rest of the HUD hides.
    WorldCaptureView::Build(popups, {Ref<SceneObject>(world->FindChild("Menu")),
                                     Ref<SceneObject>(world->FindChild("Hotbar")),
                                     Ref<SceneObject>(world->FindChild("Role"))});
    TutorialView::Build(world);
    return Ref<HudView>(hud);
}

// Up gives 1 and down gives -1; both together cancel out to 0, the same as neither. A button that
// is missing counts as not held.
float HudView::FlyDirection() const
{
    const bool up = flyUp && flyUp->IsHeld();
    const bool down = flyDown && flyDown->IsHeld();
    return up == down ? 0.0f : (up ? 1.0f : -1.0f);
}

// Keys come before the check for a player, so the menu keys work without one. Linking comes before
// the rest, so a new player already has its joystick and touch filter when its state is first
// shown.
void HudView::OnFrame()
{
    ReadKeys();
    Player* player = Player::Instance();
    if (!player) {
        return;
    }
    // Compared by address, so a player that replaces the earlier one is linked in its first frame
    // here, and an unchanged one is left alone.
    if (player != linkedPlayer.Get()) {
        Link(*player);
    }
    UIManager* m = manager.Get();
    if (!m) {
        return;
    }
    m->SwitchMovementMode(player->InFlyingMode());
    ShowHoldRing(*player);
    ShowLiquidOverlay(*player);
    // The player's own keys flip its switches too; the HUD shows what it has.
    ShowSwitch(m->flyToggle, player->IsFlying());
    ShowSwitch(sprint, player->IsSprinting());
    // Whatever was tapped, the switch shows what the player really has: if no mount results, it
    // goes back to off in the next frame.
    ShowSwitch(m->mountToggle, player->CurrentMount() != nullptr);
    // The up and down buttons fly every frame while held.
    if (const float direction = FlyDirection(); direction != 0.0f) {
        player->Fly(direction * Player::FLY_SPEED);
    }
}

void HudView::ShowHoldRing(const Player& player)
{
    SceneObject* ring = holdRing.Get();
    if (!ring) {
        return;
    }
    const float progress = player.BreakProgress();
    // A negative progress means that nothing is being broken, so a plain hold shows no ring.
    const bool shown = player.IsHolding() && progress >= 0.0f;
    if (ring->ActiveSelf() != shown) {
        ring->SetActive(shown);
    }
    if (!shown) {
        return;
    }
    const Canvas* canvas = Owner().GetComponent<Canvas>();
    const glm::vec2 at = canvas ? canvas->ScreenToCanvas(player.HoldingPosition()) : glm::vec2(0);
    // The position is set anew each frame, so the ring follows the finger. Without a canvas it
    // would sit in the lower left corner.
    ThemeParts::Rect(holdRing).SetAnchoredPosition(at);
    // The disc grows with the progress: at 0.5 it has half its full diameter, and at 1 it meets
    // the ring.
    holdFill->GetTransform().SetLocalScale(glm::vec3(progress, progress, 1.0f));
}

void HudView::ShowLiquidOverlay(const Player& player)
{
    UiImage* overlay = liquidOverlay.Get();
    const CameraSystem* cameras = player.cameraSystem.Get();
    const Camera* camera = cameras ? cameras->CurrentCam() : nullptr;
    // Without a camera the tint stays as it was, since nothing can be said about where the eye is.
    if (!overlay || !camera) {
        return;
    }
    const glm::vec3 eye = camera->GetTransform().Position();
    // Rounding down before the conversion matters below zero: an eye at -0.3 is in block -1, while
    // a bare conversion would cut it to 0 and read the neighbour.
    const BlockType* type =
        World::Instance() ? World::GetBlockType(glm::ivec3(glm::floor(eye))) : nullptr;
    const bool inside = type && type->IsLiquid();
    if (overlay->Owner().ActiveSelf() != inside) {
        overlay->Owner().SetActive(inside);
    }
    if (inside) {
        // Tests the lava bit alone, so a material that combines lava with other bits is still
        // tinted as lava. Other liquids get the water tint.
        overlay->SetColour((MaterialBits(type->materialType) & MaterialBits(MaterialType::Lava)) !=
                                   0
                               ? LAVA_TINT
                               : WATER_TINT);
    }
}

void HudView::ShowSwitch(const Ref<Toggle>& toggle, bool on)
{
    Toggle* t = toggle.Get();
    if (!t) {
        return;
    }
    // Set without raising the change event. This runs every frame, and an event would send the
    // player's own state back to it as a command, such as SetFlying or ToggleMouting.
    t->SetIsOn(on, false);
    // The colour normally follows from that event, so here it has to be set by hand.
    if (auto* look = t->Owner().GetComponent<ThemedButton>()) {
        look->SetColour(Theme::Role(on ? ButtonRole::Primary : ButtonRole::Secondary));
    }
}

void HudView::Link(Player& player)
{
    linkedPlayer = Ref<Player>(player);
    // The stick belongs to the HUD and is lent to the player, while the fall rescue gets the
    // player's moving module; each side needs the other to exist first.
    player.joystick = joystick;
    if (FallingSupport* support = fallingSupport.Get()) {
        support->movingModule = player.movingModule;
    }
    if (TouchZone* zone = player.touchZone.Get()) {
        // Only presses that reach the HUD's touch zone, behind every control, go to the world.
        // The stick's zone takes only fingers: a mouse's press there is a tap in the world.
        zone->acceptsPress = [ref = touchZone, stick = joystick](glm::vec2 position) {
            // The first hit is the frontmost one. No hit at all also counts as the open world; a
            // button or a popup in front turns the press away.
            const std::vector<UiHit> hits = UiEvents::Raycast(position);
            if (hits.empty() || hits.front().object == ref) {
                return true;
            }
            // A touch count of zero is what tells a mouse from a finger here: the same spot in the
            // stick's zone is refused while a finger is down.
            const Joystick* s = stick.Get();
            return s && hits.front().object.Get() == &s->Owner() && Input::TouchCount() == 0;
        };
    }
    // Wraps an action so that it looks up the player when the button is used. With no player at
    // that moment nothing happens.
    auto withPlayer = [](auto action) {
        return [action] {
            if (Player* p = Player::Instance()) {
                action(*p);
            }
        };
    };
    if (UIManager* m = manager.Get()) {
        m->flyToggle->OnValueChanged().Subscribe(*this, [](bool on) {
            if (Player* p = Player::Instance()) {
                p->SetFlying(on);
            }
        });
        m->mountToggle->OnValueChanged().Subscribe(*this, [](bool on) {
            if (Player* p = Player::Instance()) {
                p->ToggleMouting(on);
            }
        });
    }
    sprint->OnValueChanged().Subscribe(*this, [](bool on) {
        if (Player* p = Player::Instance()) {
            p->SetSprinting(on);
        }
    });
    view->OnClick().Subscribe(*this, withPlayer([](Player& p) {
        if (CameraSystem* cameras = p.cameraSystem.Get()) {
            cameras->SwitchPOV();
        }
    }));
    // Bound to the press and not to a click, so the jump starts when the finger lands, without
    // waiting for it to lift.
    jump->OnPress().Subscribe(*this, withPlayer([](Player& p) {
        if (NeoMovingModule* module = p.movingModule.Get()) {
            module->PerformJump();
        }
    }));
}

void HudView::TakeFirstTooltip()
{
    const TooltipController* tooltips = TooltipController::Instance().Get();
    if (!tooltips || tooltips->items.empty()) {
        return;
    }
    // Only the first item is considered. If it is hidden, nothing is clicked and the items after
    // it are not tried.
    if (TooltipItem* first = tooltips->items.front().Get();
        first && first->Owner().ActiveInHierarchy()) {
        first->OnClick();
    }
}

void HudView::ReadKeys()
{
    // Game queries answer nothing while a text field has focus, so typing never steers. The
    // player reads its own keys (moving, jumping, flying, sprinting and the view).
    auto click = [](const Ref<Button>& button) {
        // A key does no more than a tap could: a button hidden by itself or by a parent is not
        // clicked. Going through the button also runs the same handlers as a tap.
        if (Button* b = button.Get(); b && b->Owner().ActiveInHierarchy()) {
            b->Click();
        }
    };
    UIManager* m = manager.Get();
    if (Input::GetKeyDown(Key::H) && m && m->mountToggle) {
        // Unlike ShowSwitch, this lets the change event go out, and the event is what makes the
        // player mount or dismount.
        m->mountToggle->SetIsOn(!m->mountToggle->IsOn());
    }
    if (Input::GetKeyDown(Key::E)) {
        click(inventory);
    }
    if (Input::GetKeyDown(Key::M)) {
        click(map);
    }
    if (Input::GetKeyDown(Key::Enter)) {
        TakeFirstTooltip();
    }
}

} // namespace palomir
