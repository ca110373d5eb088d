// The palette ids that biomes build their land and trees from.
#pragma once

#include <cstdint>

#include "voxel/terrain/TerrainBlocks.h"

namespace palomir {

class BlockPallete;

/// Terrain roles plus the blocks of cacti, Mars rock, lava and trees, by id.
struct BiomeBlocks {
    TerrainBlocks terrain;
    uint16_t cactus = 0;
    uint16_t marsRock = 0;
    uint16_t scorchedRock = 0;
    uint16_t marsCrag = 0;
    uint16_t lava = 0;
    uint16_t oakLog = 0;
    uint16_t birchLog = 0;
    uint16_t pineLog = 0;
    uint16_t cherryLog = 0;
    uint16_t oakLeaves = 0;
    uint16_t birchLeaves = 0;
    uint16_t pineNeedles = 0;
    uint16_t cherryBlossom = 0;
    uint16_t autumnLeaves = 0;
    uint16_t goldenLeaves = 0;
    uint16_t appleLeaves = 0;

    /// Looks the blocks up by role and by name; a block the palette lacks stays 0 (a tree
    /// made of it grows nothing) and is logged.
    static BiomeBlocks FromPalette(const BlockPallete& palette);
};

} // namespace palomir
