/*
 * Shows snow around the camera and lays it on the land in timed passes. ExecuteWeatherAt creates
 * and fades in the field, then, outside event worlds, waits for an idle chunk builder to start the
 * schedule and books its own next run. Each pass picks its chunks when its timeout fires and gives
 * each loaded one a timer of its own, ending in SnowJob::ChunkSnow. GetRenderList works apart from
 * this, turning top maps near the camera into column matrices.
 */
#include "blocklogic/weather/SnowWeather.h"

#include "blocklogic/weather/SnowJob.h"
#include "blocklogic/weather/WeatherSweeps.h"
#include "blocklogic/weather/WeatherSystemController.h"
#include "community/event/EventWorldBtn.h"
#include "foundation/commons/Commons.h"
#include "platform/Jobs.h"
#include "voxel/cell/CellIndex.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace palomir {

namespace {

constexpr float COLUMN_HEIGHT = 50.0f;
constexpr float EVEN_TURN_DEGREES = 45.0f;
constexpr float ODD_TURN_DEGREES = 135.0f;
/// A side chunk counts when its squared chunk distance is within r² / 16.
constexpr float CHUNK_TEST_SHARE = 0.0625f;

struct Pass {
    float timeout;
    glm::vec2 rates;
};
// The timeouts count from one moment and a pass lasts up to 18 s, so they run at about 3 to 21, 20
// to 38 and 50 to 68 s; the first two overlap briefly. In the last, the rate falls to 0 at the
// rim, where ChunkSnow does nothing.
constexpr Pass SNOW_PASSES[] = {
    {3.0f, {0.2f, 0.05f}}, {20.0f, {0.8f, 0.2f}}, {50.0f, {1.0f, 0.0f}}};

/// The columns of one chunk's top map that stand within `radius` of the camera.
void CollectMatrices(std::span<const uint16_t> topMap, glm::ivec3 offset, glm::vec3 camera,
                     float radius, std::vector<glm::mat4>& out)
{
    const float r2 = radius * radius;
    for (size_t k = 0; k < topMap.size(); ++k) {
        const glm::ivec3 world = offset + CellIndex::ConvertTo3DIndex(topMap[k]);
        const float dx = static_cast<float>(world.x) - camera.x;
        const float dz = static_cast<float>(world.z) - camera.z;
        if (dx * dx + dz * dz > r2) {
            continue;
        }
        glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(world));
        // Even and odd columns stand at right angles to each other, so from any side some of the
        // flat squares face the viewer.
        m = glm::rotate(m, glm::radians(k % 2 == 0 ? EVEN_TURN_DEGREES : ODD_TURN_DEGREES),
                        glm::vec3(0, 1, 0));
        m = glm::scale(m, glm::vec3(1.0f, COLUMN_HEIGHT, 1.0f));
        out.push_back(m);
    }
}

} // namespace

std::vector<glm::mat4> SnowWeather::GetRenderList(float sqrRenderDistance)
{
    const float r = sqrRenderDistance;
    const glm::vec3 camera = ChunkVisualObject::CameraPosition();
    const ChunkCoord c = World::GetChunkCoordFromVector3(camera);
    std::vector<glm::mat4> matrices;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            Chunk* chunk = World::LookupChunk(ChunkCoord{c.x + i, c.z + j});
            if (!chunk || chunk->HaveBeenDestroyed()) {
                continue;
            }
            // For a radius of 14 the limit is 196 / 16 = 12.25, so all nine chunks pass, the
            // corners being at 2; a radius of 5 gives 1.56 and drops the corners.
            if (ChunkCoord::SqrDistance(chunk->Coord(), c) > r * r * CHUNK_TEST_SHARE ||
                !chunk->HasMaps()) {
                continue;
            }
            const std::span<const uint16_t> top = chunk->TopMap();
            const glm::ivec3 offset = chunk->Position();
            // Completed before the next chunk's job starts, so the jobs never append to `matrices`
            // at once.
            JobHandle job =
                Jobs::Schedule([&] { CollectMatrices(top, offset, camera, r, matrices); });
            job.Complete();
        }
    }
    return matrices;
}

void SnowWeather::CollectAffectChunkAndSnow(WeatherSystemController& controller,
                                            glm::vec2 densitive, float timeout)
{
    WeatherSystemController* owner = &controller;
    Commons::SetTimeout(controller, timeout, [owner, densitive] {
        const World* world = World::Instance();
        if (!world) {
            return;
        }
        const std::vector<DiscChunk> chunks =
            WeatherSweeps::LoadedDisc(world->PlayerChunkCoord(), AffectDistance());
        if (chunks.empty()) {
            return;
        }
        // With 36 chunks, one is snowed on every half second, which spreads the rebuilding over
        // the pass.
        const float step = PASS_SECONDS / static_cast<float>(chunks.size());
        float delay = 0.0f;
        for (const DiscChunk& entry : chunks) {
            Chunk* chunk = World::LookupChunk(entry.coord);
            if (!chunk || chunk->HaveBeenDestroyed()) {
                continue;
            }
            const ChunkCoord coord = entry.coord;
            // Blends by distance from centre to rim: rates 0.8 and 0.2 at distance 0.5 give 0.5.
            const float rate = densitive.x + (densitive.y - densitive.x) * entry.distance;
            Commons::SetTimeout(*owner, delay, [coord, rate] {
                // Looked up afresh by coordinate, as the chunk may have been unloaded during the
                // delay and a kept pointer could dangle.
                Chunk* target = World::LookupChunk(coord);
                if (!target || !target->IsAllChunkAroundEmmitLight()) {
                    return;
                }
                SnowJob::ChunkSnow(target, rate);
            });
            delay += step;
        }
    });
}

void SnowWeather::StartSnowSchedule(WeatherSystemController& controller)
{
    for (const Pass& pass : SNOW_PASSES) {
        CollectAffectChunkAndSnow(controller, pass.rates, pass.timeout);
    }
}

void SnowWeather::ExecuteWeatherAt(ChunkCoord coord, std::vector<Ref<ChunkVisualObject>>& objects,
                                   WeatherSystemController& controller)
{
    Ref<ChunkVisualObject> field = WeatherSweeps::CreateField(visualObject, snowMaterial);
    if (field) {
        field->GetTransform().SetPosition(glm::vec3(0.0f));
    }
    objects.push_back(field);
    WeatherSweeps::FadeIn(snowMaterial);
    // No snow settles on the event course, and none returns.
    if (EventWorldBtn::IsCurrentWorldEvent()) {
        return;
    }
    WeatherSystemController* owner = &controller;
    Commons::WaitUntil(controller, WeatherSystemController::IsBuilderIdle,
                       [owner] { StartSnowSchedule(*owner); });
    // The timer keeps a pointer to the caller's list, so that list has to outlive the timer.
    std::vector<Ref<ChunkVisualObject>>* list = &objects;
    Commons::SetTimeout(controller, REPEAT_SECONDS,
                        [this, owner, coord, list] { ExecuteWeatherAt(coord, *list, *owner); });
}

void SnowWeather::OnNearlyEnd(std::vector<Ref<ChunkVisualObject>> visualObjects)
{
    WeatherSweeps::FadeOutThenDestroy(snowMaterial, std::move(visualObjects));
}

} // namespace palomir
