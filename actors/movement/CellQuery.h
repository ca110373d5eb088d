// The cells a mover reads.
#pragma once

#include <glm/vec3.hpp>

namespace palomir {

class BlockType;

/// What a movement module asks of the world about cells. The world answers by default; a test
/// or a preview answers from its own cells.
class CellQuery {
public:
    virtual ~CellQuery() = default;
    /// The world is ready and the chunk under `position` holds its cells.
    virtual bool IsReadyAt(glm::vec3 position) const = 0;
    /// The block type at a cell, or nullptr for a cell outside the world.
    virtual const BlockType* TypeAt(glm::ivec3 cell) const = 0;
    /// Nothing solid in the cell: air or a walk-through block.
    virtual bool IsOpen(glm::ivec3 cell) const = 0;

    /// The open world's answers.
    static const CellQuery& OfWorld();
};

} // namespace palomir
