// Reads the texture sources and paints every tile they describe.
#pragma once

#include "tools/blockbake/Tile.h"

#include <string>
#include <vector>

namespace palomir::bake {

struct PaintedTexture {
    std::string name;
    bool opaqueAtlas = true;
    bool transparentAtlas = false;
    Tile tile;
};

/// Paints the textures of every *.json file in `folder`, files in name order and entries in
/// file order. Each entry is a recipe ("pattern" with "tones") or a pixel map ("pixels" with a
/// "palette"), optionally drawn over an earlier texture ("base"). Throws std::runtime_error
/// naming the file and entry of a mistake.
std::vector<PaintedTexture> PaintTextures(const std::string& folder);

} // namespace palomir::bake
