/*
 * Multiplies a small y turn onto the right of the local rotation: at speed 20, a 0.05 s frame adds
 * 1 degree.
 */
#include "foundation/scene/Rotate.h"

#include "platform/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace palomir {

void Rotate::OnFrame()
{
    const float degrees = speed * Clock::DeltaTime();
    Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() *
                               glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

} // namespace palomir
