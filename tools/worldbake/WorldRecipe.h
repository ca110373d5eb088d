// A world baked from its text recipe, in the form a new server imports.
#pragma once

#include "platform/Json.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

class BiomeEviromentRule;
class BluePrint;
class NeoSnapshot;

/// A recipe lists a world's record (id, name, owner, biome, seed, version, access, counts,
/// spawn and rule) and its cells: buildings of the blueprint catalogue set on levelled pads of
/// the generated land, paths along the land, boxes of one block, single blocks, and the blocks
/// that carry data (signs, checkpoints, milestones, hints, gift boxes, keywords), each with its
/// data in plain words. Later entries overwrite earlier ones; two data blocks on one cell are
/// an error.
class WorldRecipe {
public:
    /// What a recipe names: blocks by palette name, biomes by name and catalogue blueprints by
    /// key. Each throws `std::runtime_error` for a name it lacks.
    struct Sources {
        std::function<int(const std::string&)> blockId;
        std::function<const BiomeEviromentRule&(const std::string&)> biome;
        std::function<std::shared_ptr<const BluePrint>(const std::string&)> blueprint;
    };

    /// Where the world's picture is taken from.
    struct View {
        glm::vec3 from{0.0f};
        glm::vec3 toward{0.0f};
        /// The haze of a player's view closes the far side; off for a view down onto a place
        /// whose ground fills the picture.
        bool haze = true;
    };

    struct Baked {
        /// The world's record for the import ("world.json"), as JSON text.
        std::string manifest;
        /// Its cells and metadata as a sealed commit ("regions.bin").
        std::vector<uint8_t> regions;
        /// The same edits, for drawing the world's picture.
        std::shared_ptr<const NeoSnapshot> edits;
        int id = 0;
        int seed = 0;
        std::string biome;
        int serializeVersion = 0;
        /// Set when the recipe asks for a picture.
        std::optional<View> view;
    };

    /// Throws `std::runtime_error` naming the entry that is wrong.
    static Baked Bake(const Json& recipe, const Sources& sources);
};

} // namespace palomir
