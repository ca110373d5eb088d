// Draws a block's inventory icon: a small shaded model, or its flat picture.
#pragma once

#include "tools/blockbake/Tile.h"

#include <functional>
#include <vector>

namespace palomir {
class BlockType;
}

namespace palomir::bake {

constexpr int ICON = 64;

struct Icon {
    std::vector<Rgba> px = std::vector<Rgba>(ICON * ICON); // row 0 at the top
    Rgba& At(int x, int y) { return px[y * ICON + x]; }
};

/// The tile for a face tile number of the block's atlas.
using TileLookup = std::function<const Tile&(int tile, bool transparentAtlas)>;

/// The block's mesh seen from above its front left corner, each face shaded by its direction,
/// with a soft outline.
Icon RenderModelIcon(const BlockType& type, const TileLookup& tiles);

/// Tiles stacked top to bottom and scaled up whole, with an outline: plants, doors, ladders.
Icon RenderPictureIcon(const std::vector<const Tile*>& stack);

} // namespace palomir::bake
