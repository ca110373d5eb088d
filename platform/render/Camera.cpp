/*
 * Enters enabled cameras in RenderRegistry and converts between world space and the pixels a
 * camera draws into. Both point conversions build on PixelSize and Aspect, which are worked out
 * afresh at each call, so a change of target or window size takes effect at once.
 */
#include "platform/render/Camera.h"

#include "platform/Window.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace palomir {

Camera* Camera::Main()
{
    Camera* fallback = nullptr;
    for (Camera* camera : RenderRegistry::Cameras()) {
        if (!camera->IsActiveAndEnabled()) {
            continue;
        }
        if (camera->Owner().Tag() == "MainCamera") {
            return camera;
        }
        // A tagged camera later in the registry still wins, even one with a target, so the
        // fallback is only remembered here.
        if (!fallback && !camera->target) {
            fallback = camera;
        }
    }
    return fallback;
}

Camera::~Camera()
{
    RenderRegistry::Remove(*this);
}

void Camera::OnEnable()
{
    RenderRegistry::Add(*this);
}

void Camera::OnDisable()
{
    RenderRegistry::Remove(*this);
}

glm::ivec2 Camera::PixelSize() const
{
    if (target) {
        return {target->Width(), target->Height()};
    }
    // A window of size zero counts as 1 by 1, which keeps Aspect from dividing by zero.
    return glm::max(Window::DrawableSize(), glm::ivec2(1));
}

float Camera::Aspect() const
{
    const glm::vec2 size(PixelSize());
    return size.x / size.y;
}

glm::mat4 Camera::Projection() const
{
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
}

glm::mat4 Camera::ViewRotation() const
{
    return glm::mat4_cast(glm::conjugate(GetTransform().Rotation()));
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const
{
    const glm::vec3 relative = world - GetTransform().Position();
    const glm::vec4 view = ViewRotation() * glm::vec4(relative, 1.0f);
    const glm::vec4 clip = Projection() * view;
    const glm::vec2 size(PixelSize());
    // Keeps the division finite for a point in the camera's own plane, where w is zero.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc * 0.5f + 0.5f) * size, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const
{
    const glm::vec2 size(PixelSize());
    const glm::vec2 ndc = screen / size * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // At z = 1 the view's half height is tanHalf, so scaling by nearPlane lands on the near plane.
    // The middle of an 800 by 600 target, (400, 300), gives (0, 0, 1).
    const glm::vec3 local(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    // From the near plane, as nothing nearer is drawn.
    return Ray{t.Position() + t.Rotation() * (local * nearPlane),
               glm::normalize(t.Rotation() * local)};
}

} // namespace palomir
