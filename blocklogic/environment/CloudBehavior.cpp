#include "blocklogic/environment/CloudBehavior.h"

#include "blocklogic/environment/DaytimeSystem.h"
#include "blocklogic/environment/LunarPhaseSystem.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace palomir {

namespace {

constexpr float SMOOTHING_PER_SECOND = 0.5f;

/// How far a cloud may be from the centre along one axis, given its offset along the other.
/// Past the disc along the other axis there is no limit on this one: it does not wrap.
float Limit(float otherOffset)
{
    const float r = CloudBehavior::DISC_RADIUS;
    const float square = r * r - otherOffset * otherOffset;
    return square < 0.0f ? std::numeric_limits<float>::infinity() : std::sqrt(square);
}

/// An offset past the disc on both axes (a teleport) would have no limit: bring it back into
/// -330..330 first.
float WrapIntoDisc(float offset)
{
    const float r = CloudBehavior::DISC_RADIUS;
    const float span = 2.0f * r;
    float wrapped = std::fmod(offset + r, span);
    if (wrapped < 0.0f) {
        wrapped += span;
    }
    return wrapped - r;
}

} // namespace

void CloudBehavior::OnStart()
{
    if (!skyCoord) {
        if (LunarPhaseSystem* sky = LunarPhaseSystem::Instance()) {
            skyCoord = sky->SkyBox;
        }
    }
}

void CloudBehavior::OnFrame()
{
    Drift(Clock::DeltaTime());
}

void CloudBehavior::Drift(float deltaTime)
{
    if (!skyCoord) {
        return;
    }
    Transform& transform = GetTransform();
    const glm::vec3 c = skyCoord->GetTransform().Position();
    glm::vec3 p = transform.Position();
    if (std::abs(p.x - c.x) > DISC_RADIUS && std::abs(p.z - c.z) > DISC_RADIUS) {
        p.x = c.x + WrapIntoDisc(p.x - c.x);
        p.z = c.z + WrapIntoDisc(p.z - c.z);
    }
    maxXdistance = Limit(p.z - c.z);
    maxZdistance = Limit(p.x - c.x);

    const int step =
        std::min(std::abs(DaytimeSystem::TickInDay - DaytimeSystem::PreiousTickInDay), MAX_STEP);
    smoothSpeed += (speed * static_cast<float>(step) - smoothSpeed) *
                   std::clamp(deltaTime * SMOOTHING_PER_SECOND, 0.0f, 1.0f);
    p += transform.Forward() * (deltaTime * smoothSpeed);

    xDistance = p.x - c.x;
    if (std::abs(xDistance) >= maxXdistance) {
        p.x = xDistance >= 0.0f ? c.x - maxXdistance + WRAP_INSET : c.x + maxXdistance - WRAP_INSET;
    }
    zDistance = p.z - c.z;
    if (std::abs(zDistance) >= maxZdistance) {
        p.z = zDistance >= 0.0f ? c.z - maxZdistance + WRAP_INSET : c.z + maxZdistance - WRAP_INSET;
    }
    transform.SetPosition(p);
}

} // namespace palomir
