// The 16-bit word that every cell of the world is stored as.
#pragma once

#include <cstdint>

namespace palomir {

/// One cell of a chunk: bits 0-10 block id, bits 11-13 extra bits (kept by placing edits, pitch
/// and yaw of free objects), bits 14-15 facing 0-3. Chunks, world storage and blueprints store
/// cells as these words, so the layout is part of every saved world.
using CellWord = uint16_t;

/// Constants and reading rules of the cell word. Every block query reads ids through `BlockId`,
/// so a free object stored in a cell is air to block logic, collision, light and meshing.
struct Cell {
    static constexpr int BLOCK_ID_MASK = 2047;
    static constexpr int BLOCK_ID_OFFSET_BIT = 0;
    static constexpr int DIRECTION_MASK = 49152;
    static constexpr int DIRECTION_OFFSET_BIT = 14;
    /// Bits 11-13, which a placing edit keeps from the old word.
    static constexpr int EXTRA_BITS_MASK = 0x3800;
    /// Everything but the top bit: a cell is empty when its word has none of these.
    static constexpr int EMPTY_TEST_MASK = 0x7FFF;
    /// Air written by an edit. World storage treats a stored 0 as "unchanged", so air that a
    /// player made must carry this bit to survive a reload.
    static constexpr CellWord CHANGED_ZERO = 0x8000;
    /// The first id of free objects stored in cells; block types use 1 to `MAX_BLOCK_ID`.
    static constexpr int PARASITE_ID = 1791;
    static constexpr int MAX_BLOCK_ID = PARASITE_ID - 1;
    /// Ids an 11-bit field can hold; tables indexed by id are this long.
    static constexpr int ID_COUNT = BLOCK_ID_MASK + 1;

    /// The block id of a word; free objects (ids above `MAX_BLOCK_ID`) read as air.
    static constexpr int BlockId(CellWord word)
    {
        const int id = word & BLOCK_ID_MASK;
        return id > MAX_BLOCK_ID ? 0 : id;
    }
    /// The 11-bit id field as stored, free objects included.
    static constexpr int RawId(CellWord word) { return word & BLOCK_ID_MASK; }
    /// Facing 0-3 in quarter turns.
    static constexpr int Facing(CellWord word) { return word >> DIRECTION_OFFSET_BIT; }
    /// Both 0 and `CHANGED_ZERO` are empty.
    static constexpr bool IsEmpty(CellWord word) { return (word & EMPTY_TEST_MASK) == 0; }
    static constexpr CellWord Make(int id, int facing)
    {
        return static_cast<CellWord>((id & BLOCK_ID_MASK) | ((facing & 3) << DIRECTION_OFFSET_BIT));
    }
};

} // namespace palomir
