// What a chunk has beyond its plain cells.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Event.h"
#include "platform/Scene.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"
#include "voxel/world/BlockMetaData.h"

namespace palomir {

class BlockInitFunction;
class BlockVisual;
class Chunk;
class Material;

/// The per-chunk host on a chunk's object: the decorations of its decorated blocks (shown while
/// the player is within squared chunk distance 10), the load-time bindings of its blocks, the
/// chunk's block metadata (loaded on demand), the free objects stored in its cells, and the
/// near and far material swap at squared distance 32. Main thread only.
class ChunkSubControl : public Component {
public:
    /// Squared chunk distances: decorations show below the first, the near material below the
    /// second.
    static constexpr float SQR_RENDER_DISTANCE = 10.0f;
    static constexpr float SQR_NEAR_SWAP_DISTANCE = 32.0f;

    using Bytes = std::vector<uint8_t>;
    using MetaList = std::vector<BlockMetaData>;

    /// Raised by the world each time the player enters another chunk.
    static Event<>& OnPlayerMoveToOtherChunk();

    /// The chunk served; set once its cells are populated.
    std::weak_ptr<Chunk> holdingChunk;
    ChunkCoord holdingCoord;
    /// The decoration objects shown now; the visuals add what they create.
    std::vector<Ref<SceneObject>> visualObjects;

    bool NearbyState() const { return nearbyState; }
    bool CurrentNearbyState() const { return currentNearbyState; }
    bool IsMetaDataLoaded() const { return metaDatas.has_value(); }
    /// Decorated cells by visual, and bound cells by binding, each in cell order.
    const std::map<const BlockVisual*, std::vector<int>>& VisualList() const { return visualList; }
    const std::map<const BlockInitFunction*, std::vector<int>>& InitFunctionList() const
    {
        return initFunctionList;
    }

    /// Replaces the first entry of `materials` that is `far` by `near` when `nearby`, or the
    /// first that is `near` by `far` when not; changes nothing without both or without such an
    /// entry. Answers whether it replaced one.
    static bool SwapIn(std::vector<std::shared_ptr<Material>>& materials, bool nearby,
                       const std::shared_ptr<Material>& near, const std::shared_ptr<Material>& far);
    /// The same with the root's pair, for a chunk's list.
    static bool SwapInRootPair(std::vector<std::shared_ptr<Material>>& materials, bool nearby);

    void CheckDistance();
    void ChangeState(bool newState);
    void SwapMaterial(bool newState);
    void RequestMetaData();
    void RePaintVisualList();
    /// Finds the chunk's decorated and bound blocks again; after population and cell changes.
    void CollectVisualBlocks();
    /// Turns every free-object cell of the map into a live object; once, at population.
    void CreateParasite(std::span<const CellWord> voxelMap);

    /// The cell's bytes; none when it has none or the metadata is not loaded.
    const Bytes* GetBlockMeta(uint16_t index) const;
    /// One entry per index, in order (none where a cell has no bytes); none when not loaded.
    std::optional<std::vector<const Bytes*>> GetBlockMeta(std::span<const int> indexes) const;
    /// The same, loading the metadata first when it is not loaded.
    void GetBlockMeta(uint16_t index, std::function<void(const Bytes*)> action);
    void GetBlockMeta(std::vector<int> indexes,
                      std::function<void(const std::vector<const Bytes*>&)> action);
    /// Loads the metadata again, loaded or not.
    void RebindMetaData();
    /// World storage hands over a new or replaced list.
    void BindMetaData(std::shared_ptr<const MetaList> meta);
    void ReTriggerInitFunction(const BlockInitFunction* fn, int index);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    float PlayerSqrDistance() const;
    bool IsNear() const { return PlayerSqrDistance() < SQR_RENDER_DISTANCE; }
    void DestroyVisualObjects();
    void RunInitFunctions();
    /// Asks world storage for the chunk's metadata; `onDone` gets none when storage has none.
    void LoadMetaData(std::function<void(std::shared_ptr<const MetaList>)> onDone);
    void StoreMetaData(std::shared_ptr<const MetaList> meta);

    std::optional<std::shared_ptr<const MetaList>> metaDatas;
    std::map<const BlockVisual*, std::vector<int>> visualList;
    bool visualListCollected = false;
    std::map<const BlockInitFunction*, std::vector<int>> initFunctionList;
    bool nearbyState = false;
    bool currentNearbyState = false;
    Subscription moveSubscription;
};

} // namespace palomir
