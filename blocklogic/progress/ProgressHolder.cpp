/*
 * Keeps the milestones of the open world in one list and answers which lie nearest to a point.
 * Chunks feed it through the static PushProgress, which makes the holder on the world's object
 * when none exists; the searches then scan the whole list and find nothing while there is no
 * holder. All distances are compared as squares, which spares the square roots. The single current
 * holder is shared through Current(), set and cleared by the component's own create and destroy
 * calls.
 */
#include "blocklogic/progress/ProgressHolder.h"

#include "blocklogic/progress/ProgressModule.h"
#include "platform/Log.h"
#include "voxel/world/World.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace palomir {

namespace {

// This is a squared distance: places closer than 0.00001 count as the same one.
constexpr float SAME_PLACE = 1e-10f;

Ref<ProgressHolder>& Current()
{
    static Ref<ProgressHolder> holder;
    return holder;
}

float SqrDistance(glm::vec3 a, glm::vec3 b)
{
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// The limit doubles as the first best distance, so one strict comparison both enforces the range
// and keeps the earlier entry on a tie.
template<class Accept>
std::optional<ProgressHolder::Milestone> Nearest(glm::vec3 pos, float maxSqr, Accept accept)
{
    const ProgressHolder* holder = Current().Get();
    if (!holder) {
        return std::nullopt;
    }
    std::optional<ProgressHolder::Milestone> best;
    float bestSqr = maxSqr;
    for (const ProgressHolder::Milestone& m : holder->milestones) {
        const float d = SqrDistance(m.position, pos);
        if (accept(m) && d < bestSqr) {
            best = m;
            bestSqr = d;
        }
    }
    return best;
}

} // namespace

Ref<ProgressHolder> ProgressHolder::Instance()
{
    return Current();
}

Event<>& ProgressHolder::OnProgressReady()
{
    static Event<> event;
    return event;
}

void ProgressHolder::OnCreate()
{
    Current() = Ref<ProgressHolder>(this);
}

void ProgressHolder::OnDestroy()
{
    // A newer holder may already have taken the place, and the old one must not clear it.
    if (Current().Get() == this) {
        Current() = {};
    }
}

void ProgressHolder::PushProgress(glm::vec3 pos, uint16_t trackId, uint8_t progress)
{
    if (!Current()) {
        World* world = World::Instance();
        if (!world) {
            Log::Warning("A milestone was registered with no world open");
            return;
        }
        world->Owner().AddComponent<ProgressHolder>();
        OnProgressReady().Raise();
    }
    // Read again because OnCreate fills Current() when the component is added; if it is still
    // empty, the milestone is dropped.
    ProgressHolder* holder = Current().Get();
    if (!holder) {
        return;
    }
    auto& list = holder->milestones;
    const auto same = std::find_if(list.begin(), list.end(), [pos](const Milestone& m) {
        return SqrDistance(m.position, pos) < SAME_PLACE;
    });
    if (same != list.end()) {
        // The replacement goes to the end of the list, so it now loses ties to the entries that
        // stayed.
        list.erase(same);
    }
    list.push_back({pos, trackId, progress});
    ProgressModule::Wakeup();
}

std::map<uint16_t, ProgressHolder::Milestone>
ProgressHolder::FindNearestProgressTracks(glm::vec3 pos, float maxDist)
{
    std::map<uint16_t, Milestone> nearest;
    std::map<uint16_t, float> nearestSqr;
    const ProgressHolder* holder = Current().Get();
    if (!holder) {
        return nearest;
    }
    const float maxSqr = maxDist * maxDist;
    for (const Milestone& m : holder->milestones) {
        const float d = SqrDistance(m.position, pos);
        // With a maxDist of 10 the limit is 100, and a milestone exactly 10 away is left out.
        if (d >= maxSqr) {
            continue;
        }
        const auto found = nearestSqr.find(m.trackId);
        if (found == nearestSqr.end() || d < found->second) {
            nearest[m.trackId] = m;
            nearestSqr[m.trackId] = d;
        }
    }
    return nearest;
}

std::optional<ProgressHolder::Milestone> ProgressHolder::FindNearestProgressTrack(glm::vec3 pos,
                                                                                  float maxDist)
{
    return Nearest(pos, maxDist * maxDist, [](const Milestone&) { return true; });
}

std::optional<ProgressHolder::Milestone>
ProgressHolder::FindNearestProgressTrack(glm::vec3 pos, std::span<const int> trackIdWhiteList)
{
    // Infinity lifts the range limit, so only the track list decides; an empty list finds nothing.
    return Nearest(pos, std::numeric_limits<float>::infinity(),
                   [trackIdWhiteList](const Milestone& m) {
                       return std::find(trackIdWhiteList.begin(), trackIdWhiteList.end(),
                                        m.trackId) != trackIdWhiteList.end();
                   });
}

} // namespace palomir
