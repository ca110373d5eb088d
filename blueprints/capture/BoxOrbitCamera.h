// The camera that orbits a selected box on the capture and area editor screens.
#pragma once

#include <glm/glm.hpp>

#include "platform/Scene.h"

namespace palomir {

class Camera;

/// Turns a camera about a box's centre by drags, zooms it by pinches and keeps it at the same
/// offset when the box moves. The camera glides to its target over `GLIDE_SECONDS` of real
/// time, facing the centre on every step. Sits on the camera's own object. Main thread only.
class BoxOrbitCamera : public Component {
public:
    static constexpr float START_FIELD_OF_VIEW = 55.0f;
    static constexpr float MIN_FIELD_OF_VIEW = 10.0f;
    static constexpr float MAX_FIELD_OF_VIEW = 60.0f;
    static constexpr float PINCH_DEGREES = 0.1f;
    static constexpr float GLIDE_SECONDS = 0.2f;
    static constexpr float FOLLOW_SECONDS = 0.1f;
    static constexpr float ZOOM_SECONDS = 0.1f;

    /// The camera of the blueprint screens, made on first use under the scene's root with an
    /// order above the world's cameras; inactive until a screen switches to it.
    static Ref<BoxOrbitCamera> Find();
    /// Turns the HUD to the blueprint camera mode and this camera on; answers the camera.
    static Ref<BoxOrbitCamera> SwitchTo();
    /// Turns the HUD back to the player's cameras and `orbit` off, when it still lives.
    static void SwitchBack(const Ref<BoxOrbitCamera>& orbit);

    /// Looks at `center` from `cameraPosition`, with the starting field of view.
    void Begin(glm::vec3 center, glm::vec3 cameraPosition);
    /// Turns about the vertical axis by dx and about the camera's right axis by -dy, each
    /// `sensitivity` degrees a unit.
    void OnDelta(glm::vec2 delta) { Orbit(delta, false); }
    void OnPinch(float delta);
    /// The box moved: keep the camera's offset from the new centre.
    void Follow(glm::vec3 center);

    /// The camera's heading in degrees, 0 to 360: steps on screen turn by it.
    float Yaw() const;
    glm::vec3 Center() const { return center; }
    glm::vec3 Target() const { return currentCamPos; }
    float FieldOfView() const { return fov; }

    float sensitivity = 0.1f;

protected:
    void OnCreate() override;

private:
    void Orbit(glm::vec2 delta, bool noTurn);

    Ref<Camera> camera;
    glm::vec3 center{0.0f};
    glm::vec3 currentCamPos{0.0f};
    glm::vec3 vectorToCam{0.0f};
    float fov = START_FIELD_OF_VIEW;
};

} // namespace palomir
