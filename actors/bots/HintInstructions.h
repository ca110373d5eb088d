// The arrows of a hint course, as runners read them.
#pragma once

#include <glm/vec3.hpp>

#include <utility>
#include <vector>

namespace palomir {

/// The hint instructions of the open world: each hint block's cell with its arrow's offset
/// (the arrow's forward direction times its length, rounded down). The course's hints add and
/// remove theirs; instruction-following bots and their spawner read them in the order they were
/// added. Main thread only.
class HintInstructions {
public:
    using Entry = std::pair<glm::ivec3, glm::ivec3>;

    static const std::vector<Entry>& All();
    /// Adds the instruction of a hint cell, or replaces its offset.
    static void Set(glm::ivec3 cell, glm::ivec3 offset);
    static void Remove(glm::ivec3 cell);
    static void Clear();
};

} // namespace palomir
