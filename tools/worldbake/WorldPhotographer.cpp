#include "tools/worldbake/WorldPhotographer.h"

#include "blocklogic/environment/DaytimeSystem.h"
#include "blocklogic/environment/SkyScene.h"
#include "foundation/commons/Commons.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "storage/snapshot/NeoSnapshot.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/world/WorldState.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkMaterials.h"
#include "voxel/world/World.h"
#include "voxel/world/WorldAir.h"

#include <chrono>
#include <thread>

namespace palomir {

namespace {

/// Drawn at twice the picture's size and scaled down, so block edges stay smooth; the
/// proportions of the middle of a wide screen, as an owner's capture takes it.
constexpr int WINDOW_WIDTH = 2 * WorldPhotographer::PICTURE_WIDTH;
constexpr int WINDOW_HEIGHT = 462;
/// Enough land for the fog to close the view, and little enough to build in seconds.
constexpr int VIEW_CHUNKS = 8;
constexpr float FIELD_OF_VIEW = 60.0f;
/// Late morning: warm, bright, with long enough shadows in the corners.
constexpr float DAY_TIME = 0.47f;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int64_t CALENDAR_MILLIS = 1'800'000'000'000;
constexpr auto LONGEST_BUILD = std::chrono::seconds(60);
/// Frames after the last chunk is built, for the sky and the light to settle.
constexpr int SETTLE_FRAMES = 10;

/// A world's edits held in memory, as the photographer lays them over the land.
class BakedWorldData : public WorldDataHandler {
public:
    BakedWorldData(int id, int seed, std::string biome, std::shared_ptr<const NeoSnapshot> edits)
        : WorldDataHandler(id, seed, std::move(biome)), edits(std::move(edits))
    {}

    void Push(std::function<void(bool)> onDone) override { onDone(false); }
    void FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                         std::function<void()> onDone) override
    {
        edits->FillTo(voxelMap, coord.LongIndex());
        onDone();
    }
    void OnBlockDataChanged(ChunkCoord, int, CellWord) override {}
    void OnBlockDataChanged(ChunkCoord, std::span<const int>, std::span<const CellWord>) override {}
    void OnMetaDataChanged(ChunkCoord, uint16_t, std::span<const uint8_t>) override {}
    bool IsHaveDataInManifest(ChunkCoord) const override { return true; }

private:
    std::shared_ptr<const NeoSnapshot> edits;
};

struct Session {
    std::shared_ptr<const BlockPallete> palette;
    std::shared_ptr<const BiomeCatalogue> biomes;
    std::vector<std::shared_ptr<Material>> materials;
};

Session& Current()
{
    static Session session;
    return session;
}

void StepFrame()
{
    Clock::Advance(FRAME_SECONDS);
    Engine::Step();
}

/// Every chunk that can be drawn has its mesh.
bool IsBuilt(const World& world)
{
    if (!world.IsReady() || !world.IsCreateChunkDone() || world.QueuedChunkCount() != 0) {
        return false;
    }
    for (const auto& chunk : World::ActiveChunks().Snapshot()) {
        if (chunk->IsAllChunkAroundExist() && !chunk->IsLit()) {
            return false;
        }
        if (chunk->IsActive() && chunk->IsAllChunkAroundEmmitLight() &&
            (!chunk->IsAppeared() || chunk->WaitingForUpdate())) {
            return false;
        }
    }
    return true;
}

} // namespace

bool WorldPhotographer::Start(std::shared_ptr<const BlockPallete> palette,
                              std::shared_ptr<const BiomeCatalogue> biomes,
                              const std::string& bakedDir, std::string* error)
{
    Clock::SetManual(true, CALENDAR_MILLIS);
    Random::Global().Seed(1);
    EngineOptions options;
    options.title = "Palomir world pictures";
    options.width = WINDOW_WIDTH;
    options.height = WINDOW_HEIGHT;
    options.sound = false;
    options.targetFrameRate = 0;
    if (!Engine::Init(options, error)) {
        return false;
    }
    // The worlds open as in the game, which tells of every step; the build wants only faults.
    Log::SetLevel(LogLevel::Error);
    Session& session = Current();
    session.materials = ChunkMaterials::FromBakedAtlases(bakedDir, *palette, error);
    if (session.materials.empty()) {
        Engine::Shutdown();
        return false;
    }
    session.palette = std::move(palette);
    session.biomes = std::move(biomes);
    VoxelData::ViewDistanceInChunks = VIEW_CHUNKS;
    VoxelData::SqrViewDistanceInChunks = VIEW_CHUNKS * VIEW_CHUNKS;
    return true;
}

void WorldPhotographer::Stop()
{
    Current() = {};
    Engine::Shutdown();
}

Image WorldPhotographer::Take(int worldId, const WorldRecipe::Baked& baked)
{
    Session& session = Current();
    if (!baked.view || !session.palette) {
        return {};
    }
    const WorldRecipe::View view = *baked.view;
    CurrentWorld record;
    record.id = worldId;
    record.serializeVersion = baked.serializeVersion;
    record.spawnPointPos = view.from;
    WorldState::SetCurrent(
        record, std::make_shared<BakedWorldData>(worldId, baked.seed, baked.biome, baked.edits));

    // The world sets its viewpoint one cell above the spawn point.
    Ref<SceneObject> eye = SceneObject::Create("Photographer");
    Camera& camera = eye->AddComponent<Camera>();
    camera.fieldOfView = FIELD_OF_VIEW;
    Ref<World> world;
    SceneObject::Create("World", {}, [&](SceneObject& o) {
        World& w = o.AddComponent<World>();
        world = Ref<World>(w);
        w.blocktypes = session.palette;
        w.biomes = session.biomes;
        w.player = eye;
        w.setup.seed = baked.seed;
        w.setup.biomeName = baked.biome;
        w.setup.worldId = worldId;
        w.setup.serializeVersion = baked.serializeVersion;
        w.setup.spawnPoint = view.from - glm::vec3(0.0f, 1.0f, 0.0f);
        w.chunkMaterials = session.materials;
    });
    const BiomeEviromentRule* biome = session.biomes->Find(baked.biome);
    WorldAir::Fit(biome, camera);
    Renderer::Settings().fog = view.haze;
    SkyScene::Build(biome, world, &camera);

    Image picture;
    const auto start = std::chrono::steady_clock::now();
    bool built = false;
    while (std::chrono::steady_clock::now() - start < LONGEST_BUILD) {
        StepFrame();
        if (World* open = world.Get(); open && IsBuilt(*open)) {
            built = true;
            break;
        }
        // Meshes are built by worker jobs: give them the cores.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (built) {
        eye->GetTransform().SetPosition(view.from);
        eye->GetTransform().LookAt(view.toward);
        for (int i = 0; i < SETTLE_FRAMES; ++i) {
            if (DaytimeSystem* daytime = SceneManager::FindComponent<DaytimeSystem>()) {
                daytime->ForceSetTime(DAY_TIME);
            }
            StepFrame();
        }
        picture = Commons::DownscaleTo(Renderer::Screenshot(), PICTURE_WIDTH);
    } else {
        Log::Error("World {} did not finish building for its picture", worldId);
    }
    SceneRuntime::Clear();
    WorldState::ResetForTests();
    return picture;
}

} // namespace palomir
