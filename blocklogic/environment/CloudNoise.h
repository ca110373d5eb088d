// The noise a voxel cloud's cells are drawn from.
#pragma once

#include "blocklogic/environment/CloudNoiseType.h"

#include <glm/vec3.hpp>

#include <optional>

namespace palomir {

/// The scales of a cloud's noise: of P, of the Worley cells, and how far the two blend.
struct CloudNoiseScales {
    float noise = 10.0f;
    float worley = 0.0f;
    float blend = 0.0f;
};

/// The noise of a cloud cell, of the given kind. With a `drift`, the hybrid kind is one octave
/// of P shifted by it along x, as a drifting cloud's; without, four octaves.
float CloudNoiseAt(NoiseType type, glm::ivec3 cell, const CloudNoiseScales& scales,
                   std::optional<float> drift = std::nullopt);

} // namespace palomir
