/*
 * Gives a test a running engine, a player and a world, and steps frames until they are usable.
 * SetUp fixes the view distance and builds the player before the world, which is handed that
 * player, then waits for it to touch the ground. Both waits mix frames with short real sleeps and
 * fail after twenty real seconds. The remaining helpers look up the player's parts or inject mouse
 * input.
 */
#include "tests/support/PlayerWorldFixture.h"

#include "actors/camera/CameraSystem.h"
#include "actors/movement/NeoMovingModule.h"
#include "actors/player/Player.h"
#include "actors/player/PlayerBuilder.h"
#include "online/player/SharedInventory.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "tests/support/ShippedContent.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkTable.h"
#include "voxel/world/World.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace palomir {

void PlayerWorldFixture::SetUp()
{
    EngineFixture::SetUp();
    // `viewDistance` is read once, here: a derived fixture must change it before this SetUp runs.
    loadedDistance.emplace(viewDistance);
    // The same palette feeds the baked items and the world, so an override of `Palette` reaches
    // both.
    const auto palette = Palette();
    const auto biomes = Biomes();
    Prefs::SetInt("IsTPS", 0);
    InventoryItems::Bake(palette);
    SharedInventory::ResetForTests();
    playerObject = PlayerBuilder::Build({SPAWN, 60.0f, SPAWN});
    SceneObject::Create("World", {}, [&](SceneObject& o) {
        auto& w = o.AddComponent<World>();
        w.blocktypes = palette;
        w.biomes = biomes;
        w.player = playerObject;
        w.setup.seed = 1234;
        w.setup.biomeName = "Land";
        w.setup.spawnPoint = {SPAWN, 60.0f, SPAWN};
    });
    WaitUntilStanding();
}

std::shared_ptr<const BlockPallete> PlayerWorldFixture::Palette() const
{
    return ShippedPalette();
}

std::shared_ptr<const BiomeCatalogue> PlayerWorldFixture::Biomes() const
{
    return ShippedBiomes();
}

void PlayerWorldFixture::TearDown()
{
    loadedDistance.reset();
    EngineFixture::TearDown();
}

void PlayerWorldFixture::WaitUntilStanding()
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        StepFrames(1);
        // The order matters: the player's module is asked only once the world is ready.
        if (World::IsWorldReady() && Module().IsReady() && Module().IsGrounded()) {
            AdvanceSeconds(0.5);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the player never stood on the ground";
}

void PlayerWorldFixture::WaitUntilBuilt()
{
    // Mesh jobs run on worker threads: give them real time as well as frames.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        StepFrames(1);
        const World& world = *World::Instance();
        // Starts from the world's own queue; each chunk below can only turn it false.
        bool done = world.IsCreateChunkDone() && world.QueuedChunkCount() == 0;
        for (const auto& chunk : World::ActiveChunks().Snapshot()) {
            // A chunk that lacks a neighbour need not be lit, so the rim of the loaded area does
            // not hold up the wait.
            done = done && (!chunk->IsAllChunkAroundExist() || chunk->IsLit());
            done = done && (!chunk->IsActive() || !chunk->IsAllChunkAroundEmmitLight() ||
                            (chunk->IsAppeared() && !chunk->WaitingForUpdate()));
        }
        if (done) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // FAIL returns from this function only; a test that calls it carries on unless it checks for a
    // fatal failure.
    FAIL() << "the world was never built";
}

NeoMovingModule& PlayerWorldFixture::Module()
{
    return *playerObject->GetComponent<NeoMovingModule>();
}

Player& PlayerWorldFixture::ThePlayer()
{
    return *playerObject->GetComponent<Player>();
}

glm::vec3 PlayerWorldFixture::Feet()
{
    return playerObject->GetTransform().Position();
}

glm::ivec3 PlayerWorldFixture::Cell(glm::vec3 p)
{
    // Floor, not a plain cast, which rounds towards zero: x = -0.5 lies in cell -1, but a cast
    // would give 0.
    return {int(std::floor(p.x)), int(std::floor(p.y)), int(std::floor(p.z))};
}

glm::vec2 PlayerWorldFixture::ScreenCentre()
{
    return glm::vec2(CameraSystem::Instance()->CurrentCam()->PixelSize()) * 0.5f;
}

void PlayerWorldFixture::Press(glm::vec2 at, double seconds)
{
    // The pointer moves first, so it is already at the point when the button goes down. The two
    // frames after the release let it be handled before the test looks.
    Input::Inject(InputEvent::MouseMove(at));
    Input::Inject(InputEvent::MouseDown(MouseButton::Left, at));
    AdvanceSeconds(seconds);
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, at));
    StepFrames(2);
}

} // namespace palomir
