/*
 * Tracks the live free objects and saves the moved ones in batches, one write per chunk. It
 * listens to two events: a coming commit writes the dirty objects and keeps them, while a chunk
 * removal writes the dirty ones and destroys every object in those chunks. In both paths the
 * object's chunk is asked for first, because that call also computes the cell index that is read
 * next. MarkStored then keeps the same state from being written twice.
 */
#include "voxel/world/ChunkParasiteManager.h"

#include "storage/world/WorldState.h"
#include "voxel/cell/CellWord.h"
#include "voxel/world/ChunkParasite.h"
#include "voxel/world/World.h"

#include <algorithm>
#include <map>
#include <utility>

namespace palomir {

namespace {

Ref<ChunkParasiteManager>& TheInstance()
{
    static Ref<ChunkParasiteManager> instance;
    return instance;
}

/// Cells to write per chunk, in the order met.
struct ChunkCells {
    std::vector<int> indexes;
    // Runs parallel to indexes: words[i] belongs in cell indexes[i], so the two grow together.
    std::vector<CellWord> words;
};

void Write(ChunkCoord coord, const ChunkCells& cells)
{
    // Only chunks with something to write: some stores fail on an empty list.
    if (!cells.indexes.empty()) {
        WorldState::OnBlockDataChanged(coord, cells.indexes, cells.words);
    }
}

} // namespace

ChunkParasiteManager* ChunkParasiteManager::Instance()
{
    return TheInstance().Get();
}

void ChunkParasiteManager::OnCreate()
{
    TheInstance() = Ref<ChunkParasiteManager>(this);
    World::OnChunkRemove().Subscribe(
        *this, [this](const std::vector<ChunkCoord>& coords) { OnChunksRemove(coords); });
    WorldState::OnReadyToCommit().Subscribe(*this, [this] { OnReadyCommit(); });
}

void ChunkParasiteManager::OnDestroy()
{
    World::OnChunkRemove().UnsubscribeAll(*this);
    WorldState::OnReadyToCommit().UnsubscribeAll(*this);
    // If a newer manager has taken the place meanwhile, destroying the older one must not clear
    // it.
    if (TheInstance().Get() == this) {
        TheInstance() = {};
    }
}

void ChunkParasiteManager::Add(ChunkParasite& parasite)
{
    // Adding an object twice leaves one entry, so it is not written twice in a commit.
    Remove(parasite);
    parasites.emplace_back(&parasite);
}

void ChunkParasiteManager::Remove(const ChunkParasite& parasite)
{
    // Also sweeps out entries whose object is already gone.
    std::erase_if(parasites,
                  [&](const Ref<ChunkParasite>& p) { return !p || p.Get() == &parasite; });
}

void ChunkParasiteManager::OnChunksRemove(const std::vector<ChunkCoord>& chunkCoords)
{
    bool any = false;
    for (const ChunkCoord coord : chunkCoords) {
        ChunkCells cells;
        // Walks backwards because erasing entry i shifts only the entries after it, which have
        // been visited.
        for (size_t i = parasites.size(); i-- > 0;) {
            ChunkParasite* parasite = parasites[i].Get();
            if (!parasite) {
                parasites.erase(parasites.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (!(parasite->CurrentChunkCoord() == coord)) {
                continue;
            }
            if (parasite->IsDirtyOnData()) {
                cells.indexes.push_back(parasite->LastBlockIndex());
                cells.words.push_back(parasite->ToData());
                // Done before Destroy below, since OnDestroy looks at the dirty flag to decide
                // whether to write the cell itself.
                parasite->MarkStored();
            }
            parasites.erase(parasites.begin() + static_cast<std::ptrdiff_t>(i));
            // Populating the chunk again restores the object from its cell; kept, it would
            // stand there twice.
            parasite->Owner().Destroy();
        }
        any = any || !cells.indexes.empty();
        Write(coord, cells);
    }
    if (any) {
        WorldState::MarkAsDirty();
    }
}

// Groups the dirty objects by chunk: two in chunk (2, 1) and one in (3, 1) make two writes, the
// first with two cells.
void ChunkParasiteManager::OnReadyCommit()
{
    std::vector<std::pair<ChunkCoord, ChunkCells>> table;
    for (const Ref<ChunkParasite>& ref : parasites) {
        ChunkParasite* parasite = ref.Get();
        if (!parasite || !parasite->IsDirtyOnData()) {
            continue;
        }
        // Needed before LastBlockIndex below, which is NOT_STORED for a moved object until this
        // call computes it.
        const ChunkCoord coord = parasite->CurrentChunkCoord();
        auto it = std::find_if(table.begin(), table.end(),
                               [&](const auto& entry) { return entry.first == coord; });
        if (it == table.end()) {
            table.emplace_back(coord, ChunkCells{});
            it = table.end() - 1;
        }
        it->second.indexes.push_back(parasite->LastBlockIndex());
        it->second.words.push_back(parasite->ToData());
        parasite->MarkStored();
    }
    for (const auto& [coord, cells] : table) {
        Write(coord, cells);
    }
    if (!table.empty()) {
        WorldState::MarkAsDirty();
    }
}

} // namespace palomir
