// Builds the block palette from the content text.
#pragma once

#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/TileIndex.h"

#include <string>
#include <vector>

namespace palomir {

/// Reads block type definitions (JSON) into a palette, checking every field. Throws
/// `ContentError` naming the file and field that is wrong. The palette it answers is baked.
class BlockPalleteLoader {
public:
    struct File {
        std::string name;
        std::string text;
    };

    /// Loads block definition files. Each is {"blocks": [ ... ]}; `tiles` resolves texture
    /// names. Missing roles, repeated ids or names, unknown fields and unknown textures fail.
    static BlockPallete Load(const std::vector<File>& files, const TileIndex& tiles);
    /// Every *.json in `blockFolder`, sorted by name. Throws `ContentError` when it cannot.
    static std::vector<File> ReadFolder(const std::string& blockFolder);
    /// Every *.json in `blockFolder` (sorted by name), with the tile index read from
    /// `tileIndexPath`.
    static BlockPallete LoadFolder(const std::string& blockFolder,
                                   const std::string& tileIndexPath);
    /// Where the block definitions and the baked atlas index live in the game's folders.
    static std::string DefaultBlockFolder(const std::string& assetDir);
    static std::string DefaultTileIndex(const std::string& bakedDir);
};

} // namespace palomir
