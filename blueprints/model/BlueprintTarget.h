// A box of cell words that a blueprint is stamped into.
#pragma once

#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

namespace palomir {

/// A writable grid of cell words with its size and the index step along x, y and z, so the
/// same stamp writes a 3D grid or a chunk's own map (steps 16, 256, 1). `mask` is applied to
/// every written word: population keeps only the block id.
struct BlueprintTarget {
    std::span<uint16_t> cells;
    glm::ivec3 size{0};
    glm::ivec3 stride{0};
    uint16_t mask = 0xFFFF;

    /// A chunk map of 16 × height × 16 words indexed z + 16x + 256y.
    static BlueprintTarget Chunk(std::span<uint16_t> cells, int height, uint16_t mask = 0xFFFF)
    {
        return {cells, {16, height, 16}, {16, 256, 1}, mask};
    }
};

} // namespace palomir
