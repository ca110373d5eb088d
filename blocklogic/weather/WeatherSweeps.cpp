/*
 * Supplies the shared steps behind a change of weather: picking chunks around a centre, spreading
 * a snow melt over them, and creating, fading and removing particle fields. Disc orders
 * coordinates by distance, LoadedDisc drops those without a chunk, and the melt sweep turns a
 * chunk's place in that list into its start time. Both fades run through one tween on the alpha of
 * uColor. The functions keep no state of their own between calls.
 */
#include "blocklogic/weather/WeatherSweeps.h"

#include "blocklogic/weather/ChunkVisualObject.h"
#include "blocklogic/weather/MeltSnowJob.h"
#include "blocklogic/weather/SnowWeather.h"
#include "blocklogic/weather/WeatherSystemController.h"
#include "community/event/EventWorldBtn.h"
#include "foundation/commons/Commons.h"
#include "platform/Render.h"
#include "platform/Tween.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <algorithm>

namespace palomir {

namespace {

constexpr float FADE_SECONDS = 1.0f;
constexpr float FALL_ALPHA = 0.5f;
constexpr float SWEEP_SHARE_OF_DELAY = 0.5f;

float AlphaOf(const Material& material)
{
    if (const UniformValue* value = material.Get("uColor")) {
        if (const auto* colour = std::get_if<glm::vec4>(value)) {
            return colour->w;
        }
    }
    return 1.0f;
}

// The closures hold a raw pointer, so they do not keep the material alive. The colour is read
// again at each step and only w is replaced; without a vec4 uColor the fade starts from opaque
// white.
void FadeTo(const std::shared_ptr<Material>& material, float alpha, std::function<void()> done)
{
    Material* target = material.get();
    Tween::Float(
        Ref<Object>(*target), [target] { return AlphaOf(*target); }, alpha, FADE_SECONDS,
        [target](float a) {
            glm::vec4 colour(1.0f);
            if (const UniformValue* value = target->Get("uColor")) {
                if (const auto* c = std::get_if<glm::vec4>(value)) {
                    colour = *c;
                }
            }
            colour.w = a;
            target->SetColor("uColor", colour);
        })
        .UseGameTime()
        .OnComplete(std::move(done));
}

} // namespace

// A radius of 1 gives five coordinates: the centre, then the offsets (-1,0), (0,-1), (0,1) and
// (1,0). A negative radius gives an empty list.
std::vector<ChunkCoord> WeatherSweeps::Disc(ChunkCoord centre, int radius)
{
    std::vector<std::pair<int, ChunkCoord>> ring;
    for (int i = -radius; i <= radius; ++i) {
        for (int j = -radius; j <= radius; ++j) {
            const int f = i * i + j * j;
            if (f <= radius * radius) {
                ring.push_back({f, ChunkCoord{centre.x + i, centre.z + j}});
            }
        }
    }
    // Nearest first; rings of equal distance keep the order they were listed in.
    std::sort(ring.begin(), ring.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) {
            return a.first < b.first;
        }
        // std::sort is not stable, so ties are settled by x and then z, which matches the order of
        // the loops above.
        return a.second.x != b.second.x ? a.second.x < b.second.x : a.second.z < b.second.z;
    });
    std::vector<ChunkCoord> coords;
    coords.reserve(ring.size());
    for (const auto& entry : ring) {
        coords.push_back(entry.second);
    }
    return coords;
}

std::vector<DiscChunk> WeatherSweeps::LoadedDisc(ChunkCoord centre, int radius)
{
    std::vector<DiscChunk> kept;
    const float r2 = static_cast<float>(radius * radius);
    for (const ChunkCoord& coord : Disc(centre, radius)) {
        if (!World::LookupChunk(coord)) {
            continue;
        }
        const float f = static_cast<float>((coord.x - centre.x) * (coord.x - centre.x) +
                                           (coord.z - centre.z) * (coord.z - centre.z));
        // f is a squared distance, so the share is squared too: at radius 4 an offset of (2,0)
        // gives 4 / 16 = 0.25. Radius 0 would divide 0 by 0 and is answered with 0.
        kept.push_back({coord, radius == 0 ? 0.0f : std::clamp(f / r2, 0.0f, 1.0f)});
    }
    return kept;
}

void WeatherSweeps::MeltSnowAroundPlayer(WeatherSystemController& controller, float meltingDelay)
{
    const World* world = World::Instance();
    if (!world) {
        return;
    }
    const std::vector<DiscChunk> chunks =
        LoadedDisc(world->PlayerChunkCoord(), Weather::AffectDistance());
    if (chunks.empty() || EventWorldBtn::IsCurrentWorldEvent()) {
        return;
    }
    // With a delay of 20 s and 50 chunks the step is 0.2 s, so the last chunk comes at 9.8 s. The
    // empty check above also rules out a division by zero.
    const float step = meltingDelay * SWEEP_SHARE_OF_DELAY / static_cast<float>(chunks.size());
    for (size_t k = 0; k < chunks.size(); ++k) {
        const ChunkCoord coord = chunks[k].coord;
        // Only the coordinate is captured: the chunk may unload before the timer fires, so it is
        // looked up at that moment.
        Commons::SetTimeout(controller, static_cast<float>(k) * step,
                            [coord] { MeltSnowJob::MeltSnow(World::LookupChunk(coord)); });
    }
}

void WeatherSweeps::FadeIn(const std::shared_ptr<Material>& material)
{
    if (!material) {
        return;
    }
    material->SetColor("uColor", glm::vec4(0.0f));
    FadeTo(material, FALL_ALPHA, {});
}

void WeatherSweeps::FadeOutThenDestroy(const std::shared_ptr<Material>& material,
                                       std::vector<Ref<ChunkVisualObject>> fields)
{
    // The lambda owns the list until the fade ends. A field may be gone by then, so each reference
    // is tested before use.
    auto destroy = [fields = std::move(fields)] {
        for (const Ref<ChunkVisualObject>& field : fields) {
            if (field) {
                field->Owner().Destroy();
            }
        }
    };
    if (!material) {
        destroy();
        return;
    }
    FadeTo(material, 0.0f, std::move(destroy));
}

Ref<ChunkVisualObject> WeatherSweeps::CreateField(const ParticleColumn& visualObject,
                                                  const std::shared_ptr<Material>& material)
{
    Ref<ChunkVisualObject> field;
    SceneObject::Create("WeatherField", {}, [&](SceneObject& o) {
        o.GetTransform().SetPosition(glm::vec3(0.0f));
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.materials = {material};
        auto& visual = o.AddComponent<ChunkVisualObject>();
        visual.mesh = visualObject;
        // The visual keeps the renderer's address, so the renderer is added to the same object
        // first.
        visual.meshFilter = &renderer;
        visual.SetData([](float r) { return SnowWeather::GetRenderList(r); });
        field = Ref<ChunkVisualObject>(visual);
    });
    return field;
}

} // namespace palomir
