/*
 * Builds the two controls that feed a box screen: a full-screen surface that sends drags and
 * pinches to the orbit camera, and a pad that hands unit steps to the caller's `move`. Neither
 * keeps any selection state.
 */
#include "blueprints/capture/SelectionControls.h"

#include "blueprints/capture/BoxOrbitCamera.h"
#include "platform/Ui.h"
#include "ui/pointer/DragComponent.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float PAD_WIDTH = 42 * Theme::STEP;
constexpr float MARGIN = 2 * Theme::STEP;

} // namespace

void SelectionControls::OrbitSurface(Ref<SceneObject> screen,
                                     const std::function<BoxOrbitCamera*()>& orbit)
{
    Ref<SceneObject> surface = ThemeParts::Element("DragSurface", screen);
    surface->GetComponent<UiRect>()->Stretch();
    ThemeParts::Fill(*surface, Sprite{}, glm::vec4(0.0f));
    auto& drag = surface->AddComponent<DragComponent>();
    // The handler keeps its own copy of `orbit` and asks it on each event, so the camera may be
    // made or replaced after the surface is built. While it answers null, the input is dropped.
    drag.onDelta.Subscribe(drag, [orbit](glm::vec2 d) {
        if (BoxOrbitCamera* o = orbit()) {
            o->OnDelta(d);
        }
    });
    drag.onPinch.Subscribe(drag, [orbit](float d) {
        if (BoxOrbitCamera* o = orbit()) {
            o->OnPinch(d);
        }
    });
}

void SelectionControls::MovePad(Ref<SceneObject> screen, std::function<void(glm::ivec3)> move)
{
    struct Axis {
        const char* what;
        glm::ivec3 step;
    };
    // Steps are in screen terms, not yet turned by the camera's yaw; that is left to the receiver
    // of `move`.
    const Axis axes[] = {{"Sideways", {1, 0, 0}}, {"Up and down", {0, 1, 0}}, {"Ahead", {0, 0, 1}}};
    Panel(screen, "Move", {0.0f, 0.0f}, {MARGIN, MARGIN}, {PAD_WIDTH, 0.0f}, [&](Column& body) {
        for (const Axis& axis : axes) {
            body.Row([&](Row& row) {
                row.Label(axis.what);
                row.Spring();
                // Each button copies its step, because `axes` ends with this function. Minus on
                // "Ahead" enters (0, 0, -1).
                row.IconButton(Icons::MINUS, ButtonRole::Secondary,
                               [move, step = -axis.step] { move(step); });
                row.IconButton(Icons::PLUS, ButtonRole::Secondary,
                               [move, step = axis.step] { move(step); });
            });
        }
    });
}

} // namespace palomir
