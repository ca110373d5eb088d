// Keeps the live free objects of the world and writes their cells.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "voxel/cell/ChunkCoord.h"

namespace palomir {

class ChunkParasite;

/// The list of live, placed free objects. Before each commit it writes the cells of the objects
/// that moved; when chunks are dropped it writes theirs and destroys them, since populating the
/// chunk again restores them from their cells. One in the world's scene. Main thread only.
class ChunkParasiteManager : public Component {
public:
    static ChunkParasiteManager* Instance();

    const std::vector<Ref<ChunkParasite>>& Parasites() const { return parasites; }
    void Add(ChunkParasite& parasite);
    void Remove(const ChunkParasite& parasite);

    void OnChunksRemove(const std::vector<ChunkCoord>& chunkCoords);
    void OnReadyCommit();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<Ref<ChunkParasite>> parasites;
};

} // namespace palomir
