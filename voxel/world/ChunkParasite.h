// A free scene object saved as one cell word of its chunk.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

#include "platform/Scene.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"

namespace palomir {

class Chunk;

/// A free object placed by the player and kept with the world (vehicles are one kind). It is
/// stored as the word of the cell holding the point half a unit above its origin: bits 0-10
/// the id 1791 + its template's index, bits 11-12 the pitch in 45° steps from −90°, bits 13-15
/// the yaw in 45° steps. Block queries read such cells as air. Moving clears the old cell; the
/// new one is written at the next commit or when the chunk is dropped. Main thread only.
class ChunkParasite : public Component {
public:
    static constexpr int NOT_STORED = -1;

    /// A copy of template `templateIndex` placed at `position`, stored at its cell; none when
    /// the catalogue has no such template.
    static ChunkParasite* Spawn(int templateIndex, glm::vec3 position, glm::vec3 eulerDegrees);
    /// Restores an object from a cell: (cell index << 16) | word. None when the id names no
    /// template; the cell keeps its word then.
    static ChunkParasite* InstantiateFromInfo(uint32_t info, const Chunk& chunk);
    /// The orientation of a stored word, as Euler degrees.
    static glm::vec3 EulerOfWord(CellWord word);

    int SelfId() const { return selfId; }
    CellWord SerializeId() const { return static_cast<CellWord>(Cell::PARASITE_ID + selfId); }
    bool IsReady() const { return isReady; }
    bool IsDirtyOnData() const { return isDirtyOnData; }
    /// The stored cell's index in its chunk; `NOT_STORED` once moved.
    int LastBlockIndex() const { return lastBlockIndex; }
    bool HasMoved() const { return lastBlockIndex == NOT_STORED; }
    /// The chunk it stands in (computed when it has moved).
    ChunkCoord CurrentChunkCoord();

    /// Clears the stored cell and destroys the object.
    void Despawn();
    /// Call when the object moves: the old cell is cleared, once per move.
    void MarkAsMoved();
    /// Computes the chunk and cell when the object has moved; the cell's height is kept inside
    /// the column (1..H − 1), wherever the object is.
    void ReCalculateData();
    /// The word of the object's current orientation.
    CellWord ToData() const;
    /// The state was recorded elsewhere: not dirty, and its cell to be computed again.
    void StopRecordState();
    void StartRecordState() {}
    /// Records the cell as stored (after the manager wrote it).
    void MarkStored() { isDirtyOnData = false; }

protected:
    /// Called once the object is placed and known to the manager.
    virtual void OnReady() {}
    void OnDestroy() override;

private:
    /// A free object of a kind, from its template, not yet placed; nothing for a kind this
    /// version does not know, or (with an error) for a template that makes no free object.
    static ChunkParasite* Instantiate(int templateIndex);
    void Ready();
    void StoreWord(int index, CellWord word) const;

    int selfId = 0;
    ChunkCoord lastChunkCoord;
    int lastBlockIndex = NOT_STORED;
    bool isReady = false;
    bool isDirtyOnData = false;
};

} // namespace palomir
