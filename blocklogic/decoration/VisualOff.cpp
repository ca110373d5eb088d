/*
 * Reads the current camera on each physics step and switches the container by the angle it is seen
 * at. With no camera the container keeps its last state.
 */
#include "blocklogic/decoration/VisualOff.h"

#include "actors/camera/CameraSystem.h"
#include "platform/Render.h"

#include <glm/geometric.hpp>

namespace palomir {

namespace {

constexpr float SAME_PLACE = 0.00001f;

} // namespace

void VisualOff::OnPhysicsStep()
{
    const CameraSystem* system = CameraSystem::Instance();
    const Camera* camera = system ? system->CurrentCam() : nullptr;
    if (camera) {
        Check(camera->Owner().GetTransform().Position());
    }
}

void VisualOff::Check(glm::vec3 cameraPosition)
{
    const Transform& transform = Owner().GetTransform();
    const glm::vec3 toObject = transform.Position() - cameraPosition;
    const float distance = glm::length(toObject);
    // Avoids dividing by zero; the zero vector makes the dot product 0, which hides the container
    // for a positive `minDot`.
    const glm::vec3 view = distance > SAME_PLACE ? toObject / distance : glm::vec3(0.0f);
    currentDot = glm::dot(transform.Forward(), view);
    if (SceneObject* shown = container.Get()) {
        const bool visible = currentDot >= minDot;
        // Touches the object only when its state changes.
        if (shown->ActiveSelf() != visible) {
            shown->SetActive(visible);
        }
    }
}

} // namespace palomir
