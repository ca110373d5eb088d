// A world baked from its text recipe, in the form a new server imports.
#pragma once

#include "platform/Json.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace palomir {

/// A recipe lists a world's record (id, name, owner, biome, seed, version, access, counts,
/// spawn and rule) and its cells: boxes of one block, single blocks, and the blocks that carry
/// data (signs, checkpoints, milestones, hints, gift boxes, keywords), each with its data in
/// plain words. Later entries overwrite earlier ones; two data blocks on one cell are an error.
class WorldRecipe {
public:
    /// A block's id by its palette name; throws `std::runtime_error` for a name it lacks.
    using BlockIds = std::function<int(const std::string&)>;

    struct Baked {
        /// The world's record for the import ("world.json"), as JSON text.
        std::string manifest;
        /// Its cells and metadata as a sealed commit ("regions.bin").
        std::vector<uint8_t> regions;
    };

    /// Throws `std::runtime_error` naming the entry that is wrong.
    static Baked Bake(const Json& recipe, const BlockIds& ids);
};

} // namespace palomir
