// A prebuilt city, built from its text recipe.
#pragma once

#include "platform/Json.h"
#include "storage/snapshot/NeoSnapshot.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

/// Builds a prebuilt city from its recipe: a plan of characters, each standing for a square of
/// cells (road, pavement, lawn, park, market square, or a house of a lettered style), laid over
/// levelled ground. The city is a region world's edits; a world created with it gets its
/// commit bytes and its change-cache file, both made from the one snapshot.
class CityBuilder {
public:
    /// A block's id by its palette name; throws `std::runtime_error` for a name it lacks.
    using BlockIds = std::function<int(const std::string&)>;

    struct City {
        std::string name;
        std::string description;
        std::string biomeName;
        int32_t seed = 0;
        int32_t serializeVersion = 0;
        /// Where a player appears: standing on ground with head room.
        glm::ivec3 spawn{0};
        NeoSnapshot cells;
        /// The plan's ground, x and z: from the first corner, up to but not including the
        /// second.
        glm::ivec2 footprintMin{0};
        glm::ivec2 footprintMax{0};
    };

    /// Builds the city. Throws `std::runtime_error` naming what is wrong in the recipe.
    static City Build(const Json& recipe, const BlockIds& ids);
    /// Reads ids from the palette's definition files ({"blocks": [{"id", "name"}, ...]}).
    static BlockIds IdsFromDefinitions(const std::vector<std::string>& definitionTexts);
    /// Reads ids from the definition files in the content folder `assetFolder`.
    static BlockIds IdsFromContent(const std::string& assetFolder);

    /// The commit bytes a new world uploads as its first change, compressed.
    static std::vector<uint8_t> PresetData(const NeoSnapshot& cells);
    /// The change-cache file that shows the city before the server has built its regions.
    static std::vector<uint8_t> CompressedSnapshotData(const NeoSnapshot& cells);

    /// The word the snapshot sets at a world cell; nothing when the cell is unchanged.
    static std::optional<CellWord> WordAt(const NeoSnapshot& cells, glm::ivec3 cell);
};

} // namespace palomir
