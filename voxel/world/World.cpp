/*
 * Opens a world, keeps the chunks around the player loaded, and answers block reads and writes.
 * The opening runs from OnStart through OpenWhenReady to InitWorld, which fills the shared state
 * that the static functions read. GenerateWorld and CheckViewDistance queue chunks; the
 * CreateChunks routine populates them one by one and puts them in the shared table. Block ids come
 * from a populated chunk or else from the terrain generator, while writes need a populated chunk.
 * Work from other threads enters through AddOnFrameTask and is run by RunFrameTasks.
 */
#include "voxel/world/World.h"

#include "actors/inventory/Inventory.h"
#include "actors/player/Player.h"
#include "actors/vehicles/VehicleVariant.h"
#include "blocklogic/checkpoint/Checkpoint.h"
#include "blocklogic/giftbox/Giftbox.h"
#include "blocklogic/progress/ProgressModule.h"
#include "blocklogic/sound/NoteBubbles.h"
#include "blueprints/ghost/BlueprintGhosts.h"
#include "community/event/EventWorldBtn.h"
#include "community/hint/HintButton.h"
#include "foundation/commons/Commons.h"
#include "foundation/hub/WorldEventSystem.h"
#include "foundation/math/CommonMath.h"
#include "foundation/root/GlobalData.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/services/ServiceManager.h"
#include "platform/Analytics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "storage/creatures/CreatureDataCentral.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/widgets/FXBubbleItem.h"
#include "voxel/cell/CellWord.h"
#include "voxel/data/VoxelData.h"
#include "voxel/light/BlockLighting.h"
#include "voxel/mesh/MeshBlockTable.h"
#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkBuilder.h"
#include "voxel/world/ChunkParasiteManager.h"
#include "voxel/world/ChunkSubControl.h"
#include "voxel/world/WorldLight.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <thread>

namespace palomir {

namespace {

/// In the event world, the time spent there is counted and reported this often.
constexpr float EVENT_LOG_SECONDS = 90.0f;
// Packs the two parts of the progress into one number: (2, 35) is sent as 235. It can be split
// again only while the second part stays below 100.
constexpr int PROGRESS_PER_TRACK = 100;

/// Adds an interval to the time spent in the event world and reports it with the course's
/// progress and the gift boxes found.
void LogEventWorldTime()
{
    try {
        const int worldId = WorldState::WorldModelData() ? WorldState::WorldModelData()->Id : 0;
        const std::string key = "timeInWorld" + std::to_string(worldId);
        const int time = Prefs::GetInt(key, 0) + static_cast<int>(EVENT_LOG_SECONDS);
        Prefs::SetInt(key, time);
        glm::ivec2 progress{0};
        if (const ProgressModule* module = ProgressModule::Instance().Get()) {
            progress = module->GetCurrentProgress();
        }
        const std::vector<AnalyticsParameter> parameters{
            {"world_id", int64_t{worldId}},
            {"progress", int64_t{PROGRESS_PER_TRACK * progress.x + progress.y}},
            {"time", int64_t{time}},
            {"gift", static_cast<int64_t>(Giftbox::ReceivePos().size())},
        };
        ServiceManager::TryLog("event_track", parameters);
    } catch (const std::exception& e) {
        // A report that cannot be made is skipped: play goes on.
        Log::Warning("The event world's time was not reported: {}", e.what());
    }
}

// State the static World functions reach without an instance. It outlives a single World, so
// InitWorld sets the seed, rule and palette again and empties the chunk table. taskMutex guards
// onFrameTask only; the rest belongs to the main thread. biomeRule is a plain pointer, so the
// catalogue or GlobalData it came from must outlive its use.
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
    /// Made when a world with a bubble template starts; empty otherwise.
    std::optional<Pool<FXBubbleItem>> rewardBubbles;
};

WorldShared& Shared()
{
    static WorldShared shared;
    return shared;
}

std::thread::id mainThread = std::this_thread::get_id();

constexpr int CHUNK_WIDTH = VoxelData::ChunkWidth;
constexpr float NOTICE_SECONDS = 3.0f;
constexpr int TASKS_A_FRAME_WHILE_LOADING = 100;
constexpr int TASKS_A_FRAME = 1;
// Both margins are added to the squared view distance, so they are squared chunks. With a squared
// view distance of 64, a chunk 13 away (169) stays as it is, one 14 away (196) is hidden, and one
// 23 away (529) is dropped.
constexpr float KEEP_MARGIN = 120.0f;
constexpr float DROP_MARGIN = 450.0f;
constexpr float POPULATION_REST_SECONDS = 0.2f;
constexpr float SAVE_SECONDS = 60.0f;
constexpr const char* SPAWN_POSITION_KEY = "spawnPosition";
constexpr const char* HOME_SCENE = "Home";
constexpr float SAVE_POSITION_SECONDS = 2.0f;
/// Players may not build this close to the spawn point (squared cells) in others' worlds.
constexpr float SPAWN_PROTECTION_SQR = 9.0f;
constexpr const char* HIDE_WHEN_NOT_FOUND_KEY = "hide_when_not_found_blocks";
constexpr float AUTO_PUSH_SECONDS = 600.0f;
constexpr int REWARD_BUBBLES_MAX = 5;
constexpr const char* AUTO_SAVE_OWNER = "autoSafe";
constexpr const char* AUTO_SAVE_TEXT = "Auto saving...";
constexpr const char* SYNCHRONIZING_TEXT = "Synchronizing world...";
constexpr float SYNCHRONIZING_SECONDS = 1.0f;

LockOwner WorldLock()
{
    return LockOwner::Type<World>();
}

/// "1,2,3" as ids; none when a piece is not a decimal integer. An empty text is an empty list.
std::optional<std::vector<int>> ParseIdList(const std::string& text)
{
    std::vector<int> ids;
    if (text.empty()) {
        return ids;
    }
    size_t start = 0;
    // The bound is inclusive so that a trailing comma yields one last empty piece, which fails.
    // "1,2," therefore gives none, and so does "1, 2", because from_chars does not skip the space.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        int id = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, id);
        if (ec != std::errc() || ptr != last || first == last) {
            return std::nullopt;
        }
        ids.push_back(id);
        start = end + 1;
    }
    return ids;
}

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

namespace {

// A plain pointer that keeps nothing alive: whoever sets it must set null before the player goes
// away.
IInteractor*& LocalPlayerSlot()
{
    static IInteractor* player = nullptr;
    return player;
}

} // namespace

IInteractor* World::LocalPlayer()
{
    return LocalPlayerSlot();
}

void World::SetLocalPlayer(IInteractor* player)
{
    LocalPlayerSlot() = player;
}

int World::Seed()
{
    return Shared().seed;
}

const BiomeEviromentRule* World::BiomeRule()
{
    return Shared().biomeRule;
}

// Dereferences without a check, so it is valid only once InitWorld has found a palette. Code that
// may run earlier has to test the shared pointer first, as GetBlockType does.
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

// An action given on the main thread runs at once while the world holds the loading lock;
// otherwise it joins the queue that RunFrameTasks empties in order. A caller on the main thread
// therefore cannot count on the action being either finished or still pending on return.
void World::AddOnFrameTask(std::function<void()> action)
{
    // Only the main thread may look at the world; a worker's action always waits for a frame.
    if (std::this_thread::get_id() != mainThread) {
        std::lock_guard lock(Shared().taskMutex);
        Shared().onFrameTask.push_back(std::move(action));
        return;
    }
    World* world = Instance();
    if (world && world->IsLoadingLocked()) {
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
    // 0.0625 is 1/16, for chunks 16 cells wide. Floor, unlike truncation, keeps positions below
    // zero out of chunk 0: x = 33 gives chunk 2, x = -0.5 gives chunk -1.
    return ChunkCoord(static_cast<int>(std::floor(pos.x * 0.0625f)),
                      static_cast<int>(std::floor(pos.z * 0.0625f)));
}

Chunk* World::GetChunkFromVector3(glm::vec3 pos)
{
    return LookupChunk(GetChunkCoordFromVector3(pos));
}

// `known` is a guess that saves the table lookup when successive positions fall in one chunk; a
// wrong or null guess only leads to the normal lookup.
Chunk* World::GetChunkFromVector3(glm::vec3 pos, Chunk* known)
{
    const ChunkCoord c = GetChunkCoordFromVector3(pos);
    if (known && known->Coord() == c) {
        return known;
    }
    return LookupChunk(c);
}

Chunk* World::GetChunkFromVector3(glm::ivec3 cell)
{
    return LookupChunkByBlock(cell.x, cell.z);
}

Chunk* World::LookupChunkByBlock(int x, int z)
{
    // Truncation alone would send x or z of -15..-1 to chunk 0.
    if (x < 0 || z < 0) {
        return nullptr;
    }
    return LookupChunk(x / CHUNK_WIDTH, z / CHUNK_WIDTH);
}

Chunk* World::LookupChunkByBlock(int x, int z, Chunk* known)
{
    if (x < 0 || z < 0) {
        return nullptr;
    }
    if (known && known->Coord() == ChunkCoord(x / CHUNK_WIDTH, z / CHUNK_WIDTH)) {
        return known;
    }
    return LookupChunk(x / CHUNK_WIDTH, z / CHUNK_WIDTH);
}

Chunk* World::GetBlockChunk(glm::ivec3 cell)
{
    return IsCellInRange(cell) ? GetBlockChunkUnsafe(cell) : nullptr;
}

Chunk* World::GetBlockChunkUnsafe(glm::ivec3 cell)
{
    return LookupChunkByBlock(cell.x, cell.z);
}

bool World::IsChunkInWorld(ChunkCoord c)
{
    return c.x >= 0 && c.x < VoxelData::WorldSizeInChunks && c.z >= 0 &&
           c.z < VoxelData::WorldSizeInChunks;
}

bool World::IsVoxelInWorld(glm::vec3 pos)
{
    const auto size = static_cast<float>(VoxelData::WorldSizeInVoxels);
    return pos.x >= 0.0f && pos.x < size && pos.y >= 0.0f &&
           pos.y < static_cast<float>(VoxelData::ChunkHeight()) && pos.z >= 0.0f && pos.z < size;
}

bool World::IsCellInRange(glm::ivec3 cell)
{
    return cell.x >= 0 && cell.x < VoxelData::WorldSizeInVoxels && cell.z >= 0 &&
           cell.z < VoxelData::WorldSizeInVoxels && cell.y >= 0 &&
           cell.y <= VoxelData::ChunkHeight();
}

// Gives the generated block without any edits. With no biome rule, or at and above the chunk
// height, the answer is 0.
int World::GetVoxelFromSeed(glm::ivec3 cell)
{
    const BiomeEviromentRule* biome = Shared().biomeRule;
    if (!biome || cell.y >= VoxelData::ChunkHeight()) {
        return 0;
    }
    return Cell::BlockId(biome->GetBlock(cell, Shared().seed));
}

std::shared_ptr<Material> World::ChunkMaterial(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(chunkMaterials.size())) {
        return nullptr;
    }
    return chunkMaterials[static_cast<size_t>(layer)];
}

// --- life cycle --------------------------------------------------------------------------------

bool World::IsLoadingLocked() const
{
    return LoadingPanel::IsLockingBy(WorldLock());
}

// The timer, the bubble pool and the hidden block list are set up without waiting for the storage,
// so these steps must not rely on InitWorld having run. The visit time therefore includes the wait
// for the storage.
void World::OnStart()
{
    // Each world reads its own saved progress.
    Checkpoint::ResetCacheData();
    Giftbox::ResetCacheData();
    // The overlay covers the opening; the flows that open a world may have taken it already.
    LoadingPanel::Lock(WorldLock());
    // Without a current world's storage (a developer's world from the command line) the
    // scene's setup opens the world at once.
    if (!WorldState::WorldData() || WorldState::IsReady()) {
        OpenWhenReady();
    } else {
        Commons::WaitUntil(
            *this, [] { return WorldState::IsReady(); }, [this] { OpenWhenReady(); });
    }
    ingameStartTime = Clock::GameTime();
    Shared().rewardBubbles.reset();
    if (fxBubbleItemTemplate) {
        Shared().rewardBubbles.emplace().Init(fxBubbleItemTemplate, 1, REWARD_BUBBLES_MAX, true,
                                              true);
    }
    NoteBubbles::Prepare();
    if (EventWorldBtn::IsCurrentWorldEvent()) {
        Commons::SetInterval(*this, LogEventWorldTime, EVENT_LOG_SECONDS);
    }
    ReadHiddenBlocks();
}

void World::OnFocus(bool focused)
{
    if (!focused) {
        PushAndResetTimer();
    }
}

// Each report covers only the time since the last one, because the start moves to now after
// sending. A visit with several focus losses arrives in pieces that have to be summed. A span of
// 2.5 seconds is sent as 2, one of 3.5 as 4.
void World::PushAndResetTimer()
{
    const double now = Clock::GameTime();
    // The default rounding mode takes halves to the even neighbour.
    const auto seconds = static_cast<int64_t>(std::nearbyint(now - ingameStartTime));
    const AnalyticsParameter parameters[] = {
        {"time", seconds}, {"action", std::string(WorldState::IsMine() ? "1" : "0")}};
    ServiceManager::TryLog("visit_time", parameters);
    ingameStartTime = now;
}

void World::OpenWhenReady()
{
    if (WorldState::IsReady()) {
        const WorldDataHandler& data = *WorldState::WorldData();
        setup.seed = data.seed;
        setup.biomeName = data.biomeName;
        setup.worldId = data.id;
        setup.serializeVersion = WorldState::WorldModelData()->serializeVersion;
        setup.spawnPoint = WorldState::SpawnPoint();
    }
    InitWorld();
}

void World::ReadHiddenBlocks()
{
    // Block ids this version lacks that read as air rather than as the error block.
    const std::optional<std::string> text = RemoteConfigLoader::GetString(HIDE_WHEN_NOT_FOUND_KEY);
    if (!text) {
        return;
    }
    if (const std::optional<std::vector<int>> ids = ParseIdList(*text)) {
        BlockPallete::SetHideWhenNotFound(*ids);
    } else {
        Log::Warning("The hidden block list \"{}\" is not a list of ids", *text);
    }
}

// The order matters: the shared seed, palette and biome rule must be set before GenerateWorld,
// whose chunks are built with the rule, and isReady is set only after the chunk queue, the builder
// and the saving intervals exist. Without a biome rule or palette it returns before setting
// isReady, so OnFrame goes on running tasks but does not follow the player.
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
        // A world of a biome this version does not know cannot be built: back to the list.
        Log::Warning("The world's biome \"{}\" is unknown", setup.biomeName);
        StackedNoticeController::Push("This world cannot be opened by this version of the game",
                                      NOTICE_SECONDS);
        LoadingPanel::Unlock(WorldLock());
        SceneManager::Load(HOME_SCENE);
        return;
    }
    shared.biomeRule->ApplyRule(chunkMaterials);
    VoxelData::SetCurrentSerializeVersion(setup.serializeVersion);
    meshTable = std::make_shared<MeshBlockTable>(*shared.blocktypes);
    lightAccess = std::make_unique<WorldLight>();
    Random::Global().Seed(setup.seed);
    // The table is shared by successive worlds, so entries left from an earlier one are dropped
    // before the first lookup.
    shared.activeChunks.Clear();

    const int height = VoxelData::ChunkHeight();
    spawnPosition = setup.spawnPoint;
    if (const std::optional<glm::vec3> saved = SavedPlayerPosition()) {
        // The saved height is raised by one cell here, and GenerateWorld sets the player one cell
        // higher still: a saved y of 20 puts the player at 22.
        spawnPosition = *saved + glm::vec3(0.0f, 1.0f, 0.0f);
    }
    // SavedPlayerPosition lets a negative height through, so a saved y of -5 arrives here as -4
    // and becomes height - 3.
    if (spawnPosition.y < 0.0f) {
        spawnPosition.y = static_cast<float>(height - 3);
    }
    // A spawn point at the origin counts as not set and becomes the middle of the map: with 100
    // chunks a side, x and z are 100 * 16 / 2 = 800. The threshold applies to the squared length,
    // so it means closer than 0.00001 to the origin. A saved (0, 0, 0) has already become (0, 1,
    // 0) and is kept.
    if (glm::dot(spawnPosition, spawnPosition) < 1e-10f) {
        const float middle = VoxelData::WorldSizeInChunks * 16 / 2.0f;
        spawnPosition = {middle, static_cast<float>(height - 3), middle};
    }
    Log::Info("Spawn position: ({}, {}, {})", spawnPosition.x, spawnPosition.y, spawnPosition.z);

    LoadingPanel::Lock(WorldLock());
    GenerateWorld();
    playerLastChunkCoord = playerChunkCoord =
        GetChunkCoordFromVector3(player ? player->GetTransform().Position() : spawnPosition);
    chunkBuilder = &Owner().AddComponent<ChunkBuilder>();
    if (!Owner().GetComponent<ChunkParasiteManager>()) {
        Owner().AddComponent<ChunkParasiteManager>();
    }
    // Only the owner builds guided blueprints; a visitor sees what was built, not the ghosts.
    if (!WorldState::IsInWorld() || WorldState::IsMine()) {
        BlueprintGhosts::BakeBlueprint();
    }
    Commons::SetInterval(*this, [] { WorldState::Commit(false); }, SAVE_SECONDS);
    Commons::SetInterval(*this, [this] { SavePlayerPos(); }, SAVE_POSITION_SECONDS);
    isReady = true;
    Log::Info("World initialized");
    Commons::WaitNextFrame(*this, [this] {
        if (ChunkBuilder* builder = chunkBuilder.Get()) {
            builder->ForceBuildSequentially(true);
        }
        LoadingPanel::Unlock(WorldLock());
        StartCreatures();
    });
    Commons::SetIntervalUnscaledTime(*this, [this] { AutoPush(); }, AUTO_PUSH_SECONDS);
}

void World::AutoPush()
{
    // Nothing to send under maintenance, for a visitor whose edits the world does not take, or
    // when unchanged.
    if (ServerStateChecker::IsServerMaintaining() || !WorldState::CanPush() ||
        WorldState::ModifiedCount() == 0) {
        return;
    }
    const LockOwner owner(AUTO_SAVE_OWNER);
    SoftLoading::Show(AUTO_SAVE_TEXT, owner);
    // The indicator counts up while the push runs, so a slow connection still looks alive.
    struct Step {
        float seconds;
        int low;
        int high;
    };
    constexpr Step STEPS[] = {
        {0.8f, 10, 20}, {2.0f, 20, 40}, {3.2f, 40, 60}, {4.2f, 60, 80}, {5.2f, 80, 98}};
    // Each percentage is drawn now and shown later, whatever the push has reached by then. The
    // ranges meet end to end (10 to 20, then 20 to 40), so the number shown does not go down.
    for (const Step& step : STEPS) {
        const int percent = Random::Global().Range(step.low, step.high);
        Commons::SetTimeoutScaledTime(
            *this,
            [owner, percent] {
                if (SoftLoading* indicator = SoftLoading::Instance().Get()) {
                    indicator->ChangeMessage(
                        std::string(AUTO_SAVE_TEXT) + " " + std::to_string(percent) + "%", owner);
                }
            },
            step.seconds);
    }
    WorldState::PullThenPushSnapshot(
        [self = Ref<World>(this), owner](bool) {
            // The indicator is released before the checks, so it goes away even when the world was
            // destroyed during the push. The callback holds a Ref instead of `this` for the same
            // reason.
            SoftLoading::Unlock(owner);
            World* world = self.Get();
            const auto& record = WorldState::WorldModelData();
            if (!world || !record || record->serializeVersion != 0) {
                return;
            }
            // A whole-file world is rebuilt from the copy the server now holds.
            SoftLoading::Push(SYNCHRONIZING_TEXT, SYNCHRONIZING_SECONDS);
            world->ReGenerateWorld();
        },
        true, 0);
}

void World::StartCreatures()
{
    const WorldDataHandler* handler = WorldState::WorldData();
    if (handler == nullptr) {
        return;
    }
    auto& creatures = Owner().AddComponent<CreatureDataCentral>();
    creatureDataCentral = Ref<CreatureDataCentral>(creatures);
    creatures.cacheFolder = handler->CacheFolder();
    creatures.Init(handler->id, handler->creatureDataUrl, handler->IsCreatureSourceKnown());
}

std::string World::SpawnPositionKey() const
{
    return SPAWN_POSITION_KEY + std::to_string(setup.worldId);
}

void World::SavePlayerPos()
{
    if (const SceneObject* p = player.Get()) {
        Prefs::SetString(SpawnPositionKey(),
                         CommonMath::ToStringBase64(p->GetTransform().Position()));
    }
}

std::optional<glm::vec3> World::SavedPlayerPosition() const
{
    const std::string key = SpawnPositionKey();
    if (!Prefs::HasKey(key)) {
        return std::nullopt;
    }
    // A damaged preference is passed over: the world opens at its stored spawn point.
    glm::vec3 position{0.0f};
    try {
        position = CommonMath::ToVector3(Prefs::GetString(key));
    } catch (const std::exception& e) {
        Log::Warning("The saved position of world {} is damaged: {}", setup.worldId, e.what());
        return std::nullopt;
    }
    const auto size = static_cast<float>(VoxelData::WorldSizeInVoxels);
    // The finite test is needed beside the range test, because NaN compares false with everything
    // and would pass the comparisons alone. The height is tested only for being finite; InitWorld
    // corrects a negative one.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) ||
        position.x < 0.0f || position.z < 0.0f || position.x >= size || position.z >= size) {
        Log::Warning("The saved position of world {} lies outside the map", setup.worldId);
        return std::nullopt;
    }
    return position;
}

// Queues the square of chunks around spawnPosition, clipped to the map, so callers set that
// position first and leave the queue empty. The upper bound is exclusive: with a view distance of
// 8 and the centre at chunk 50, it runs from 42 to 57. An earlier populationRoutine has to be
// stopped before this call, or two routines would work on one queue.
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
    HintButton::OpenSupport();
}

void World::MovePlayer(glm::vec3 position)
{
    SceneObject* p = player.Get();
    if (!p) {
        return;
    }
    // The player's body accepts a set position; a bare viewpoint is simply placed.
    if (Player* body = p->GetComponent<Player>()) {
        body->ForceMoveTo(position);
    } else {
        p->GetTransform().SetPosition(position);
    }
}

// An endless routine: it empties the queue, rests and looks again, so chunks queued later are
// picked up too. There is no pause between taking a chunk off the queue and putting it in the
// table, so stopping the routine cannot lose one half-way. A chunk enters the table only after it
// is populated.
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
            // While the overlay is up, chunks are made without a pause until the table holds more
            // than PrebuildChunkCount. Beyond that, or once the lock is gone, the routine gives up
            // the rest of the frame after each chunk.
            if (static_cast<int>(table.Count()) > VoxelData::PrebuildChunkCount ||
                !IsLoadingLocked()) {
                co_await EndOfFrame();
            }
        }
        co_await WaitSeconds(POPULATION_REST_SECONDS);
        // Set only after the queue has run empty and the rest is over; until then
        // CheckViewDistance does nothing.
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
        OnPlayerChangedChunk();
    }
    if (Input::GetKeyDown(Key::F3)) {
        if (SceneObject* screen = debugScreen.Get()) {
            screen->SetActive(!screen->ActiveSelf());
        }
    }
}

void World::RunFrameTasks()
{
    auto& shared = Shared();
    const bool loading = LoadingPanel::IsLoading() || IsLoadingLocked();
    // In play one task runs per frame, which spreads work such as destroying dropped chunks.
    // During loading up to 100 run, and a task queued by one of them may run in the same frame.
    const int budget = loading ? TASKS_A_FRAME_WHILE_LOADING : TASKS_A_FRAME;
    for (int i = 0; i < budget; ++i) {
        std::function<void()> task;
        {
            // The lock covers only taking the task off the queue. Running the task under it would
            // deadlock one that calls AddOnFrameTask, since a thread cannot take a std::mutex
            // twice.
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
    // Returning before playerLastChunkCoord is updated leaves the two coordinates unequal, so
    // OnFrame comes back here on later frames and the move is not lost.
    if (!isCreateChunkDone) {
        return;
    }
    auto& table = Shared().activeChunks;
    const ChunkCoord c = playerChunkCoord;
    playerLastChunkCoord = playerChunkCoord;
    const float sqrView = static_cast<float>(VoxelData::SqrViewDistanceInChunks);
    std::vector<ChunkCoord> removed;
    // Works on a copy because Remove nulls the table's own entry: a reference into the table would
    // be null by the time the coordinate is read for `removed`.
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
            // The task's shared pointer keeps the removed chunk alive until it is destroyed.
            // Outside loading that happens in a later task run, after the chunkRemove event below,
            // so listeners hear of the removal first.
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
            // Cuts the square down to a circle: with a view distance of 8 and a squared limit of
            // 64, the offset (6, 6) gives 72 and is skipped, while (5, 6) gives 61 and stays.
            if (di * di + dj * dj > VoxelData::SqrViewDistanceInChunks) {
                continue;
            }
            // Only the table is asked, so a coordinate still waiting in the queue is queued again;
            // CreateChunks destroys the extra copy.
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
    // A driver leaves the vehicle where it is: it stays in its cell, and only the player moves.
    if (Player* driver = Player::Instance(); driver && driver->DrivingVehicle()) {
        driver->ExitDriving();
    }
    MovePlayer(position);
    // Both positions are set before the choice below: CheckViewDistance works around
    // playerChunkCoord, and RebuildAround centres the new chunks on spawnPosition. A jump to a
    // chunk in the table keeps what is loaded; any other jump raises the loading overlay and
    // builds the surroundings again.
    playerChunkCoord = GetChunkCoordFromVector3(position);
    spawnPosition = position;
    if (LookupChunk(playerChunkCoord)) {
        // A short hop: the chunks stay, and everything that follows the player's chunk is told,
        // as when it walks there.
        OnPlayerChangedChunk();
        return;
    }
    RebuildAround();
}

void World::OnPlayerChangedChunk()
{
    CheckViewDistance();
    if (CreatureDataCentral* creatures = creatureDataCentral.Get()) {
        creatures->OnPlayerMoveOutOfChunk();
    }
    ChunkSubControl::OnPlayerMoveToOtherChunk().Raise();
}

// Rebuilds around the player's present position, or around the last spawnPosition when there is no
// player.
void World::ReGenerateWorld()
{
    if (Player* driver = Player::Instance(); driver && driver->DrivingVehicle()) {
        driver->ExitDriving();
    }
    if (SceneObject* p = player.Get()) {
        spawnPosition = p->GetTransform().Position();
    }
    RebuildAround();
}

void World::RebuildAround()
{
    LoadingPanel::Lock(WorldLock());
    // Stopped first, so nothing is populated from the queue while it is being emptied and
    // GenerateWorld can start a fresh routine.
    StopRoutine(populationRoutine);
    auto& table = Shared().activeChunks;
    std::vector<std::shared_ptr<Chunk>> chunks = table.Snapshot();
    // Everything that holds on to the old chunks (their free objects above all) records what
    // it must and lets go before they are destroyed, or it would be made again from its cells.
    std::vector<ChunkCoord> removed;
    removed.reserve(chunks.size());
    for (const auto& chunk : chunks) {
        removed.push_back(chunk->Coord());
    }
    if (!removed.empty()) {
        // Unlike in CheckViewDistance, the table is still full while this event runs, so listeners
        // can look up the chunks they are told of. It is cleared only after the chunks are
        // destroyed.
        Shared().chunkRemove.Raise(removed);
    }
    for (auto& chunk : buildingChunkQueue) {
        chunk->DestroyChunk();
    }
    buildingChunkQueue.clear();
    for (const auto& chunk : chunks) {
        chunk->DestroyChunk();
    }
    table.Clear();
    GenerateWorld();
    // Taken from spawnPosition because the lift in GenerateWorld changes only the height, which
    // chunk coordinates ignore. Setting both keeps OnFrame from seeing the rebuild as a chunk
    // change.
    playerLastChunkCoord = playerChunkCoord = GetChunkCoordFromVector3(spawnPosition);
    Commons::WaitNextFrame(*this, [this] {
        if (ChunkBuilder* builder = chunkBuilder.Get()) {
            builder->ForceBuildSequentially(true);
        }
        LoadingPanel::Unlock(WorldLock());
    });
}

void World::OnDestroy()
{
    auto& shared = Shared();
    StopAllRoutines();
    // A world that is gone holds no overlay, whatever stage its opening had reached.
    LoadingPanel::Unlock(WorldLock());
    LoadingPanel::Unlock(LockOwner::Type<ChunkBuilder>());
    // Copied before the table is cleared, so the shared pointers keep the chunks alive until
    // DestroyChunk below. Queued chunks are not in the table yet and are added separately.
    std::vector<std::shared_ptr<Chunk>> chunks = shared.activeChunks.Snapshot();
    for (auto& chunk : buildingChunkQueue) {
        chunks.push_back(chunk);
    }
    buildingChunkQueue.clear();
    if (shared.instance.Get() == this) {
        shared.activeChunks.Clear();
        shared.rewardBubbles.reset();
        BlueprintGhosts::Clear();
    }
    // The chunks' objects go with the scene; their buffers go now.
    for (auto& chunk : chunks) {
        chunk->DestroyChunk();
    }
    // Closing the window or leaving ends here: what was edited reaches the device now.
    WorldState::Commit(true);
    PushAndResetTimer();
}

// Null when the world has no bubble template, since the pool is then not made; callers have to
// test the result.
FXBubbleItem* World::TakeRewardBubble()
{
    auto& bubbles = Shared().rewardBubbles;
    return bubbles ? bubbles->Get() : nullptr;
}

// --- queries -----------------------------------------------------------------------------------

namespace {

/// The loaded chunk holding a cell in range, with its cells populated; none elsewhere.
Chunk* PopulatedChunk(glm::ivec3 cell)
{
    Chunk* chunk = World::GetBlockChunk(cell);
    return chunk && chunk->IsVoxelMapPopulated() ? chunk : nullptr;
}

const BlockType& TypeOf(int id)
{
    return World::Blocktypes().GetBlockSafe(id);
}

/// The nearest integer cell, halves to even.
glm::ivec3 RoundToCell(glm::vec3 pos)
{
    return {static_cast<int>(std::nearbyint(pos.x)), static_cast<int>(std::nearbyint(pos.y)),
            static_cast<int>(std::nearbyint(pos.z))};
}

// For an ordinary material, true when the block is not a full cube or its material has no bits
// outside CAN_SEE_THROUGH. For liquid or lava only a different material counts, so liquid against
// liquid is false and liquid against anything else is true, even an opaque cube.
bool TransparentOrNonCube(const BlockType& b, MaterialType material)
{
    if ((MaterialBits(material) & ~LIQUID_AND_LAVA) != 0) {
        return b.isNonCube || (MaterialBits(b.materialType) & ~CAN_SEE_THROUGH) == 0;
    }
    return material != b.materialType;
}

/// A placement refusal the player is told of.
void Refuse(const char* text)
{
    StackedNoticeController::Push(text, NOTICE_SECONDS);
}

} // namespace

// A cell without a populated chunk is answered from the terrain generator, so the id may change
// once the chunk arrives with its edits. Code that must not act on such an answer tests the chunk
// first, as PlaceBlockAt does.
int World::GetBlockId(glm::ivec3 cell)
{
    if (!IsCellInRange(cell)) {
        return 0;
    }
    if (const Chunk* chunk = PopulatedChunk(cell)) {
        return chunk->GetBlockFromGlobalVector3(cell);
    }
    return GetVoxelFromSeed(cell);
}

const BlockType* World::GetBlockType(glm::ivec3 cell)
{
    if (!IsCellInRange(cell) || !Shared().blocktypes) {
        return nullptr;
    }
    return &TypeOf(GetBlockId(cell));
}

std::pair<int, int> World::GetBlock(glm::ivec3 cell)
{
    if (!IsCellInRange(cell)) {
        return {0, 0};
    }
    if (const Chunk* chunk = PopulatedChunk(cell)) {
        return chunk->GetBlockInfoFromGlobalVector3(cell);
    }
    return {GetVoxelFromSeed(cell), 0};
}

// Neither this nor GetBlockInfo falls back to the generated terrain, so 0 may mean an unloaded
// cell as well as a stored 0, even where GetBlockId names a block for the same cell.
int World::GetBlockDirection(glm::ivec3 cell)
{
    const Chunk* chunk = PopulatedChunk(cell);
    return chunk ? chunk->GetBlockDirectionFromGlobalVector3(cell) : 0;
}

CellWord World::GetBlockInfo(glm::ivec3 cell)
{
    const Chunk* chunk = PopulatedChunk(cell);
    return chunk ? chunk->GetBlockUshortInfoFromGlobalVector3(cell) : CellWord{0};
}

bool World::CheckForVoxel(glm::ivec3 cell)
{
    return IsCellInRange(cell) && !TypeOf(GetBlockId(cell)).canBeWalkThrough;
}

bool World::CheckForVoxel(glm::vec3 pos)
{
    return CheckForVoxel(CommonMath::FloorToInt(pos));
}

bool World::CheckBlockAtPointer(glm::vec3 pos, int ignorePassId)
{
    if (pos.y < 0.0f || pos.y > static_cast<float>(VoxelData::ChunkHeight())) {
        return false;
    }
    const glm::ivec3 cell = CommonMath::FloorToInt(pos);
    if (!IsCellInRange(cell)) {
        return false;
    }
    // Meeting a ghost block also calls off the player's break.
    if (BlueprintGhosts::FindBlueprintBlock(cell)) {
        return true;
    }
    const int id = GetBlockId(cell);
    const BlockType& type = TypeOf(id);
    if (!type.isSolid) {
        return false;
    }
    // A solid block of liquid or lava lets the pointer through unless its id is ignorePassId,
    // which makes that block stop it. Blocks that are not solid have already returned false,
    // whatever their id.
    return id == ignorePassId || (MaterialBits(type.materialType) & ~LIQUID_AND_LAVA) != 0;
}

bool World::CheckForVoxelLiquid(glm::ivec3 cell)
{
    return IsCellInRange(cell) &&
           (MaterialBits(TypeOf(GetBlockId(cell)).materialType) & ~LIQUID_AND_LAVA) == 0;
}

// Unloaded and out-of-range cells answer false, so false does not prove that a block is there. The
// palette of GlobalData is preferred to the shared one; with neither, a cell of a loaded chunk
// counts as empty.
bool World::IsEmptyHere(glm::ivec3 cell)
{
    if (!IsCellInRange(cell)) {
        return false;
    }
    // A chunk of the table counts before it is populated: its cells read as air until then.
    const Chunk* chunk = GetBlockChunk(cell);
    if (!chunk) {
        return false;
    }
    const GlobalData* root = GlobalData::Instance().Get();
    const BlockPallete* palette =
        root && root->blockPallete ? root->blockPallete.get() : Shared().blocktypes.get();
    if (!palette) {
        return true;
    }
    return palette->GetBlockSafe(chunk->GetBlockFromGlobalVector3(cell)).canBeWalkThrough;
}

bool World::CheckIfVoxelTransparentOrNonCube(glm::ivec3 cell, MaterialType material)
{
    return IsCellInRange(cell) && TransparentOrNonCube(TypeOf(GetBlockId(cell)), material);
}

// Differs from the check above only in that a block giving light also answers true, even an opaque
// cube.
bool World::CheckIfVoxelAmbientOcclusion(glm::ivec3 cell, MaterialType material)
{
    if (!IsCellInRange(cell)) {
        return false;
    }
    const BlockType& b = TypeOf(GetBlockId(cell));
    return b.lightLevelx > 0 || TransparentOrNonCube(b, material);
}

bool World::CanBeStepOn(glm::vec3 pos)
{
    constexpr float LOWEST_FOOTING = 0.2f;
    // Refuses positions in the lowest fifth of a cell: a height of 5.1 fails here, 5.3 goes on.
    if (pos.y - std::floor(pos.y) < LOWEST_FOOTING) {
        return false;
    }
    const glm::ivec3 cell = CommonMath::FloorToInt(pos);
    if (cell.x < 0 || cell.z < 0 || cell.y < 0 || cell.y > VoxelData::ChunkHeight()) {
        return false;
    }
    const ChunkCoord c(pos.x, pos.y, pos.z);
    if (!IsChunkInWorld(c) || !LookupChunk(c)) {
        return false;
    }
    // The block at the position must not be passable and the two cells above it must be, which
    // leaves room two cells high. Above the map GetBlockId answers 0, so the palette's entry for 0
    // decides there.
    return !TypeOf(GetBlockId(cell)).canBeWalkThrough &&
           TypeOf(GetBlockId(cell + glm::ivec3(0, 1, 0))).canBeWalkThrough &&
           TypeOf(GetBlockId(cell + glm::ivec3(0, 2, 0))).canBeWalkThrough;
}

bool World::IsBlockCanBeSteponLocal(const Chunk& chunk, glm::ivec3 local)
{
    return !TypeOf(chunk.GetBlockFromLocalVector3(local)).canBeWalkThrough;
}

// --- placement ---------------------------------------------------------------------------------

bool World::PlaceBlockAt(glm::vec3 pos, glm::ivec3 lastPos, int blockID, uint8_t direction)
{
    // The rule tells a refused visitor itself.
    if (const WorldRule* rule = WorldState::CurrentRule();
        rule && !rule->GetPermission(WorldRuleFlags::BuildPermission, true)) {
        return false;
    }
    // With a height of 128 the limit is 126: y = 126 passes and 126.5 is refused. Both positions
    // are tested because either can become the target.
    const auto limit = static_cast<float>(VoxelData::ChunkHeight() - 2);
    if (pos.y > limit || static_cast<float>(lastPos.y) > limit) {
        Refuse("Height limit reached");
        return false;
    }
    if (WorldState::IsInWorld() && !WorldState::IsMine()) {
        // Compares squared lengths: 9 stands for 3 cells, so a block 2.9 cells away (8.41) is
        // refused and one exactly 3 away is allowed.
        const glm::vec3 toSpawn = WorldState::SpawnPoint() - pos;
        if (glm::dot(toSpawn, toSpawn) < SPAWN_PROTECTION_SQR) {
            Refuse("Spawn area is protected!");
            return false;
        }
    }
    if (const Player* driver = Player::Instance()) {
        if (const VehicleVariant* vehicle = driver->DrivingVehicle();
            vehicle && vehicle->IsBlockThisBlock(glm::vec3(lastPos))) {
            Refuse("Warning: Block placed too close!");
            return false;
        }
    }
    const glm::ivec3 cell = CommonMath::FloorToInt(pos);
    Chunk* chunk = GetBlockChunk(cell);
    const bool loaded = chunk && chunk->IsVoxelMapPopulated();
    // A ghost block in the cell takes the tap: it is built from the inventory, whatever the
    // hand holds. A ghost whose block is missing leaves the tap to the block in hand. Only a
    // loaded cell can take the block, so no ghost is offered one that is not.
    if (loaded && BlueprintGhosts::TryPlace(cell).placed) {
        return true;
    }
    if (blockID <= 0 || !loaded || !Inventory::IsHaveBlock(blockID)) {
        return false;
    }
    const int current = chunk->GetBlockFromGlobalVector3(cell);
    // The block goes to lastPos by default. It takes the tapped cell itself only when the block
    // there is of another kind and can be replaced, so tapping a replaceable block with its own
    // kind in hand does not replace it.
    glm::vec3 target = glm::vec3(lastPos);
    bool replace = false;
    if (current != blockID && TypeOf(current).CanBeReplace()) {
        target = pos;
        replace = true;
    }
    const glm::ivec3 t = RoundToCell(target);
    // When the target is not the tapped cell, `replace` has to describe the block standing in the
    // target instead.
    if (t != cell) {
        replace = TypeOf(GetBlockId(t)).CanBeReplace();
    }
    // The target can lie across a chunk border from the tapped cell, so its chunk is looked up and
    // tested anew.
    Chunk* targetChunk = GetBlockChunk(t);
    if (!targetChunk || !targetChunk->IsVoxelMapPopulated()) {
        return false;
    }
    // Nothing counts as placed, for quests or rewards, unless the cell was written.
    if (targetChunk->EditBlock(glm::vec3(t), blockID, direction, true, replace) == 0) {
        return false;
    }
    WorldEventSystem::BlockUse().Raise(blockID);
    Inventory::UseItem(blockID);
    if (BlockFunction* behaviour = TypeOf(blockID).blockFunction.get()) {
        behaviour->OnPlace(t, SignalType::ManualInteract, LocalPlayer());
    }
    return true;
}

// Writes without the permission, height, spawn, vehicle and inventory checks of PlaceBlockAt, and
// raises no BlockUse event itself. Null means that nothing was written, either because the cell is
// not loaded or because EditBlock answered 0.
Chunk* World::PlaceBlockFree(glm::ivec3 cell, int blockID, uint8_t direction)
{
    Chunk* chunk = GetBlockChunk(cell);
    if (!chunk || !chunk->IsVoxelMapPopulated()) {
        return nullptr;
    }
    const int written = chunk->EditBlock(glm::vec3(cell), blockID, direction, false, true);
    return written != 0 ? chunk : nullptr;
}

// --- fills -------------------------------------------------------------------------------------

std::vector<Chunk*> World::WriteFill(std::span<const glm::ivec3> cells, int blockID,
                                     uint8_t direction, bool isOverride,
                                     std::vector<BlockRecord>* records)
{
    // Lists each changed chunk once, so RelightAndRebuild handles it once however many of its
    // cells changed. Cells that are unloaded, out of range, or occupied when isOverride is false
    // are passed over and get no record.
    std::vector<Chunk*> written;
    const std::span<const int> levels = Blocktypes().LightLevels();
    const auto lightOf = [&](int id) {
        return id >= 0 && static_cast<size_t>(id) < levels.size() ? levels[static_cast<size_t>(id)]
                                                                  : 0;
    };
    Chunk* last = nullptr;
    for (const glm::ivec3& cell : cells) {
        Chunk* chunk = GetBlockChunk(cell);
        if (!chunk || !chunk->IsVoxelMapPopulated()) {
            continue;
        }
        // Read before the edit: both the record and the light test below need the word that was
        // there.
        const CellWord old = chunk->GetBlockUshortInfoFromGlobalVector3(cell);
        if (!isOverride && Cell::BlockId(old) != 0) {
            continue;
        }
        if (!chunk->EditBlockFillMode(cell, blockID, direction, true)) {
            continue;
        }
        if (records) {
            records->push_back({cell, old});
        }
        // A source taken away darkens as a single removal would, before the chunks relight:
        // their relighting alone never takes its light back.
        if (lightOf(Cell::BlockId(old)) > 0) {
            BlockLighting::RecalculateLighting(*lightAccess, cell);
        }
        // `last` only spares the search for runs of cells in the same chunk; std::find is what
        // keeps the list free of duplicates when the cells return to an earlier chunk.
        if (chunk != last && std::find(written.begin(), written.end(), chunk) == written.end()) {
            written.push_back(chunk);
        }
        last = chunk;
    }
    return written;
}

void World::PlaceBlocksFree(std::span<const PlacedCell> cells)
{
    std::vector<Chunk*> written;
    Chunk* last = nullptr;
    for (const PlacedCell& placed : cells) {
        Chunk* chunk =
            last && ChunkCoord(placed.cell) == last->Coord() ? last : GetBlockChunk(placed.cell);
        if (!chunk || !chunk->IsVoxelMapPopulated()) {
            continue;
        }
        if (!chunk->EditBlockFillMode(placed.cell, placed.blockID, placed.direction, false)) {
            continue;
        }
        if (chunk != last && std::find(written.begin(), written.end(), chunk) == written.end()) {
            written.push_back(chunk);
        }
        last = chunk;
    }
    RelightAndRebuild(written);
}

// Runs each step over the whole list before the next one begins, so no mesh is rebuilt until all
// the listed chunks have emitted their light. Decorations are collected last, and only for chunks
// that have a sub control. An empty list does nothing.
void World::RelightAndRebuild(const std::vector<Chunk*>& chunks)
{
    for (Chunk* chunk : chunks) {
        chunk->Light().isEmmitLightFirstTime = false;
    }
    for (Chunk* chunk : chunks) {
        chunk->EmmitLightWhenInit();
    }
    for (Chunk* chunk : chunks) {
        chunk->UpdateChunk(true, true);
    }
    for (Chunk* chunk : chunks) {
        if (ChunkSubControl* host = chunk->SubControl()) {
            host->CollectVisualBlocks();
        }
    }
}

void World::FillBlockNonRecord(std::span<const glm::ivec3> cells, int blockID, uint8_t direction,
                               bool isOverride)
{
    RelightAndRebuild(WriteFill(cells, blockID, direction, isOverride, nullptr));
}

// The records hold only the cells written, each with its whole earlier word, so passing them to
// ReplaceBlock puts back the facing as well as the block.
std::vector<World::BlockRecord> World::FillBlock(std::span<const glm::ivec3> cells, int blockID,
                                                 uint8_t direction, bool isOverride)
{
    std::vector<BlockRecord> records;
    RelightAndRebuild(WriteFill(cells, blockID, direction, isOverride, &records));
    return records;
}

void World::ReplaceBlock(std::span<const BlockRecord> records)
{
    std::vector<Chunk*> chunks;
    for (const BlockRecord& record : records) {
        Chunk* chunk = GetBlockChunk(record.cell);
        if (!chunk || !chunk->IsVoxelMapPopulated()) {
            continue;
        }
        // The block being taken away decides whether light must be recalculated, so it is read
        // before RestoreWord overwrites it.
        const CellWord now = chunk->GetBlockUshortInfoFromGlobalVector3(record.cell);
        // The recorded word goes back whole: edited air stays edited air, so the generated
        // terrain does not return at the next opening.
        if (!chunk->RestoreWord(record.cell, record.oldWord)) {
            continue;
        }
        if (Blocktypes().GetBlockSafe(Cell::BlockId(now)).lightLevelx > 0) {
            BlockLighting::RecalculateLighting(*lightAccess, record.cell);
        }
        if (std::find(chunks.begin(), chunks.end(), chunk) == chunks.end()) {
            chunks.push_back(chunk);
        }
    }
    // Done after the last record is back, so each chunk is relit and rebuilt once however many
    // records it had.
    RelightAndRebuild(chunks);
}

} // namespace palomir
