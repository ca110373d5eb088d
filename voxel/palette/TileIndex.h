// Where each named texture landed in the baked atlases.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace palomir {

/// The baked atlases' index: tile numbers by texture name, and icon cells by block id.
/// Tiles are numbered row by row from the atlas's top left corner.
struct TileIndex {
    struct Atlas {
        int sizeInBlocks = 4;
        std::unordered_map<std::string, int> tiles;
    };
    Atlas opaque;
    Atlas transparent;
    std::unordered_map<int, int> icons;

    /// Reads the index JSON that the texture baker writes; `file` names it in errors.
    static TileIndex Parse(const std::string& file, std::string_view text);
    /// Tile of a texture in one atlas, or nothing.
    std::optional<int> Tile(const std::string& name, bool transparentAtlas) const;
};

} // namespace palomir
