/*
 * Runs the per-chunk extras around the player: block visuals, block init functions, the near or
 * far material, and the restoring of free objects. Two inputs arrive separately, the list of
 * special cells from CollectVisualBlocks and the block metadata from storage. Init functions wait
 * for the metadata, while visuals need only the cells and are painted again when metadata comes
 * in. Each time the player enters another chunk, a shared event makes the hosts compare distances
 * and create or destroy their visuals. Storage answers through callbacks that hold a Ref to the
 * host, because the host may be destroyed before the answer comes.
 */
#include "voxel/world/ChunkSubControl.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/world/WorldState.h"
#include "voxel/cell/CellWord.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockInitFunction.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/palette/BlockVisual.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkParasite.h"
#include "voxel/world/World.h"

#include <algorithm>
#include <bitset>
#include <set>

namespace palomir {

namespace {

/// Worlds of this version keep no block metadata and their hosts never follow the player.
constexpr int VERSION_WITHOUT_METADATA = 0;
// Block ids take the low 11 bits of a cell word, so 2048 values cover every id a cell can hold.
constexpr size_t ID_SPACE = size_t{1} << 11;

std::bitset<ID_SPACE> IdSet(const std::vector<int>& ids)
{
    std::bitset<ID_SPACE> set;
    for (int id : ids) {
        // Ids outside 0 to 2047 are dropped, as bitset::set throws for a position beyond its size.
        if (id >= 0 && static_cast<size_t>(id) < ID_SPACE) {
            set.set(static_cast<size_t>(id));
        }
    }
    return set;
}

// The palette of the global data wins over the world's. The result is null when neither exists,
// and the caller has to check.
const BlockPallete* RootPalette()
{
    const GlobalData* root = GlobalData::Instance().Get();
    if (root && root->blockPallete) {
        return root->blockPallete.get();
    }
    return World::Instance() ? &World::Blocktypes() : nullptr;
}

// Scans the list from the start, so the first record for an index wins. The pointer leads into the
// list itself and must not outlive it.
const ChunkSubControl::Bytes* FindMeta(const ChunkSubControl::MetaList& list, int index)
{
    for (const BlockMetaData& record : list) {
        if (record.index == index) {
            return &record.data;
        }
    }
    return nullptr;
}

} // namespace

// One event for all hosts: a single raise makes every subscribed chunk check its own distance.
Event<>& ChunkSubControl::OnPlayerMoveToOtherChunk()
{
    static Event<> event;
    return event;
}

void ChunkSubControl::OnCreate()
{
    if (VoxelData::CurrentSerializeVersion() == VERSION_WITHOUT_METADATA) {
        return;
    }
    moveSubscription = OnPlayerMoveToOtherChunk().Subscribe(*this, [this] { CheckDistance(); });
    // The first request waits for the world to be ready; later ones come from ChangeState when the
    // player returns.
    Commons::WaitUntil(*this, [] { return World::IsWorldReady(); }, [this] { RequestMetaData(); });
}

void ChunkSubControl::OnDestroy()
{
    // Empty when OnCreate returned early, as no subscription was made then.
    if (moveSubscription) {
        OnPlayerMoveToOtherChunk().Unsubscribe(moveSubscription);
        moveSubscription = {};
    }
    DestroyVisualObjects();
}

float ChunkSubControl::PlayerSqrDistance() const
{
    const World* world = World::Instance();
    // Without a world the host measures to its own chunk, so the distance is that of a player
    // standing in it.
    const ChunkCoord player = world ? world->PlayerChunkCoord() : holdingCoord;
    return ChunkCoord::SqrDistance(holdingCoord, player);
}

void ChunkSubControl::CheckDistance()
{
    const float d = PlayerSqrDistance();
    ChangeState(d < SQR_RENDER_DISTANCE);
    SwapMaterial(d < SQR_NEAR_SWAP_DISTANCE);
}

void ChunkSubControl::ChangeState(bool newState)
{
    // Only a change of state acts, so a player walking about within range does not cause a repaint
    // at every chunk border.
    if (newState == nearbyState) {
        return;
    }
    nearbyState = newState;
    if (newState) {
        RequestMetaData();
    } else {
        // Only the scene objects go. The collected cells and the metadata stay, so coming back
        // repaints without asking storage again.
        DestroyVisualObjects();
    }
}

void ChunkSubControl::SwapMaterial(bool newState)
{
    if (newState == currentNearbyState) {
        return;
    }
    currentNearbyState = newState;
    if (MeshRenderer* renderer = Owner().GetComponent<MeshRenderer>()) {
        SwapInRootPair(renderer->materials, newState);
    }
}

// Looks for the material of the opposite state and replaces its first occurrence: with nearby
// true, [far, glass] becomes [near, glass]. Answers false and leaves the list as it is when either
// material is unset or the one sought is not in it.
bool ChunkSubControl::SwapIn(std::vector<std::shared_ptr<Material>>& materials, bool nearby,
                             const std::shared_ptr<Material>& near,
                             const std::shared_ptr<Material>& far)
{
    if (!near || !far) {
        return false;
    }
    const std::shared_ptr<Material>& from = nearby ? far : near;
    const auto found = std::find(materials.begin(), materials.end(), from);
    if (found == materials.end()) {
        return false;
    }
    *found = nearby ? near : far;
    return true;
}

bool ChunkSubControl::SwapInRootPair(std::vector<std::shared_ptr<Material>>& materials, bool nearby)
{
    const Ref<GlobalData> root = GlobalData::Instance();
    return root && SwapIn(materials, nearby, root->nearMaterial, root->farMaterial);
}

void ChunkSubControl::DestroyVisualObjects()
{
    for (const Ref<SceneObject>& object : visualObjects) {
        // An object may have been destroyed elsewhere since it was listed, which leaves its Ref
        // empty.
        if (SceneObject* o = object.Get()) {
            o->Destroy();
        }
    }
    visualObjects.clear();
}

// When no world is open, onDone is not called at all, so whatever a caller puts in it does not
// happen. The list handed to onDone may be null; StoreMetaData deals with that.
void ChunkSubControl::LoadMetaData(std::function<void(std::shared_ptr<const MetaList>)> onDone)
{
    WorldDataHandler* storage = WorldState::WorldData();
    if (!storage) {
        return; // no world is open: the metadata stays unloaded
    }
    // The list is storage's own: later edits of the chunk's metadata show through it.
    storage->GetMetaData(
        holdingCoord,
        [onDone = std::move(onDone)](const std::shared_ptr<std::vector<BlockMetaData>>& list) {
            onDone(list);
        });
}

void ChunkSubControl::StoreMetaData(std::shared_ptr<const MetaList> meta)
{
    // A null list is stored as an empty one. That makes a set metaDatas mean "loaded", and lets
    // the readers dereference twice without a second check.
    metaDatas = meta ? std::move(meta) : std::make_shared<const MetaList>();
}

void ChunkSubControl::RequestMetaData()
{
    if (metaDatas) {
        RePaintVisualList();
        return;
    }
    const Ref<ChunkSubControl> self(this);
    LoadMetaData([self](std::shared_ptr<const MetaList> meta) {
        ChunkSubControl* host = self.Get();
        if (!host) {
            return;
        }
        if (!meta) {
            Log::Error("Meta data is null");
        }
        host->StoreMetaData(std::move(meta));
        // The player may have left while storage was answering, and visuals made now would stand
        // in a far chunk.
        if (host->IsNear()) {
            host->RePaintVisualList();
        }
    });
}

void ChunkSubControl::RePaintVisualList()
{
    // Metadata can arrive before the cells were collected; CollectVisualBlocks then does the
    // painting itself.
    if (!visualListCollected) {
        return;
    }
    // Every repaint starts from nothing, otherwise each visual would add its objects a second
    // time.
    DestroyVisualObjects();
    for (const auto& [visual, cells] : visualList) {
        visual->OnEnterTrigger(*this, visualObjects, cells);
    }
}

// Goes over the chunk's cells once and groups their indexes by visual and by init function, so
// each of these is called once with all its cells. Block types that share one visual end up in the
// same group. Without a chunk or palette it leaves the earlier lists as they were.
void ChunkSubControl::CollectVisualBlocks()
{
    const std::shared_ptr<Chunk> chunk = holdingChunk.lock();
    const BlockPallete* palette = RootPalette();
    if (!chunk || !palette) {
        return;
    }
    const std::bitset<ID_SPACE> visualIds = IdSet(GlobalData::HaveVFXBlockIds());
    const std::bitset<ID_SPACE> initIds = IdSet(GlobalData::HaveInitFunctionBlockIds());
    visualList.clear();
    initFunctionList.clear();
    // With no special ids at all the scan is skipped, but the lists still count as collected.
    if (visualIds.any() || initIds.any()) {
        const std::span<const CellWord> cells = chunk->Cells();
        for (size_t k = 0; k < cells.size(); ++k) {
            const int id = Cell::BlockId(cells[k]);
            // Passes over air and ids beyond the block range, which have no block type to look up.
            if (id < 1 || id > Cell::MAX_BLOCK_ID) {
                continue;
            }
            const auto bit = static_cast<size_t>(id);
            if (!visualIds.test(bit) && !initIds.test(bit)) {
                continue;
            }
            const BlockType& type = palette->GetBlockSafe(id);
            if (visualIds.test(bit) && type.blockVisual) {
                visualList[type.blockVisual.get()].push_back(static_cast<int>(k));
            }
            if (initIds.test(bit) && type.blockInitFunction) {
                initFunctionList[type.blockInitFunction.get()].push_back(static_cast<int>(k));
            }
        }
    }
    // Has to be set before the repaint below, which does nothing while it is false.
    visualListCollected = true;
    if (IsNear()) {
        RePaintVisualList();
    }
    if (initFunctionList.empty()) {
        return;
    }
    // Init functions run only once the metadata is known, so they can read it for their cells.
    // Otherwise the run is put off until storage answers.
    if (metaDatas) {
        RunInitFunctions();
        return;
    }
    const Ref<ChunkSubControl> self(this);
    LoadMetaData([self](std::shared_ptr<const MetaList> meta) {
        if (ChunkSubControl* host = self.Get()) {
            host->StoreMetaData(std::move(meta));
            host->RunInitFunctions();
        }
    });
}

void ChunkSubControl::RunInitFunctions()
{
    const std::shared_ptr<Chunk> chunk = holdingChunk.lock();
    if (!chunk) {
        return;
    }
    // A copy: a binding may collect the chunk's cells again while it runs.
    const auto bindings = initFunctionList;
    for (const auto& [binding, cells] : bindings) {
        try {
            binding->OnLoaded(*chunk, cells);
        } catch (const std::exception& error) {
            // One bad cell of another player's world must not stop the chunk's other bindings.
            Log::Error("A chunk's block data could not be bound: {}", error.what());
        }
    }
}

void ChunkSubControl::CreateParasite(std::span<const CellWord> voxelMap)
{
    const std::shared_ptr<Chunk> chunk = holdingChunk.lock();
    if (!chunk) {
        return;
    }
    // Ordered by cell index, so that restoring a chunk is the same every time.
    std::set<uint32_t> infos;
    for (size_t i = 0; i < voxelMap.size(); ++i) {
        const CellWord word = voxelMap[i];
        // Ids above the block range belong to free objects; ordinary blocks and air are passed
        // over.
        if ((word & Cell::BLOCK_ID_MASK) > Cell::MAX_BLOCK_ID) {
            // The index sits in the high half, so sorting by number sorts by cell: word 22273 in
            // cell 300 becomes 300 * 65536 + 22273 = 19683073.
            infos.insert(static_cast<uint32_t>(i << 16) | word);
        }
    }
    for (const uint32_t info : infos) {
        ChunkParasite::InstantiateFromInfo(info, *chunk);
    }
}

// Null means either that the metadata is not loaded yet or that the block has none; the overload
// for several indexes tells the two apart.
const ChunkSubControl::Bytes* ChunkSubControl::GetBlockMeta(uint16_t index) const
{
    return metaDatas ? FindMeta(**metaDatas, index) : nullptr;
}

// No value means not loaded. Otherwise the answer has one entry per index, in the same order, with
// null for a block that has no record.
std::optional<std::vector<const ChunkSubControl::Bytes*>>
ChunkSubControl::GetBlockMeta(std::span<const int> indexes) const
{
    if (!metaDatas) {
        return std::nullopt;
    }
    std::vector<const Bytes*> found;
    found.reserve(indexes.size());
    for (int index : indexes) {
        found.push_back(FindMeta(**metaDatas, index));
    }
    return found;
}

// Calls action at once when the metadata is loaded, otherwise from the storage callback. It is
// dropped if the host is destroyed first, so a caller must not count on it being run.
void ChunkSubControl::GetBlockMeta(uint16_t index, std::function<void(const Bytes*)> action)
{
    if (metaDatas) {
        action(GetBlockMeta(index));
        return;
    }
    const Ref<ChunkSubControl> self(this);
    LoadMetaData([self, index, action = std::move(action)](std::shared_ptr<const MetaList> meta) {
        if (ChunkSubControl* host = self.Get()) {
            host->StoreMetaData(std::move(meta));
            action(host->GetBlockMeta(index));
        }
    });
}

void ChunkSubControl::GetBlockMeta(std::vector<int> indexes,
                                   std::function<void(const std::vector<const Bytes*>&)> action)
{
    if (metaDatas) {
        // Always has a value here, because metaDatas was just tested; the check only unwraps it.
        if (const auto found = GetBlockMeta(std::span<const int>(indexes))) {
            action(*found);
        }
        return;
    }
    const Ref<ChunkSubControl> self(this);
    LoadMetaData([self, indexes = std::move(indexes),
                  action = std::move(action)](std::shared_ptr<const MetaList> meta) {
        if (ChunkSubControl* host = self.Get()) {
            host->StoreMetaData(std::move(meta));
            if (const auto found = host->GetBlockMeta(std::span<const int>(indexes))) {
                action(*found);
            }
        }
    });
}

// Unlike RequestMetaData, asks storage even when a list is already held, and so replaces it.
void ChunkSubControl::RebindMetaData()
{
    const Ref<ChunkSubControl> self(this);
    LoadMetaData([self](std::shared_ptr<const MetaList> meta) {
        if (ChunkSubControl* host = self.Get()) {
            host->StoreMetaData(std::move(meta));
            if (host->IsNear()) {
                host->RePaintVisualList();
            }
        }
    });
}

void ChunkSubControl::BindMetaData(std::shared_ptr<const MetaList> meta)
{
    // Compares the pointers, not the contents: the list already held is not painted again, even if
    // its records were edited in place.
    if (metaDatas && *metaDatas == meta) {
        return;
    }
    StoreMetaData(std::move(meta));
    if (IsNear()) {
        RePaintVisualList();
    }
}

// Runs one init function for a single cell, now or once the metadata is loaded. The function is
// held by plain pointer, so it has to live until then.
void ChunkSubControl::ReTriggerInitFunction(const BlockInitFunction* fn, int index)
{
    if (!fn) {
        return;
    }
    const Ref<ChunkSubControl> self(this);
    // Shared by both paths below. It looks up the host and chunk when it runs, since either may be
    // gone after a wait for storage.
    const auto run = [self, fn, index] {
        ChunkSubControl* host = self.Get();
        const std::shared_ptr<Chunk> chunk = host ? host->holdingChunk.lock() : nullptr;
        if (!chunk) {
            return;
        }
        const int cells[] = {index};
        fn->OnLoaded(*chunk, cells);
    };
    if (metaDatas) {
        run();
        return;
    }
    LoadMetaData([self, run](std::shared_ptr<const MetaList> meta) {
        if (ChunkSubControl* host = self.Get()) {
            host->StoreMetaData(std::move(meta));
            run();
        }
    });
}

} // namespace palomir
