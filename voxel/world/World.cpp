#include "voxel/world/World.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "voxel/data/VoxelData.h"
#include "voxel/mesh/MeshBlockTable.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkBuilder.h"
#include "voxel/world/WorldLight.h"

#include <cmath>
#include <thread>

namespace palomir {

namespace {

struct WorldShared {
    Ref<World> instance;
    int seed = 0;
    const BiomeEviromentRule* biomeRule = nullptr;
    std::shared_ptr<const BlockPallete> blocktypes;
    ChunkTable activeChunks;
    Event<std::vector<ChunkCoord>> chunkRemove;
    Event<ChunkCoord> meshBuilt;
    std::mutex taskMutex;
    std::deque<std::function<void()>> onFrameTask;
};

WorldShared& Shared()
{
    static WorldShared shared;
    return shared;
}

std::thread::id mainThread = std::this_thread::get_id();

constexpr int TASKS_A_FRAME_WHILE_LOADING = 100;
constexpr int TASKS_A_FRAME = 1;
constexpr float KEEP_MARGIN = 120.0f;
constexpr float DROP_MARGIN = 450.0f;
constexpr float POPULATION_REST_SECONDS = 0.2f;
constexpr float SAVE_SECONDS = 60.0f;
constexpr float SAVE_POSITION_SECONDS = 2.0f;
constexpr float WORLD_END_SECONDS = 0.5f;

} // namespace

World::World() = default;
World::~World() = default;

World* World::Instance()
{
    return Shared().instance.Get();
}

bool World::IsWorldReady()
{
    World* world = Instance();
    return world && world->isReady;
}

int World::Seed()
{
    return Shared().seed;
}

const BiomeEviromentRule* World::BiomeRule()
{
    return Shared().biomeRule;
}

const BlockPallete& World::Blocktypes()
{
    return *Shared().blocktypes;
}

ChunkTable& World::ActiveChunks()
{
    return Shared().activeChunks;
}

Event<std::vector<ChunkCoord>>& World::OnChunkRemove()
{
    return Shared().chunkRemove;
}

Event<ChunkCoord>& World::OnChunkMeshBuilt()
{
    return Shared().meshBuilt;
}

void World::AddOnFrameTask(std::function<void()> action)
{
    World* world = Instance();
    // TODO: also require that the loading overlay is held by the world once it lands.
    if (world && world->loadingLocked && std::this_thread::get_id() == mainThread) {
        action();
        return;
    }
    std::lock_guard lock(Shared().taskMutex);
    Shared().onFrameTask.push_back(std::move(action));
}

Chunk* World::LookupChunk(int x, int z)
{
    return LookupChunk(ChunkCoord(x, z));
}

Chunk* World::LookupChunk(ChunkCoord coord)
{
    return Shared().activeChunks.Find(coord.Hash());
}

ChunkCoord World::GetChunkCoordFromVector3(glm::vec3 pos)
{
    return ChunkCoord(static_cast<int>(std::floor(pos.x * 0.0625f)),
                      static_cast<int>(std::floor(pos.z * 0.0625f)));
}

Chunk* World::GetChunkFromVector3(glm::vec3 pos) const
{
    return LookupChunk(GetChunkCoordFromVector3(pos));
}

std::shared_ptr<Material> World::ChunkMaterial(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(chunkMaterials.size())) {
        return nullptr;
    }
    return chunkMaterials[static_cast<size_t>(layer)];
}

// --- life cycle --------------------------------------------------------------------------------

void World::OnStart()
{
    // TODO: reset the checkpoint and gift box caches once block logic lands.
    // TODO: wait until WorldState.IsReady and take seed, biome, spawn point and version from
    // the open world once world storage lands; until then the scene's setup opens the world.
    InitWorld();
    // TODO: create the bubble and sound-note effect pools, log the event world's visits and
    // read "hide_when_not_found_blocks" once effects, the event world and remote settings land.
}

void World::InitWorld()
{
    auto& shared = Shared();
    mainThread = std::this_thread::get_id();
    shared.instance = Ref<World>(this);
    shared.seed = setup.seed;
    Log::Info("Initiating world with seed: {}", setup.seed);
    if (!blocktypes) {
        const GlobalData* root = GlobalData::Instance().Get();
        blocktypes = root ? root->blockPallete : nullptr;
    }
    shared.blocktypes = blocktypes;
    const GlobalData* global = GlobalData::Instance().Get();
    if (biomes) {
        shared.biomeRule = biomes->Find(setup.biomeName);
    } else {
        shared.biomeRule = global ? global->GetBiome(setup.biomeName) : nullptr;
    }
    if (!shared.biomeRule || !shared.blocktypes) {
        // TODO: go back to "Home" with a notice once the toast stack lands.
        Log::Error("The world's biome \"{}\" is unknown", setup.biomeName);
        return;
    }
    VoxelData::SetCurrentSerializeVersion(setup.serializeVersion);
    meshTable = std::make_shared<MeshBlockTable>(*shared.blocktypes);
    lightAccess = std::make_unique<WorldLight>();
    Random::Global().Seed(setup.seed);
    shared.activeChunks.Clear();

    const int height = VoxelData::ChunkHeight();
    spawnPosition = setup.spawnPoint;
    const std::string key = "spawnPosition" + std::to_string(setup.worldId);
    // TODO: start from the position saved under "spawnPosition" + id (plus 1 on y) once the
    // position text of the common maths is wired here.
    (void)key;
    if (spawnPosition.y < 0.0f) {
        spawnPosition.y = static_cast<float>(height - 3);
    }
    if (glm::dot(spawnPosition, spawnPosition) < 1e-10f) {
        const float middle = VoxelData::WorldSizeInChunks * 16 / 2.0f;
        spawnPosition = {middle, static_cast<float>(height - 3), middle};
    }
    Log::Info("Spawn position: ({}, {}, {})", spawnPosition.x, spawnPosition.y, spawnPosition.z);

    loadingLocked = true;
    GenerateWorld();
    playerLastChunkCoord = playerChunkCoord =
        GetChunkCoordFromVector3(player ? player->GetTransform().Position() : spawnPosition);
    chunkBuilder = &Owner().AddComponent<ChunkBuilder>();
    // TODO: bake the blueprint ghosts of the player's own world once blueprints land.
    Commons::SetInterval(
        *this,
        [] {
            // TODO: commit the world's edits (WorldState.Commit(false)) once world storage lands.
        },
        SAVE_SECONDS);
    Commons::SetInterval(
        *this,
        [] {
            // TODO: save the player's position under "spawnPosition" + id once the player lands.
        },
        SAVE_POSITION_SECONDS);
    isReady = true;
    Log::Info("World initialized");
    Commons::WaitNextFrame(*this, [this] {
        if (ChunkBuilder* builder = chunkBuilder.Get()) {
            builder->ForceBuildSequentially(true);
        }
        loadingLocked = false;
        // TODO: release the loading overlay's world lock and start the world's creatures once
        // the overlay and creature records land.
    });
    // TODO: push every 600 s of real time once world storage lands.
}

void World::GenerateWorld()
{
    const ChunkCoord c = GetChunkCoordFromVector3(spawnPosition);
    const int vd = VoxelData::ViewDistanceInChunks;
    for (int i = c.x - vd; i < c.x + vd; ++i) {
        for (int j = c.z - vd; j < c.z + vd; ++j) {
            if (i < 0 || j < 0 || i >= VoxelData::WorldSizeInChunks ||
                j >= VoxelData::WorldSizeInChunks) {
                continue;
            }
            auto chunk = std::make_shared<Chunk>(ChunkCoord(i, j), *this, *Shared().biomeRule);
            chunk->SetActive(true);
            buildingChunkQueue.push_back(std::move(chunk));
        }
    }
    populationRoutine = StartRoutine(CreateChunks());
    MovePlayer(spawnPosition + glm::vec3(0.0f, 1.0f, 0.0f));
    // TODO: open the support hint once the event world's hint button lands.
}

void World::MovePlayer(glm::vec3 position)
{
    // TODO: move through Player.ForceMoveTo once the player lands.
    if (SceneObject* p = player.Get()) {
        p->GetTransform().SetPosition(position);
    }
}

Routine World::CreateChunks()
{
    auto& table = Shared().activeChunks;
    for (;;) {
        while (!buildingChunkQueue.empty()) {
            std::shared_ptr<Chunk> chunk = std::move(buildingChunkQueue.front());
            buildingChunkQueue.pop_front();
            if (table.Contains(chunk->Hash())) {
                chunk->DestroyChunk(); // queued twice before the first copy was populated
                continue;
            }
            chunk->PopulateVoxelMap();
            chunk->PopulateComplete();
            table.Put(chunk->Hash(), chunk);
            if (static_cast<int>(table.Count()) > VoxelData::PrebuildChunkCount || !loadingLocked) {
                co_await EndOfFrame();
            }
        }
        co_await WaitSeconds(POPULATION_REST_SECONDS);
        isCreateChunkDone = true;
    }
}

void World::OnFrame()
{
    RunFrameTasks();
    if (!IsWorldReady()) {
        return;
    }
    playerChunkCoord =
        GetChunkCoordFromVector3(player ? player->GetTransform().Position() : spawnPosition);
    if (!(playerChunkCoord == playerLastChunkCoord)) {
        CheckViewDistance();
        // TODO: show and hide creatures and tell the special-block hosts once they land.
    }
    // TODO: toggle the debug overlay on F3 once it lands.
}

void World::RunFrameTasks()
{
    auto& shared = Shared();
    const int budget = loadingLocked ? TASKS_A_FRAME_WHILE_LOADING : TASKS_A_FRAME;
    for (int i = 0; i < budget; ++i) {
        std::function<void()> task;
        {
            std::lock_guard lock(shared.taskMutex);
            if (shared.onFrameTask.empty()) {
                return;
            }
            task = std::move(shared.onFrameTask.front());
            shared.onFrameTask.pop_front();
        }
        CallGuarded(task);
    }
}

void World::CheckViewDistance()
{
    if (!isCreateChunkDone) {
        return;
    }
    auto& table = Shared().activeChunks;
    const ChunkCoord c = playerChunkCoord;
    playerLastChunkCoord = playerChunkCoord;
    const float sqrView = static_cast<float>(VoxelData::SqrViewDistanceInChunks);
    std::vector<ChunkCoord> removed;
    for (const auto& chunk : table.Snapshot()) {
        const float dx = static_cast<float>(chunk->Coord().x - c.x);
        const float dz = static_cast<float>(chunk->Coord().z - c.z);
        const float d = dx * dx + dz * dz;
        if (d <= sqrView + KEEP_MARGIN) {
            continue;
        }
        if (d > sqrView + DROP_MARGIN) {
            std::shared_ptr<Chunk> gone = table.Remove(chunk->Hash());
            removed.push_back(chunk->Coord());
            AddOnFrameTask([gone] { gone->DestroyChunk(); });
        } else {
            chunk->SetActive(false);
        }
    }
    table.Compact();
    if (!removed.empty()) {
        Shared().chunkRemove.Raise(removed);
    }
    const int vd = VoxelData::ViewDistanceInChunks;
    for (int i = c.x - vd; i < c.x + vd; ++i) {
        for (int j = c.z - vd; j < c.z + vd; ++j) {
            const int di = i - c.x;
            const int dj = j - c.z;
            if (di * di + dj * dj > VoxelData::SqrViewDistanceInChunks) {
                continue;
            }
            if (Chunk* chunk = LookupChunk(i, j)) {
                chunk->SetActive(true);
            } else {
                buildingChunkQueue.push_back(
                    std::make_shared<Chunk>(ChunkCoord(i, j), *this, *Shared().biomeRule));
            }
        }
    }
}

void World::TeleNoLoading(glm::vec3 position)
{
    MovePlayer(position);
    playerChunkCoord = GetChunkCoordFromVector3(position);
    spawnPosition = position;
    if (LookupChunk(playerChunkCoord)) {
        CheckViewDistance();
        return;
    }
    RebuildAround();
}

void World::ReGenerateWorld()
{
    if (SceneObject* p = player.Get()) {
        spawnPosition = p->GetTransform().Position();
    }
    RebuildAround();
}

void World::RebuildAround()
{
    // TODO: lock the loading overlay with the world as owner once it lands.
    loadingLocked = true;
    StopRoutine(populationRoutine);
    for (auto& chunk : buildingChunkQueue) {
        chunk->DestroyChunk();
    }
    buildingChunkQueue.clear();
    auto& table = Shared().activeChunks;
    std::vector<ChunkCoord> removed;
    for (const auto& chunk : table.Snapshot()) {
        removed.push_back(chunk->Coord());
        chunk->DestroyChunk();
    }
    table.Clear();
    // Everything that held on to the old chunks lets go of them before the new ones come.
    if (!removed.empty()) {
        Shared().chunkRemove.Raise(removed);
    }
    GenerateWorld();
    playerLastChunkCoord = playerChunkCoord = GetChunkCoordFromVector3(spawnPosition);
    Commons::WaitNextFrame(*this, [this] {
        if (ChunkBuilder* builder = chunkBuilder.Get()) {
            builder->ForceBuildSequentially(true);
        }
        loadingLocked = false;
        // TODO: release the world's loading overlay lock once it lands.
    });
}

void World::OnDestroy()
{
    auto& shared = Shared();
    StopAllRoutines();
    std::vector<std::shared_ptr<Chunk>> chunks = shared.activeChunks.Snapshot();
    for (auto& chunk : buildingChunkQueue) {
        chunks.push_back(chunk);
    }
    buildingChunkQueue.clear();
    if (shared.instance.Get() == this) {
        shared.activeChunks.Clear();
    }
    // The chunks' objects go with the scene; their buffers go now.
    for (auto& chunk : chunks) {
        chunk->DestroyChunk();
    }
    // TODO: report the visit time once analytics land.
    (void)WORLD_END_SECONDS;
}

// --- queries -----------------------------------------------------------------------------------

CellWord World::GetBlock(glm::ivec3 pos) const
{
    const Chunk* chunk = GetChunkFromVector3(glm::vec3(pos));
    return chunk ? chunk->GetBlockUshortInfoFromGlobalVector3(pos) : CellWord{0};
}

int World::GetBlockId(glm::ivec3 pos) const
{
    if (const Chunk* chunk = GetChunkFromVector3(glm::vec3(pos));
        chunk && chunk->IsVoxelMapPopulated()) {
        return chunk->GetBlockFromGlobalVector3(pos);
    }
    // TODO: answer from the biome generator for unloaded chunks.
    return 0;
}

int World::GetBlockDirection(glm::ivec3 pos) const
{
    return GetBlock(pos) >> 14;
}

bool World::CheckForVoxel(glm::vec3 pos) const
{
    const glm::ivec3 cell{static_cast<int>(std::floor(pos.x)), static_cast<int>(std::floor(pos.y)),
                          static_cast<int>(std::floor(pos.z))};
    const int id = GetBlockId(cell);
    return id != 0 && Blocktypes().GetBlockSafe(id).isSolid;
}

bool World::PlaceBlockAt(glm::ivec3 pos, int id, uint8_t direction, bool allowReplace)
{
    Chunk* chunk = GetChunkFromVector3(glm::vec3(pos));
    if (!chunk || !chunk->IsVoxelMapPopulated()) {
        return false;
    }
    return chunk->EditBlock(glm::vec3(pos), id, direction, true, allowReplace) != 0;
}

} // namespace palomir
