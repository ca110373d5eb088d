// The arrows of a hint course: one table for the hint button, the runners and their spawner.
#pragma once

#include <glm/vec3.hpp>

#include <utility>
#include <vector>

namespace palomir {

/// The hint instructions of the open world: each hint block's cell with its arrow's offset
/// (the arrow's forward direction times its length, rounded down), so that the arrow points at
/// cell + offset. A hint block adds its arrow when its decoration is built; the table is
/// emptied when the hint button goes and when another world opens. Runners and their spawner
/// read the entries in the order they were added. Main thread only.
class HintInstructions {
public:
    using Entry = std::pair<glm::ivec3, glm::ivec3>;

    static const std::vector<Entry>& All();
    /// The arrow of a hint cell; none when the cell has no hint.
    static const glm::ivec3* Find(glm::ivec3 cell);
    /// Adds the arrow of a hint cell unless the cell has one already: the first stays.
    static void Add(glm::ivec3 cell, glm::ivec3 offset);
    static void Clear();
};

} // namespace palomir
