/*
 * Builds the placement screen's controls in code and wires them to the BlueprintUI component it
 * adds to the given element. Handlers hold a Ref and look the screen up at each event, so one that
 * fires after the screen is gone does nothing. BuildActions also fills in the component's
 * references to its buttons, price text and switch, which BlueprintUI later reads and updates. The
 * drag area is made first, ahead of the controls that share its space.
 */
#include "blueprints/placement/BlueprintUIView.h"

#include "actors/camera/CameraSystem.h"
#include "blueprints/capture/BoxOrbitCamera.h"
#include "blueprints/placement/BlueprintUI.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "ui/hud/UIManager.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"
#include "ui/theme/ThemedButton.h"

#include <functional>

namespace palomir {

namespace {

constexpr float MARGIN = 3 * Theme::STEP;
constexpr float PAD_BUTTON = Theme::BUTTON_HEIGHT;
constexpr float INSTANT_BUTTON_WIDTH = 32 * Theme::STEP;
// Brings the wheel to the scale of a pinch: a scroll of -2 reaches OnPinch as -80.
constexpr float PINCH_PER_NOTCH = 40.0f;

/// Places `o` at a corner (`anchor`, also its pivot) of its parent, `offset` inwards.
void Pin(const Ref<SceneObject>& o, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size)
{
    // With both anchors on one point, the size delta is the element's real size. The offset is
    // signed along the axes, so the caller picks the signs that lead inwards: the lower right
    // corner {1, 0} takes {-MARGIN, MARGIN}.
    auto& rect = ThemeParts::Rect(o);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
}

/// A square icon button that calls the screen.
Ref<SceneObject> PadButton(Ref<SceneObject> parent, const char* name, const char* icon,
                           ButtonRole role, Ref<BlueprintUI> ui,
                           const std::function<void(BlueprintUI&)>& action)
{
    // The lambda keeps its own copies of the reference and the action, so callers may pass
    // temporaries.
    Ref<SceneObject> o = ThemeParts::IconButton(parent, icon, role, [ui, action] {
        if (BlueprintUI* screen = ui.Get()) {
            action(*screen);
        }
    });
    o->SetName(name);
    return o;
}

/// Pointer drags anywhere but on a button orbit the camera; the wheel zooms.
void BuildDragArea(Ref<SceneObject> screen, Ref<BlueprintUI> ui)
{
    Ref<SceneObject> area = ThemeParts::Element("OrbitArea", screen);
    ThemeParts::Rect(area).Stretch();
    // Fully transparent, so the world and the ghost stay visible through the area.
    ThemeParts::Fill(*area, Sprite{}, glm::vec4(0.0f));
    auto& events = area->AddComponent<PointerEvents>();
    // The subscription is bound to the area's own event component and ends with it.
    events.OnDrag().Subscribe(events, [ui](const PointerEvent& e) {
        if (BlueprintUI* screen = ui.Get()) {
            // The vertical part changes sign on its way to the camera: a drag of (5, 3) arrives as
            // (5, -3).
            screen->OnDelta(e.delta.x, -e.delta.y);
        }
    });
    events.OnScroll().Subscribe(events, [ui](const PointerEvent& e) {
        if (BlueprintUI* screen = ui.Get()) {
            screen->OnPinch(e.scroll.y * PINCH_PER_NOTCH);
        }
    });
}

// The buttons send plain unit steps. BlueprintUI::Move turns them by the camera's yaw at the
// moment of the press, so the pad needs no knowledge of the view.
void BuildMovePad(Ref<SceneObject> screen, Ref<BlueprintUI> ui)
{
    // Forward and back, left and right as seen from the camera; up and down beside them.
    Ref<SceneObject> pad = ThemeParts::Strip("MovePad", screen, false);
    // Five columns with four gaps: left, forward over back, right, up over down, turn. The two
    // stacked pairs set the height of two buttons and one gap. Another column needs a wider pad.
    Pin(pad, {0, 0}, {MARGIN, MARGIN},
        {5 * PAD_BUTTON + 4 * Theme::GAP, 2 * PAD_BUTTON + Theme::GAP});
    PadButton(pad, "MoveLeft", Icons::ARROW_LEFT, ButtonRole::Secondary, ui,
              [](BlueprintUI& s) { s.MoveX(-1); });
    Ref<SceneObject> middle = ThemeParts::Strip("ForwardBack", pad, true);
    PadButton(middle, "MoveForward", Icons::ARROW_UP, ButtonRole::Secondary, ui,
              [](BlueprintUI& s) { s.MoveZ(1); });
    PadButton(middle, "MoveBack", Icons::ARROW_DOWN, ButtonRole::Secondary, ui,
              [](BlueprintUI& s) { s.MoveZ(-1); });
    PadButton(pad, "MoveRight", Icons::ARROW_RIGHT, ButtonRole::Secondary, ui,
              [](BlueprintUI& s) { s.MoveX(1); });
    Ref<SceneObject> height = ThemeParts::Strip("UpDown", pad, true);
    PadButton(height, "MoveUp", Icons::RAISE, ButtonRole::Secondary, ui,
              [](BlueprintUI& s) { s.MoveY(1); });
    PadButton(height, "MoveDown", Icons::LOWER, ButtonRole::Secondary, ui,
              [](BlueprintUI& s) { s.MoveY(-1); });
    PadButton(pad, "Rotate", Icons::ROTATE, ButtonRole::Secondary, ui,
              [](BlueprintUI& s) { s.Rotate(); });
}

// Takes the component itself, not only a Ref, because it writes the component's public fields.
void BuildActions(Ref<SceneObject> screen, BlueprintUI& ui)
{
    const Ref<BlueprintUI> ref(ui);
    Ref<SceneObject> actions = ThemeParts::Strip("Actions", screen, true);
    auto& layout = *actions->GetComponent<VerticalLayout>();
    // Aligns the rows to the lower right, the corner the strip is pinned to.
    layout.SetChildAlignment({1.0f, 0.0f});
    // The height leaves room for three rows and the two gaps between them: switch, instant build,
    // place.
    Pin(actions, {1, 0}, {-MARGIN, MARGIN},
        {34 * Theme::STEP, 3 * Theme::BUTTON_HEIGHT + 2 * Theme::GAP});

    // Whether the player is taken to the building afterwards.
    Ref<SceneObject> teleportRow = ThemeParts::Strip("TeleportRow", actions, false);
    ThemeParts::WorldText(teleportRow, "Go there after", Theme::TEXT_SMALL);
    // Starts on only until InitVisualizer sets it from the saved choice.
    Ref<SceneObject> toggle = ThemeParts::Switch(teleportRow, true);
    toggle->SetName("Teleport");
    ui.teleportToggle = Ref<Toggle>(toggle->GetComponent<Toggle>());

    Ref<SceneObject> instant =
        ThemeParts::ThickButton(actions, {"Build now", ButtonRole::Cost,
                                          [ref] {
                                              if (BlueprintUI* s = ref.Get()) {
                                                  s->InstantBuild();
                                              }
                                          },
                                          ""});
    // The button is kept as a Selectable, which is enough for switching it on and off.
    ui.instantlyPlaceButton = Ref<Selectable>(instant->GetComponent<Button>());
    // Room for the label, the price and the coin.
    instant->GetComponent<ThemedButton>()->SetWidth(INSTANT_BUTTON_WIDTH);
    // The price and the coin go inside the button's face. Without a child of that name the price
    // reference stays empty, and BlueprintUI then skips the text and its colour.
    if (SceneObject* face = instant->FindChild("Face")) {
        // The zero stands until InitVisualizer writes the real price.
        Ref<SceneObject> price =
            ThemeParts::Text(Ref<SceneObject>(*face), "0", Theme::TEXT_BUTTON, Theme::OnColour());
        price->SetName("Price");
        // A long price must stay on one line beside the label and the coin.
        price->GetComponent<UiText>()->SetWrap(false);
        ThemeParts::Text(Ref<SceneObject>(*face), Emoji::COIN, Theme::TEXT_BUTTON,
                         Theme::OnColour())
            ->GetComponent<UiText>()
            ->SetWrap(false);
        ui.instantlyPlacePrice = Ref<UiText>(price->GetComponent<UiText>());
    }
    Ref<SceneObject> place = ThemeParts::ThickButton(actions, {"Place", ButtonRole::Primary,
                                                               [ref] {
                                                                   if (BlueprintUI* s = ref.Get()) {
                                                                       s->Place();
                                                                   }
                                                               },
                                                               Icons::BUILD});
    // SetCanPlace enables and disables the button through this reference.
    ui.placeButton = Ref<Selectable>(place->GetComponent<Button>());
}

void BuildTop(Ref<SceneObject> screen, Ref<BlueprintUI> ui)
{
    // Closing goes straight to CancelViewMode, so nothing is placed, paid for or saved.
    Ref<SceneObject> close = PadButton(screen, "Close", Icons::CLOSE, ButtonRole::Danger, ui,
                                       [](BlueprintUI& s) { s.CancelViewMode(); });
    Pin(close, {1, 1}, {-MARGIN, -MARGIN}, {PAD_BUTTON, PAD_BUTTON});
    Ref<SceneObject> hint = ThemeParts::WorldText(
        screen, "Drag to look around. Move and turn the building, then place it.",
        Theme::TEXT_BODY);
    // Anchored at the middle of the top edge, so only the downward offset matters, one step more
    // than the close button's.
    Pin(hint, {0.5f, 1}, {0, -MARGIN - Theme::STEP}, {80 * Theme::STEP, 5 * Theme::STEP});
    hint->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
}

} // namespace

Ref<BlueprintUI> BlueprintUIView::Build(UIManager& manager, Ref<SceneObject> screen)
{
    auto& ui = screen->AddComponent<BlueprintUI>();
    const Ref<BlueprintUI> ref(ui);
    // The blueprint screens share one orbiting camera; the world's cameras rest meanwhile.
    BoxOrbitCamera::Find();
    // Filled only while the list is empty, so a second build adds no duplicate and cameras
    // registered earlier are kept.
    if (CameraSystem* cameras = CameraSystem::Instance(); cameras && manager.worldCams.empty()) {
        manager.worldCams.push_back(Ref<SceneObject>(cameras->Owner()));
    }
    BuildDragArea(screen, ref);
    BuildTop(screen, ref);
    BuildMovePad(screen, ref);
    BuildActions(screen, ui);
    return ref;
}

} // namespace palomir
