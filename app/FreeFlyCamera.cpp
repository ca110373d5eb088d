/*
 * Turns the owning object while a mouse button is dragged, then moves it along the axes it now
 * faces, so a turn counts in the same frame. The first frame of a drag only records the mouse,
 * which avoids a jump from an old position.
 */
#include "app/FreeFlyCamera.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/Input.h"
#include "platform/Time.h"

namespace palomir {

namespace {

constexpr float MAX_PITCH = 89.0f;
constexpr float FULL_TURN = 360.0f;
constexpr float HALF_TURN = 180.0f;

} // namespace

void FreeFlyCamera::OnFrame()
{
    Transform& t = Owner().GetTransform();
    const bool drag =
        Input::GetMouseButton(MouseButton::Right) || Input::GetMouseButton(MouseButton::Left);
    const glm::vec2 mouse = Input::MousePosition();
    if (drag && dragging) {
        const glm::vec2 delta = mouse - lastMouse;
        glm::vec3 angles = t.EulerAngles();
        // An angle of 350 is read as -10; without this the clamp would throw it to 89.
        float pitch = angles.x > HALF_TURN ? angles.x - FULL_TURN : angles.x;
        pitch = glm::clamp(pitch + delta.y * lookSensitivity, -MAX_PITCH, MAX_PITCH);
        t.SetEulerAngles({pitch, angles.y + delta.x * lookSensitivity, 0.0f});
    }
    dragging = drag;
    lastMouse = mouse;

    glm::vec3 move{0.0f};
    move += t.Forward() *
            (static_cast<float>(Input::GetKey(Key::W)) - static_cast<float>(Input::GetKey(Key::S)));
    move += t.Right() *
            (static_cast<float>(Input::GetKey(Key::D)) - static_cast<float>(Input::GetKey(Key::A)));
    move.y += static_cast<float>(Input::GetKey(Key::Space)) -
              static_cast<float>(Input::GetKey(Key::LeftShift));
    // Normalizing a zero vector would give NaN, hence the test. Diagonal flight is no faster than
    // straight.
    if (glm::dot(move, move) > 0.0f) {
        const bool fast = Input::GetKey(Key::LeftControl);
        t.SetPosition(t.Position() + glm::normalize(move) * speed * (fast ? fastFactor : 1.0f) *
                                         Clock::UnscaledDeltaTime());
    }
}

} // namespace palomir
