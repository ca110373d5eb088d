#include "storage/preset/CityPortrait.h"

#include "foundation/root/GlobalData.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "storage/preset/PresetCities.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/world/World.h"

#include <algorithm>

namespace palomir {
namespace {

/// Game seconds a new world gets to open before the picture is given up.
constexpr double OPEN_TIMEOUT_SECONDS = 90.0;
/// Game seconds for the land in view to be generated and meshed once the world is ready.
constexpr float SETTLE_SECONDS = 4.0f;
constexpr double MESHED_TIMEOUT_SECONDS = 20.0;
constexpr float FIELD_OF_VIEW = 45.0f;
/// Seen from the south-west corner, looking down on the middle.
constexpr float BEARING_DEGREES = 45.0f;
constexpr float ELEVATION_DEGREES = 38.0f;
/// The camera's distance from the middle, in widths of the town.
constexpr float DISTANCE_PER_SPAN = 0.95f;
/// The town's ground level lies about this high; its roofs a little higher.
constexpr float LOOK_HEIGHT = 24.0f;
constexpr float FAR_PLANE = 600.0f;
/// The town's middle stays in view however small a footprint is given.
constexpr float MIN_SPAN = 48.0f;

bool IsOpen(int worldId)
{
    const auto& record = WorldState::WorldModelData();
    return World::IsWorldReady() && record && record->Id == worldId;
}

/// Draws the town from above into a picture of its own and hands it to the world's storage.
void Picture(int worldId, glm::vec3 middle, float span)
{
    auto target = Texture::CreateRenderTarget(CityPortrait::WIDTH, CityPortrait::HEIGHT);
    const Camera* main = Camera::Main();
    const BiomeEviromentRule* biome = World::BiomeRule();
    Ref<SceneObject> stand = SceneObject::Create("City portrait", {}, [&](SceneObject& o) {
        const glm::quat turn =
            glm::angleAxis(glm::radians(BEARING_DEGREES), glm::vec3(0.0f, 1.0f, 0.0f)) *
            glm::angleAxis(glm::radians(ELEVATION_DEGREES), glm::vec3(1.0f, 0.0f, 0.0f));
        const glm::vec3 forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
        o.GetTransform().SetPositionAndRotation(middle - forward * span * DISTANCE_PER_SPAN, turn);
        auto& camera = o.AddComponent<Camera>();
        camera.fieldOfView = FIELD_OF_VIEW;
        camera.farPlane = FAR_PLANE;
        // A picture of the whole town: the fog of the player's view would hide its far side.
        camera.fog = false;
        camera.target = target;
        if (main) {
            camera.cullingMask = main->cullingMask;
        }
        if (biome) {
            camera.clearColor = glm::vec4(glm::vec3(biome->skyHorizonColor), 1.0f);
        }
    });
    if (Camera* camera = stand->GetComponent<Camera>()) {
        camera->Render();
    }
    stand->Destroy();
    NeoWorldData::PushThumbnail(worldId, target);
    Log::Info("World {} has the picture of its town", worldId);
}

Routine Take(int worldId, glm::vec3 middle, float span)
{
    const double openBy = Clock::GameTime() + OPEN_TIMEOUT_SECONDS;
    co_await WaitUntil([&] { return IsOpen(worldId) || Clock::GameTime() > openBy; });
    co_await WaitSeconds(SETTLE_SECONDS);
    const double meshedBy = Clock::GameTime() + MESHED_TIMEOUT_SECONDS;
    co_await WaitUntil([&] {
        return !IsOpen(worldId) || World::Instance()->QueuedChunkCount() == 0 ||
               Clock::GameTime() > meshedBy;
    });
    if (!IsOpen(worldId)) {
        Log::Info("World {} was left before its town was pictured", worldId);
        co_return;
    }
    Picture(worldId, middle, span);
}

} // namespace

void CityPortrait::TakeOnArrival(int worldId, const PresetCity& city)
{
    const Ref<GlobalData> root = GlobalData::Instance();
    if (!root) {
        return;
    }
    const glm::vec2 low(city.footprintMin);
    const glm::vec2 high(city.footprintMax);
    const glm::vec2 centre = (low + high) * 0.5f;
    const float span = std::max({high.x - low.x, high.y - low.y, MIN_SPAN});
    root->StartRoutine(Take(worldId, {centre.x, LOOK_HEIGHT, centre.y}, span));
}

} // namespace palomir
