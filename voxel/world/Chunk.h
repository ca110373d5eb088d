// One column of 16 × H × 16 cells of the open world.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/Ref.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"
#include "voxel/light/ChunkLight.h"
#include "voxel/terrain/DeadBluePrint.h"

namespace palomir {

class BiomeEviromentRule;
class ChunkMeshInput;
class ChunkSubControl;
class Mesh;
class MeshCollider;
class MeshRenderer;
class SceneObject;
class World;

/// A chunk: its cells, light, top map, meshes and scene object. The world owns it; it is the
/// only writer of its cells. Created and queued by the world, populated from the biome, its
/// trees and the stored edits, lit and meshed by the build scheduler, edited, hidden and shown
/// as the player moves, and destroyed when it leaves the streaming area. Main thread only; its
/// mesh job works on copies. Hold it by `std::weak_ptr` past the current call.
class Chunk : public std::enable_shared_from_this<Chunk> {
public:
    Chunk(ChunkCoord coord, World& world, const BiomeEviromentRule& biome);
    ~Chunk();
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    ChunkCoord Coord() const { return coord; }
    /// The chunk's origin (16·x, 0, 16·z).
    glm::ivec3 Position() const { return position; }
    int Hash() const { return coord.Hash(); }

    // --- state ------------------------------------------------------------------------------
    bool IsActive() const { return isActive; }
    /// Shows or hides the chunk's object; nothing when unchanged.
    void SetActive(bool active);
    bool HaveBeenDestroyed() const { return haveBeenDestroyed; }
    bool IsVoxelMapPopulated() const { return isVoxelMapPopulated; }
    bool IsFirstTimeUpdate() const { return isFirstTimeUpdate; }
    bool IsAppeared() const { return isAppeared; }
    bool WaitingForUpdate() const { return waitingForUpdate; }
    /// A mesh job has copied the cells and light and is not collected yet.
    bool IsMeshJobRunning() const { return meshJob != nullptr; }
    bool IsLit() const { return light.isEmmitLightFirstTime; }
    bool HasMaps() const { return !voxelMap1D.empty() && !light.lightMap.empty(); }

    // --- population -------------------------------------------------------------------------
    /// Allocates the maps and fills them from the biome.
    void PopulateVoxelMap();
    /// Filter, trees, then the stored edits; the chunk counts as populated once storage has
    /// laid them over the map, which may be in a later frame.
    void PopulateComplete();

    // --- building ---------------------------------------------------------------------------
    /// Asks for a new render mesh. With both flags (an edit or a relight) the request is
    /// deferred a frame and merged with any other before then.
    void UpdateChunk(bool forceComplete, bool waitingExecute);
    /// Collects a finished mesh job and shows its mesh; never waits.
    bool TryToCompleteBuild();
    /// Drops the collision mesh, so that the next request builds it anew.
    void MarkColliderMeshAsDirty();
    /// Cooks the collision mesh unless one exists; answers whether the chunk has one now.
    bool RequestColliderMesh();
    bool HasColliderMesh() const { return hasColliderMesh; }
    /// Frees the maps, joins a running job and destroys the object. Twice is harmless.
    void DestroyChunk();

    bool IsAllChunkAroundExist() const;
    bool IsAllChunkAroundEmmitLight() const;
    bool IsAllChunkAroundExistAndLighted() const;
    bool IsAllChunkAroundExistAndNotDestroyed() const;

    // --- light ------------------------------------------------------------------------------
    /// The first lighting: own sources plus what the side chunks sent.
    void EmmitLightWhenInit();
    ChunkLight& Light() { return light; }
    const ChunkLight& Light() const { return light; }

    // --- edits (world cell positions) -------------------------------------------------------
    /// Places `newID` (0 removes) at the cell; answers the placed id, the removed id, or 0 when
    /// refused (the bottom layer, a negative id, an occupied cell without `allowReplace`, an
    /// unknown stored block).
    int EditBlock(glm::vec3 pos, int newID, uint8_t direction, bool recalculateLightNow,
                  bool allowReplace);
    /// Swaps the block and keeps a directional block's facing.
    int EditBlockKeepDirection(glm::vec3 pos, int newID, bool recalculateLightNow);
    /// Area fills: writes and reports, no light; true when the cell changed.
    bool EditBlockFillMode(glm::ivec3 pos, int newID, uint8_t direction, bool alsoUpdateChunk);
    /// Puts back a word exactly as it was (undo of an area edit): facing, kept bits, edited
    /// air and free objects included. Rebuilds, no light; true when the cell changed.
    bool RestoreWord(glm::ivec3 pos, CellWord word);
    /// Writes a word and reports it; no mesh, light, event or sound.
    void EditBlockSilently(uint16_t index, uint16_t word);
    /// Writes words pairwise with no report, mesh, light or event: for weather, which reports
    /// only the changes near the player itself. Indexes outside the map are skipped.
    void WriteWordsUnreported(std::span<const int> indexes, std::span<const uint16_t> words);
    /// Asks the side chunks that touch this local cell to rebuild.
    void UpdateSurroundingVoxels(int x, int y, int z);
    /// The same, only for cells on the chunk's sides.
    void UpdateSurroundingVoxelsOptimized(int x, int y, int z);

    // --- queries (world cell positions; outside this chunk they answer air) ----------------
    int GetBlockFromGlobalVector3(glm::ivec3 pos) const;
    CellWord GetBlockUshortInfoFromGlobalVector3(glm::ivec3 pos) const;
    std::pair<int, int> GetBlockInfoFromGlobalVector3(glm::ivec3 pos) const;
    int GetBlockDirectionFromGlobalVector3(glm::ivec3 pos) const;
    int GetBlockFromLocalVector3(glm::ivec3 local) const;
    /// The cells; empty before population and after destruction.
    std::span<const CellWord> Cells() const { return voxelMap1D; }

    /// The highest non-air cell of each (x, z) column, built when first read after an edit.
    std::span<const uint16_t> TopMap();
    /// Drops the top map 2-3 s from now, so that the next read builds it again.
    void MarkTopMapAsDirty();

    /// Raised when a chunk drops its collision mesh, with its coordinate.
    static Event<ChunkCoord>& OnChunkColliderClear();

    const std::vector<DeadBluePrint>& WorldTrees() const { return worldTree; }
    /// The host of the chunk's decorations, block data and free objects.
    ChunkSubControl* SubControl() const;
    /// The cell's world position (its lower corner).
    glm::ivec3 ToGlobalPoint(int index) const;
    /// The mesh shown, none before the first build.
    const Mesh* RenderMesh() const { return selfMesh.get(); }

private:
    struct MeshJob;
    struct PendingFill;

    void Init();
    void FinishPopulation();
    void RunCompanionCheck();
    /// The cells and light with the neighbours' border cells, as a mesh job reads them.
    ChunkMeshInput CopyMaps() const;
    void ScheduleMeshJob();
    void CompleteUpdateChunk(MeshJob& job);
    /// The new block's place sound, or the old one's break sound when the cell is cleared.
    static void PlayEditSound(glm::ivec3 cell, int oldId, int newId);
    void ReportEdit(int index, int direction, int newId, CellWord word);
    Chunk* Side(int dx, int dz) const;
    bool LocalCell(glm::ivec3 pos, int& index) const;

    ChunkCoord coord;
    glm::ivec3 position{0};
    World* world;
    const BiomeEviromentRule* biome;
    int height;

    Ref<SceneObject> chunkObject;
    Ref<MeshRenderer> meshRenderer;
    Ref<MeshCollider> meshCollider;
    Ref<ChunkSubControl> subControl;
    std::shared_ptr<Mesh> selfMesh;
    bool hasColliderMesh = false;

    std::vector<CellWord> voxelMap1D;
    ChunkLight light;
    std::vector<uint16_t> topMap;
    std::vector<DeadBluePrint> worldTree;
    std::unique_ptr<MeshJob> meshJob;
    std::shared_ptr<PendingFill> pendingFill;

    bool isActive = true;
    bool isVoxelMapPopulated = false;
    bool haveBeenDestroyed = false;
    bool waitingForUpdate = false;
    bool isAppeared = false;
    bool isFirstTimeUpdate = false;
    bool topMapDropPending = false;
    /// A build was asked for and no mesh job has copied the cells since.
    bool rebuildPending = false;
    bool deferredRequest = false;
};

} // namespace palomir
