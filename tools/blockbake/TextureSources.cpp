/*
 * Turns a folder of JSON descriptions into finished tiles, in an order that does not depend on the
 * file system. The files are sorted, then each entry takes one tile through the same stages: a
 * copy of its base, the pattern, the pixel map, so a later stage draws over an earlier one. The
 * names of finished textures are shared across files, which keeps them unique and lets an entry
 * build on one before it. The first mistake ends the run with an exception.
 */
#include "tools/blockbake/TextureSources.h"

#include "tools/blockbake/Patterns.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace palomir::bake {

namespace {

using Json = nlohmann::json;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Tones ParseTones(const Json& list)
{
    Tones tones;
    for (const auto& c : list)
        tones.push_back(Rgba::Parse(c.get<std::string>()));
    return tones;
}

void DrawPixels(Tile& tile, const Json& entry)
{
    const Json& rows = entry.at("pixels");
    if (!rows.is_array() || rows.size() != TILE)
        throw std::runtime_error("'pixels' needs 16 rows");
    std::map<char, Rgba> palette;
    for (const auto& [key, colour] : entry.at("palette").items()) {
        // The size counts bytes, so a non-ASCII key is refused here because UTF-8 stores it in
        // more than one.
        if (key.size() != 1)
            throw std::runtime_error("palette keys are single characters");
        palette[key[0]] = Rgba::Parse(colour.get<std::string>());
    }
    for (int y = 0; y < TILE; ++y) {
        const std::string row = rows[y].get<std::string>();
        if (row.size() != TILE)
            throw std::runtime_error("pixel row " + std::to_string(y) + " is not 16 wide");
        for (int x = 0; x < TILE; ++x) {
            const char c = row[x];
            if (c == '.')
                continue; // keep what is under it: the base, or nothing
            // Clears the pixel even where a base or pattern has painted it, which is how an entry
            // cuts holes into what lies under it.
            if (c == '_') {
                tile.At(x, y) = Rgba{};
                continue;
            }
            const auto it = palette.find(c);
            if (it == palette.end())
                throw std::runtime_error(std::string("pixel '") + c + "' is not in the palette");
            tile.At(x, y) = it->second;
        }
    }
}

} // namespace

std::vector<PaintedTexture> PaintTextures(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.path().extension() == ".json")
            files.push_back(item.path());
    }
    // Directory iteration has no guaranteed order. Sorting fixes which textures count as earlier
    // for a base, and the order of the returned list.
    std::sort(files.begin(), files.end());

    std::vector<PaintedTexture> painted;
    // Holds positions in painted, not pointers, because push_back may move the elements.
    std::map<std::string, size_t> byName;
    for (const auto& file : files) {
        // With exceptions turned off, broken JSON comes back as a discarded value, so one message
        // covers it and a missing list.
        const Json root = Json::parse(ReadFile(file), nullptr, false);
        if (root.is_discarded() || !root.contains("textures"))
            throw std::runtime_error(file.filename().string() + ": needs {\"textures\": [...]}");
        const Json& entries = root["textures"];
        for (size_t i = 0; i < entries.size(); ++i) {
            const Json& entry = entries[i];
            const std::string where =
                file.filename().string() + ": textures[" + std::to_string(i) + "]";
            try {
                PaintedTexture texture;
                texture.name = entry.at("name").get<std::string>();
                if (byName.contains(texture.name))
                    throw std::runtime_error("the name '" + texture.name + "' is taken");
                const std::string atlas = entry.value("atlas", std::string("opaque"));
                if (atlas != "opaque" && atlas != "transparent" && atlas != "both")
                    throw std::runtime_error("atlas must be opaque, transparent or both");
                texture.opaqueAtlas = atlas != "transparent";
                texture.transparentAtlas = atlas != "opaque";
                if (entry.contains("base")) {
                    const std::string base = entry["base"].get<std::string>();
                    const auto it = byName.find(base);
                    if (it == byName.end())
                        throw std::runtime_error("base '" + base + "' is not an earlier texture");
                    texture.tile = painted[it->second].tile;
                }
                // The sequence depends only on the name and the seed, so adding or moving entries
                // leaves the random detail of the others alone. Renaming a texture changes its
                // detail; a different seed gives another variation under the same name.
                Rng rng(HashName(texture.name) ^ static_cast<uint32_t>(entry.value("seed", 0)));
                if (entry.contains("pattern")) {
                    PaintPattern(entry["pattern"].get<std::string>(), texture.tile,
                                 ParseTones(entry.at("tones")), rng, entry);
                }
                if (entry.contains("pixels"))
                    DrawPixels(texture.tile, entry);
                if (!entry.contains("pattern") && !entry.contains("pixels") &&
                    !entry.contains("base"))
                    throw std::runtime_error("needs a pattern, pixels or a base");
                // Recorded only once the entry is complete, so a texture cannot name itself as its
                // base. The size is read before the push, which makes it the index of the new
                // element.
                byName[texture.name] = painted.size();
                painted.push_back(std::move(texture));
            } catch (const std::exception& error) {
                // JSON type errors and missing keys arrive here too, and leave as a runtime_error
                // that carries the place.
                throw std::runtime_error(where + ": " + error.what());
            }
        }
    }
    return painted;
}

} // namespace palomir::bake
