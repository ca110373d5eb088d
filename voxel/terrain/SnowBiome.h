// The snowfields.
#pragma once

#include "voxel/terrain/DefaultBiome.h"

namespace palomir {

/// The grassland under snow: frozen lake surfaces, snow plates, blocks and drifts.
class SnowBiome : public DefaultBiome {
public:
    SnowBiome() { snowy = true; }
};

} // namespace palomir
