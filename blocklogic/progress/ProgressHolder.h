// The open world's milestones, track by track.
#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace palomir {

/// Made on the world's object when the first milestone registers, so it ends with the world
/// scene. Ties between equally near milestones go to the one registered first. Main thread
/// only.
class ProgressHolder : public Component {
public:
    struct Milestone {
        glm::vec3 position{0.0f};
        uint16_t trackId = 0;
        uint8_t progress = 0;
    };

    static Ref<ProgressHolder> Instance();
    /// Raised when the holder is made, before its first milestone is stored.
    static Event<>& OnProgressReady();

    /// Replaces a milestone registered at the same place (a chunk built again), and wakes the
    /// milestone bars.
    static void PushProgress(glm::vec3 pos, uint16_t trackId, uint8_t progress);
    /// For each track, its milestone nearest to `pos` strictly within `maxDist`.
    static std::map<uint16_t, Milestone> FindNearestProgressTracks(glm::vec3 pos, float maxDist);
    /// The nearest milestone strictly within `maxDist`.
    static std::optional<Milestone> FindNearestProgressTrack(glm::vec3 pos, float maxDist);
    /// The nearest milestone of the listed tracks, however far.
    static std::optional<Milestone> FindNearestProgressTrack(glm::vec3 pos,
                                                             std::span<const int> trackIdWhiteList);

    std::vector<Milestone> milestones;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace palomir
