// The kinds of noise a voxel cloud is shaped by.
#pragma once

#include <cstdint>

namespace palomir {

enum class NoiseType : int32_t {
    Perlin = 0,
    Cloud = 1,
    Worley = 2,
    HybridWorley = 3,
    PerlinWorley = 4,
};

} // namespace palomir
