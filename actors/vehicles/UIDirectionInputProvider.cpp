/*
 * Turns held screen buttons and the keyboard axes into the driver's wish. Pointer events set flags
 * at any time, and each frame rebuilds the direction from those flags, so a value set from outside
 * lasts only until the next frame.
 */
#include "actors/vehicles/UIDirectionInputProvider.h"

#include "platform/Input.h"
#include "platform/ui/PointerEvents.h"

namespace palomir {

void UIDirectionInputProvider::AddButtonListeners(SceneObject& button,
                                                  std::function<void()> onPointerDown,
                                                  std::function<void()> onPointerUp)
{
    auto* events = button.GetComponent<PointerEvents>();
    if (!events) {
        events = &button.AddComponent<PointerEvents>();
    }
    // Each call subscribes once more, so calling this twice for one button runs the actions twice
    // per press.
    events->OnDown().Subscribe(*events,
                               [down = std::move(onPointerDown)](const PointerEvent&) { down(); });
    events->OnUp().Subscribe(*events, [up = std::move(onPointerUp)](const PointerEvent&) { up(); });
}

void UIDirectionInputProvider::OnStart()
{
    // The flags must be sized before a listener can write to its index; buttons added to the lists
    // later get neither flag nor listener.
    verticalHeld.assign(veticalButton.size(), false);
    horizontalHeld.assign(horizontalButton.size(), false);
    const auto listen = [this](std::vector<Ref<SceneObject>>& buttons, bool vertical) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (SceneObject* button = buttons[i].Get()) {
                // The button can outlive the pad, so the listener looks the pad up on each event
                // and does nothing once it is gone.
                const Ref<UIDirectionInputProvider> self(*this);
                const auto set = [self, vertical, i](bool on) {
                    if (UIDirectionInputProvider* pad = self.Get()) {
                        (vertical ? pad->verticalHeld : pad->horizontalHeld)[i] = on;
                    }
                };
                AddButtonListeners(*button, [set] { set(true); }, [set] { set(false); });
            }
        }
    };
    listen(veticalButton, true);
    listen(horizontalButton, false);
}

float UIDirectionInputProvider::Axis(const std::vector<bool>& held)
{
    if (held.empty()) {
        return 0.0f;
    }
    const float positive = held[0] ? 1.0f : 0.0f;
    // A list with a single button has no negative side; with both held the result is 1 - 1 = 0.
    const float negative = held.size() > 1 && held[1] ? 1.0f : 0.0f;
    return positive - negative;
}

void UIDirectionInputProvider::OnFrame()
{
    direction = {Axis(horizontalHeld) + Input::GetAxis("Horizontal"),
                 Axis(verticalHeld) + Input::GetAxis("Vertical")};
}

} // namespace palomir
