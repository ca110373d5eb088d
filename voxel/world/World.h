// The one open world of the "Main" scene.
#pragma once

#include <glm/vec3.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"
#include "voxel/palette/MaterialType.h"
#include "voxel/world/ChunkBuilder.h"
#include "voxel/world/ChunkTable.h"

namespace palomir {

class BiomeCatalogue;
class BiomeEviromentRule;
class BlockPallete;
class BlockType;
class Chunk;
class CreatureDataCentral;
class FXBubbleItem;
class IInteractor;
class Material;
class MeshBlockTable;
class WorldLight;

/// What a world is opened with: the stored world's seed, biome, spawn point and version.
struct WorldSetup {
    int seed = 0;
    std::string biomeName;
    glm::vec3 spawnPoint{0.0f};
    int worldId = 0;
    int serializeVersion = 10;
};

/// The open world: builds the chunks around the spawn point while the loading overlay is held,
/// then keeps the loaded chunks streamed around the player, and runs the world's timers.
/// One at a time, reachable as `World::Instance()`.
class World : public Component {
public:
    World();
    ~World() override;

    static World* Instance();
    static bool IsWorldReady();
    bool IsReady() const { return isReady; }

    // --- shared state -----------------------------------------------------------------------
    /// The local player as block behaviours see it, or nullptr; the player sets itself for its
    /// lifetime.
    static IInteractor* LocalPlayer();
    static void SetLocalPlayer(IInteractor* player);
    static int Seed();
    static const BiomeEviromentRule* BiomeRule();
    static const BlockPallete& Blocktypes();
    static ChunkTable& ActiveChunks();
    /// Raised when streaming drops chunks, with their coordinates in table order.
    static Event<std::vector<ChunkCoord>>& OnChunkRemove();
    /// A reward bubble of the open world's pool, active; none while no world has started.
    static FXBubbleItem* TakeRewardBubble();

    /// Runs `action` now while the world's loading overlay is held on the main thread, else in
    /// a later frame. Any thread may call it; from a worker thread it always waits for a frame.
    static void AddOnFrameTask(std::function<void()> action);

    static Chunk* LookupChunk(int x, int z);
    static Chunk* LookupChunk(ChunkCoord coord);
    /// The chunk of a world position, flooring (unlike `ChunkCoord`'s own constructors).
    static ChunkCoord GetChunkCoordFromVector3(glm::vec3 pos);
    static Chunk* GetChunkFromVector3(glm::vec3 pos);
    /// The same, answering `known` without a table lookup when it is that chunk.
    static Chunk* GetChunkFromVector3(glm::vec3 pos, Chunk* known);
    /// The chunk of an integer cell, (x / 16, z / 16); none for a negative x or z.
    static Chunk* GetChunkFromVector3(glm::ivec3 cell);
    /// The chunk holding the cell column (x, z); none for a negative x or z.
    static Chunk* LookupChunkByBlock(int x, int z);
    static Chunk* LookupChunkByBlock(int x, int z, Chunk* known);
    /// The loaded chunk of a cell in range (see `IsCellInRange`), else none.
    static Chunk* GetBlockChunk(glm::ivec3 cell);
    /// The loaded chunk of a cell, without the height test.
    static Chunk* GetBlockChunkUnsafe(glm::ivec3 cell);
    static glm::ivec3 GetWorldPositionFromChunkCoord(ChunkCoord c)
    {
        return {16 * c.x, 0, 16 * c.z};
    }
    static bool IsChunkInWorld(ChunkCoord c);
    /// Inside the map horizontally and 0 ≤ y < H.
    static bool IsVoxelInWorld(glm::vec3 pos);
    /// Inside the map horizontally and 0 ≤ y ≤ H (the cell y = H reads as air).
    static bool IsCellInRange(glm::ivec3 cell);
    /// The id the biome generates at a cell, without trees or stored edits.
    static int GetVoxelFromSeed(glm::ivec3 cell);

    // --- set by the scene -------------------------------------------------------------------
    /// The object the world streams around.
    Ref<SceneObject> player;
    /// The copy the world's pool of reward bubbles is made of; none makes no bubbles.
    SceneObject::Template fxBubbleItemTemplate;
    /// Chunk materials by mesh layer: solid, cutout, liquid, lava, glass.
    std::vector<std::shared_ptr<Material>> chunkMaterials;
    std::shared_ptr<const BlockPallete> blocktypes;
    /// The biomes to find the world's in; the root's when empty.
    std::shared_ptr<const BiomeCatalogue> biomes;
    /// The world to open.
    WorldSetup setup;
    /// The developers' overlay that F3 shows and hides once the world is ready.
    Ref<SceneObject> debugScreen;

    // --- streaming --------------------------------------------------------------------------
    void InitWorld();
    /// The player stands in another chunk: streams around it, and tells the creature store and
    /// the chunks' special blocks.
    void OnPlayerChangedChunk();
    void CheckViewDistance();
    /// Moves the player; rebuilds the area when the target's chunk is not loaded.
    void TeleNoLoading(glm::vec3 position);
    void Teleport(glm::vec3 position) { TeleNoLoading(position); }
    void ReGenerateWorld();
    glm::vec3 SpawnPosition() const { return spawnPosition; }
    bool IsCreateChunkDone() const { return isCreateChunkDone; }
    /// Chunks waiting for population.
    size_t QueuedChunkCount() const { return buildingChunkQueue.size(); }
    ChunkCoord PlayerLastChunkCoord() const { return playerLastChunkCoord; }
    ChunkCoord PlayerChunkCoord() const { return playerChunkCoord; }

    // --- block queries (world cells) -------------------------------------------------------
    // Outside the map or the height they answer air; in a chunk that is not loaded (or not yet
    // populated) they answer what the biome generates there. Palette lookups go through
    // `GetBlockSafe`, so an id beyond the palette reads as its error entry.
    static int GetBlockId(glm::ivec3 cell);
    static int GetBlockHere(glm::ivec3 cell) { return GetBlockId(cell); }
    static bool AnyBlockHere(glm::ivec3 cell) { return GetBlockId(cell) != 0; }
    /// None outside the map or the height.
    static const BlockType* GetBlockType(glm::ivec3 cell);
    /// (id, facing); the facing is 0 where no chunk is loaded.
    static std::pair<int, int> GetBlock(glm::ivec3 cell);
    static int GetBlockDirection(glm::ivec3 cell);
    /// The raw word of a loaded cell, 0 elsewhere.
    static CellWord GetBlockInfo(glm::ivec3 cell);
    /// The cell holds a block that cannot be walked through.
    static bool CheckForVoxel(glm::ivec3 cell);
    static bool CheckForVoxel(glm::vec3 pos);
    static bool CheckForVoxelLiquid(glm::ivec3 cell);
    /// Whether a pointer at `pos` meets something: a ghost block still to build (which also
    /// cancels the player's destroy action), or a solid block that is not liquid; a solid block of
    /// type `ignorePassId` counts even when liquid. False outside the world or its height.
    static bool CheckBlockAtPointer(glm::vec3 pos, int ignorePassId);
    /// The cell of a table chunk can be walked through; false where no chunk is in the table.
    static bool IsEmptyHere(glm::ivec3 cell);
    static bool CheckIfVoxelTransparentOrNonCube(glm::ivec3 cell, MaterialType material);
    static bool CheckIfVoxelAmbientOcclusion(glm::ivec3 cell, MaterialType material);
    /// Standing at `pos` is held up by the cell below it with room for a body above.
    static bool CanBeStepOn(glm::vec3 pos);
    static bool IsBlockCanBeSteponLocal(const Chunk& chunk, glm::ivec3 local);

    // --- placement and fills -----------------------------------------------------------------
    /// The player's placement of `blockID` aimed at `pos`, with `lastPos` the free cell in front
    /// of the aimed face: into the aimed cell when its block may be replaced, else into
    /// `lastPos`. True only when a cell was written; the block-use event follows the write.
    bool PlaceBlockAt(glm::vec3 pos, glm::ivec3 lastPos, int blockID, uint8_t direction);
    /// Writes (0 removes) a block with replacement allowed and no relighting; answers the chunk
    /// written to, none when no loaded chunk holds the cell or the chunk refused.
    Chunk* PlaceBlockFree(glm::ivec3 cell, int blockID, uint8_t direction);
    /// One cell of a batched write: the block and its facing.
    struct PlacedCell {
        glm::ivec3 cell{0};
        uint16_t blockID = 0;
        uint8_t direction = 0;
    };
    /// Writes many blocks at once, replacing what is there (an instant build): cells of chunks
    /// that are not loaded are skipped; the chunks written to are relit and rebuilt once.
    void PlaceBlocksFree(std::span<const PlacedCell> cells);
    /// Area fills (explosions, the area editor): writes the cells of loaded chunks, skipping
    /// cells that hold a block unless `isOverride`, then relights and rebuilds the chunks.
    void FillBlockNonRecord(std::span<const glm::ivec3> cells, int blockID, uint8_t direction,
                            bool isOverride);
    /// A cell as it was before a recorded fill.
    struct BlockRecord {
        glm::ivec3 cell{0};
        CellWord oldWord = 0;
    };
    /// The same fill, answering the written cells with what they held, for undo.
    std::vector<BlockRecord> FillBlock(std::span<const glm::ivec3> cells, int blockID,
                                       uint8_t direction, bool isOverride);
    /// Puts recorded cells back as they were (undo of `FillBlock`).
    void ReplaceBlock(std::span<const BlockRecord> records);

    /// For chunks: the world's object (chunk objects live under it), the mesh table, the
    /// materials and the light.
    SceneObject& ChunkParent() { return Owner(); }
    std::shared_ptr<const MeshBlockTable> MeshTableShared() const { return meshTable; }
    std::shared_ptr<Material> ChunkMaterial(int layer) const;
    WorldLight& Lighting() { return *lightAccess; }
    ChunkBuilder* Builder() const { return chunkBuilder.Get(); }
    /// A chunk's new render mesh is shown.
    void OnChunkMeshShown(ChunkCoord coord) { OnChunkMeshBuilt().Raise(coord); }
    static Event<ChunkCoord>& OnChunkMeshBuilt();
    /// True while the loading overlay is held by the world (population runs back to back).
    bool IsLoadingLocked() const;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;

private:
    void OpenWhenReady();
    void ReadHiddenBlocks();
    /// Every 600 s of real time: the world's edits go to the server behind the small busy
    /// indicator.
    void AutoPush();
    void GenerateWorld();
    Routine CreateChunks();
    void RebuildAround();
    void RunFrameTasks();
    void MovePlayer(glm::vec3 position);
    /// Reports the scaled seconds since the last report as "visit_time" and starts anew.
    void PushAndResetTimer();
    /// Every 2 s: the player's position under "spawnPosition" + the world's id.
    void SavePlayerPos();
    std::string SpawnPositionKey() const;
    /// Starts the store of the world's mobs once its first chunks stand.
    void StartCreatures();
    /// The position saved by `SavePlayerPos`; none when absent or damaged.
    std::optional<glm::vec3> SavedPlayerPosition() const;
    /// Writes the fill's cells; answers the chunks written to, in first-write order.
    std::vector<Chunk*> WriteFill(std::span<const glm::ivec3> cells, int blockID, uint8_t direction,
                                  bool isOverride, std::vector<BlockRecord>* records);
    void RelightAndRebuild(const std::vector<Chunk*>& chunks);

    glm::vec3 spawnPosition{0.0f};
    ChunkCoord playerChunkCoord;
    ChunkCoord playerLastChunkCoord;
    std::deque<std::shared_ptr<Chunk>> buildingChunkQueue;
    RoutineHandle populationRoutine;
    bool isCreateChunkDone = false;
    bool isReady = false;
    double ingameStartTime = 0.0;
    Ref<ChunkBuilder> chunkBuilder;
    Ref<CreatureDataCentral> creatureDataCentral;
    std::shared_ptr<const MeshBlockTable> meshTable;
    std::unique_ptr<WorldLight> lightAccess;
};

} // namespace palomir
