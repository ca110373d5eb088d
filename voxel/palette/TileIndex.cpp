/*
 * Turns the atlas index JSON into lookup tables and answers tile queries by texture name. Parse
 * requires both atlases and takes icons as optional; a value that fails a check throws a
 * ContentError with the file and the key's path, so no half-filled index gets out.
 */
#include "voxel/palette/TileIndex.h"

#include "voxel/palette/ContentError.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

TileIndex::Atlas ParseAtlas(const std::string& file, const nlohmann::json& root, const char* key)
{
    TileIndex::Atlas atlas;
    const auto it = root.find(key);
    if (it == root.end() || !it->is_object())
        throw ContentError(file, key, "missing atlas");
    const auto size = it->find("sizeInBlocks");
    if (size == it->end() || !size->is_number_integer() || size->get<int>() < 1)
        throw ContentError(file, std::string(key) + ".sizeInBlocks", "must be a whole number >= 1");
    atlas.sizeInBlocks = size->get<int>();
    const auto tiles = it->find("tiles");
    if (tiles == it->end() || !tiles->is_object())
        throw ContentError(file, std::string(key) + ".tiles", "missing");
    // Tiles fill a square, so the count is the side squared: with a side of 4 the numbers 0 to 15
    // pass and 16 is refused.
    const int capacity = atlas.sizeInBlocks * atlas.sizeInBlocks;
    for (const auto& [name, tile] : tiles->items()) {
        if (!tile.is_number_integer() || tile.get<int>() < 0 || tile.get<int>() >= capacity)
            throw ContentError(file, std::string(key) + ".tiles." + name,
                               "must be a tile number inside the atlas");
        atlas.tiles[name] = tile.get<int>();
    }
    return atlas;
}

} // namespace

TileIndex TileIndex::Parse(const std::string& file, std::string_view text)
{
    // With exceptions turned off, malformed text comes back as a discarded value, which the check
    // below reports as a ContentError.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw ContentError(file, "(file)", "not a JSON object");
    TileIndex index;
    index.opaque = ParseAtlas(file, root, "opaque");
    index.transparent = ParseAtlas(file, root, "transparent");
    if (const auto icons = root.find("icons"); icons != root.end() && icons->contains("cells")) {
        for (const auto& [id, cell] : (*icons)["cells"].items()) {
            if (!cell.is_number_integer())
                throw ContentError(file, "icons.cells." + id, "must be a whole number");
            try {
                // std::stoi throws on a key that does not start with a number and on one too large
                // for int; the catch gives both the same error.
                index.icons[std::stoi(id)] = cell.get<int>();
            } catch (const std::exception&) {
                throw ContentError(file, "icons.cells." + id, "key must be a block id");
            }
        }
    }
    return index;
}

// Looks in the chosen atlas alone: the same name may have a different number, or none, in the
// other.
std::optional<int> TileIndex::Tile(const std::string& name, bool transparentAtlas) const
{
    const auto& tiles = transparentAtlas ? transparent.tiles : opaque.tiles;
    const auto it = tiles.find(name);
    if (it == tiles.end())
        return std::nullopt;
    return it->second;
}

} // namespace palomir
