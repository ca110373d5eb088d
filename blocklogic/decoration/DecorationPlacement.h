// Where a decoration stands in its cell.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace palomir {

class Chunk;

/// A decorated cell of a chunk: its chunk-local corner and its facing, and the placement rules
/// the decorations share. R is the facing's turn about the vertical axis.
struct DecorationPlacement {
    /// The cell centre within a cell.
    static constexpr glm::vec3 CENTRE{0.5f, 0.5f, 0.5f};

    glm::ivec3 local{0};
    int facing = 0;

    /// The cell with that index of the chunk; its facing from bits 14-15 of the word.
    static DecorationPlacement Of(const Chunk& chunk, int index);

    glm::quat Turn() const;
    /// (x, y, z) + c + R × (offset − c): an offset authored for facing 0, turned with the cell.
    glm::vec3 TurnedOffset(glm::vec3 offset) const;
    /// The turn, then `yawDegrees` more about the vertical axis.
    glm::quat TurnThen(float yawDegrees) const;
};

} // namespace palomir
