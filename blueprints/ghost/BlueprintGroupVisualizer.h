// The ghost of a blueprint in the world: the blocks still to build, drawn see-through.
#pragma once

#include "blueprints/ghost/BlueprintBakedData.h"
#include "platform/Scene.h"
#include "voxel/cell/ChunkCoord.h"

#include <glm/vec3.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace palomir {

class GuideBox;
class Material;
class MeshRenderer;
struct BlueprintProgressInfo;

/// A group of ghost blocks standing in the cells of a placed blueprint that are offered for
/// building, or, while the player places it, in every cell. Box cell (x, y, z) lies in world
/// cell floor(P + R·(x + ½, y + ½, z + ½)), P the group's position and R its turn of
/// `Rotation()` quarter turns. The ghost blocks are drawn batched, a mesh per 16 × 16 column;
/// blocks that collide with the world are marked red. Main thread only.
class BlueprintGroupVisualizer : public Component {
public:
    /// One offered cell shown as a ghost block.
    struct GhostBlock {
        glm::ivec3 localPos{0};
        glm::ivec3 worldPos{0};
        /// The stored facing, applied in the group's own frame.
        uint8_t rotation = 0;
        uint16_t blockID = 0;
        bool highlighted = false;
    };
    /// What a tap on a cell did: whether a ghost block stood there, and whether it was built.
    struct PlaceResult {
        bool hit = false;
        bool placed = false;
    };

    /// A new group object (inactive groups stay callable).
    static Ref<BlueprintGroupVisualizer> Create(Ref<SceneObject> parent = {});
    /// The coin price of building that many blocks at once.
    static int GetRequirePrice(int blockCount);

    /// Bakes the build of a record (`progressData` empty for a fresh one) and shows it at the
    /// record's position and turn. `isPlacing` shows every cell.
    void Init(const BlueprintProgressInfo& info, std::vector<uint8_t> progressData, bool isPlacing);
    /// Whether the record named a known blueprint whose progress fits it.
    bool IsValid() const { return bakedData && bakedData->IsValid(); }

    /// Makes the ghost blocks match the offered cells again and rebuilds the meshes.
    void UpdateState();
    /// Turns the group about its centre by quarter turns.
    void Rotate(int quarterTurns);
    /// Moves the group by whole cells and recomputes the blocks' cells.
    void Move(glm::ivec3 delta);
    void ReCalculateBlocksWorldPos();

    /// Whether a ghost block stands in the world cell.
    bool IsThereAnyBlock(glm::ivec3 cell) const;
    /// The same, answering false at once when no ghost block lies in that chunk.
    bool IsThereAnyBlock(glm::ivec3 cell, ChunkCoord chunkCoord) const;
    /// Builds the ghost block in a tapped cell from the inventory, if one stands there.
    PlaceResult TryPlaceTo(glm::ivec3 cell, ChunkCoord chunkCoord);
    /// Builds ghost block `index` (the guide box's is 0) from the inventory and has the world
    /// write it; nothing happens while its cell is not loaded.
    void PlaceTo(size_t index);

    /// Marks each ghost block that is outside the world's buildable height or whose cell is
    /// not empty; true when any is.
    bool UpdateBlockState();
    /// Whether any cell of the group lies in a chunk that is not loaded (and so cannot be
    /// written).
    bool AnyBlockInUnloadedChunk() const;
    /// Writes every block still to build into the world at once, then completes the group.
    void FinishAll();
    /// Empties the world cells under the ghost blocks.
    void ClearOverlapSpace();
    /// Drops this placed group and its record; blocks already built stay.
    void Cancel();
    int GetRequirePrice() const;

    const BlueprintBakedData& BakedData() const { return *bakedData; }
    const BluePrint* Blueprint() const { return bakedData ? bakedData->Blueprint() : nullptr; }
    const std::vector<GhostBlock>& Blocks() const { return renderingBlock; }
    bool IsDone() const { return bakedData && bakedData->IsDone(); }
    bool IsPlacing() const { return isPlacing; }
    int Rotation() const { return rotation; }
    bool AnyBlockOutsideWorld() const { return anyBlockOutsideWorld; }
    /// P + R·(pivot + ½).
    glm::vec3 Center() const;
    /// The world cell of a box cell at the group's position and turn.
    glm::ivec3 WorldCellOf(glm::ivec3 local) const;
    /// The block most recently taken from the inventory: id, and its facing in the world.
    std::pair<uint16_t, uint8_t> lastPlaceBlockIdAndRotate{0, 0};

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void BuildMeshes();
    void BindGuideBox();
    /// Takes one of the block from the inventory and marks its cell built.
    bool TakeFromInventory(size_t index);

    std::unique_ptr<BlueprintBakedData> bakedData;
    std::vector<GhostBlock> renderingBlock;
    std::vector<ChunkCoord> containerChunk;
    std::vector<Ref<SceneObject>> meshObjects;
    Ref<SceneObject> highlightObject;
    Ref<GuideBox> guideBox;
    int rotation = 0;
    bool isPlacing = false;
    bool anyBlockOutsideWorld = false;
    float shownSeconds = 0.0f;
};

} // namespace palomir
