// The palette ids that terrain generation writes.
#pragma once

#include <cstdint>

namespace palomir {

/// Ids of the palette's terrain roles. The world fills them from its palette; the variants
/// grass+1..+3 and sand+1..+2 are shades at the ids right after `grass` and `sand`.
struct TerrainBlocks {
    uint16_t bedrock = 1;
    uint16_t dirt = 0;
    uint16_t grass = 0;
    uint16_t stone = 0;
    uint16_t sand = 0;
    uint16_t grassBlade = 0;
    uint16_t flora = 0;
    uint16_t water = 0;
    uint16_t snowBlock = 0;
    uint16_t snowPlate = 0;
    uint16_t stackedSnow = 0;
    uint16_t meltingSnow = 0;
    uint16_t iceBlock = 0;

    /// grass+n: the id (grass + n) modulo 256.
    constexpr uint16_t GrassShade(int n) const { return static_cast<uint16_t>((grass + n) % 256); }
    /// sand+n: the id (sand + n) modulo 256.
    constexpr uint16_t SandShade(int n) const { return static_cast<uint16_t>((sand + n) % 256); }
};

} // namespace palomir
