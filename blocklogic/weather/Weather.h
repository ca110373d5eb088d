// A weather: what happens when it becomes current, and when it is replaced.
#pragma once

#include "platform/Ref.h"
#include "voxel/cell/ChunkCoord.h"

#include <vector>

namespace palomir {

class ChunkVisualObject;
class WeatherSystemController;

/// A weather kind's asset. Every wait it starts is a timer on the controller, so that a change
/// of weather stops them all.
class Weather {
public:
    virtual ~Weather() = default;

    /// The weather becomes current at the player's chunk; particle fields it creates go into
    /// `weatherVisualObjects`.
    virtual void ExecuteWeatherAt(ChunkCoord coord,
                                  std::vector<Ref<ChunkVisualObject>>& weatherVisualObjects,
                                  WeatherSystemController& controller) = 0;
    /// The weather is being replaced; `visualObjects` is the controller's list from before.
    virtual void OnNearlyEnd(std::vector<Ref<ChunkVisualObject>> visualObjects) = 0;

    /// The radius in chunks of every snow pass and melt sweep: the view distance less 2.
    static int AffectDistance();
};

} // namespace palomir
