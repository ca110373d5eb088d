// The one open world of the "Main" scene.
#pragma once

#include <glm/vec3.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"
#include "voxel/world/ChunkBuilder.h"
#include "voxel/world/ChunkTable.h"

namespace palomir {

class BiomeCatalogue;
class BiomeEviromentRule;
class BlockPallete;
class Chunk;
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
    static int Seed();
    static const BiomeEviromentRule* BiomeRule();
    static const BlockPallete& Blocktypes();
    static ChunkTable& ActiveChunks();
    /// Raised when streaming drops chunks, with their coordinates in table order.
    static Event<std::vector<ChunkCoord>>& OnChunkRemove();

    /// Runs `action` now while the world's loading overlay is held on the main thread, else in
    /// a later frame. Any thread may call it; from a worker thread it always waits for a frame.
    static void AddOnFrameTask(std::function<void()> action);

    static Chunk* LookupChunk(int x, int z);
    static Chunk* LookupChunk(ChunkCoord coord);
    /// The chunk of a world position, flooring (unlike `ChunkCoord`'s own constructors).
    static ChunkCoord GetChunkCoordFromVector3(glm::vec3 pos);
    Chunk* GetChunkFromVector3(glm::vec3 pos) const;

    // --- set by the scene -------------------------------------------------------------------
    /// The object the world streams around.
    Ref<SceneObject> player;
    /// Chunk materials by mesh layer: solid, cutout, liquid, lava, glass.
    std::vector<std::shared_ptr<Material>> chunkMaterials;
    std::shared_ptr<const BlockPallete> blocktypes;
    /// The biomes to find the world's in; the root's when empty.
    std::shared_ptr<const BiomeCatalogue> biomes;
    /// The world to open.
    WorldSetup setup;

    // --- streaming --------------------------------------------------------------------------
    void InitWorld();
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

    // --- block queries and placement ---------------------------------------------------------
    /// The id at a world cell; from the biome generator where no chunk is loaded.
    int GetBlockId(glm::ivec3 pos) const;
    /// The raw word at a loaded cell, 0 elsewhere.
    CellWord GetBlock(glm::ivec3 pos) const;
    int GetBlockDirection(glm::ivec3 pos) const;
    /// Whether the cell holds a solid block (for the player's collision and targeting).
    bool CheckForVoxel(glm::vec3 pos) const;
    /// Places (or, with 0, removes) a block at a world cell through its chunk. Answers false
    /// when no chunk holds the cell or the chunk refused the edit.
    bool PlaceBlockAt(glm::ivec3 pos, int id, uint8_t direction, bool allowReplace = false);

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
    bool IsLoadingLocked() const { return loadingLocked; }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void GenerateWorld();
    Routine CreateChunks();
    void RebuildAround();
    void RunFrameTasks();
    void MovePlayer(glm::vec3 position);

    glm::vec3 spawnPosition{0.0f};
    ChunkCoord playerChunkCoord;
    ChunkCoord playerLastChunkCoord;
    std::deque<std::shared_ptr<Chunk>> buildingChunkQueue;
    RoutineHandle populationRoutine;
    bool isCreateChunkDone = false;
    bool isReady = false;
    bool loadingLocked = false;
    Ref<ChunkBuilder> chunkBuilder;
    std::shared_ptr<const MeshBlockTable> meshTable;
    std::unique_ptr<WorldLight> lightAccess;
};

} // namespace palomir
