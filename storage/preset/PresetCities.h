// The prebuilt cities baked with the game.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

class Texture;

/// One baked city: what the creation form offers with its biome's tile, and the two byte forms
/// a world is created with.
struct PresetCity {
    std::string name;
    std::string description;
    std::string biomeName;
    int32_t seed = 0;
    /// The serialize version its snapshot was baked for (the chunk height).
    int32_t serializeVersion = 0;
    glm::ivec3 spawn{0};
    /// The ground the city covers, x and z, from the first corner up to the second; both are
    /// the spawn's when the baked description lacks it.
    glm::ivec2 footprintMin{0};
    glm::ivec2 footprintMax{0};
    /// Compressed commit bytes: the world's first upload.
    std::vector<uint8_t> presetData;
    /// The compressed change-cache file shown before the server has built the regions.
    std::vector<uint8_t> compressedSnapshotData;
    /// The city seen from above, as baked; null when the bake could not draw it.
    std::shared_ptr<Texture> picture;
};

/// The baked cities by biome. Main thread only.
class PresetCities {
public:
    /// Reads every city in the folder (each a .json with its .preset and .ss, and its picture
    /// as a .jpg). A city whose files are missing or damaged is skipped with a warning; one
    /// without a readable picture comes without it.
    static void Load(const std::string& folder);
    /// The first city of that biome, or null.
    static std::shared_ptr<const PresetCity> ForBiome(std::string_view biomeName);
    static const std::vector<std::shared_ptr<const PresetCity>>& All();
};

} // namespace palomir
