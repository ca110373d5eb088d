/*
 * Tints an object's materials by the light of the cells it stands in, on a timer that sets itself
 * again after each tick. Once the world is ready, `CollectRenderers` gives the renderers their own
 * material copies and lists the opaque ones, and `TickLoop` then keeps recolouring that list. The
 * player's distance, refreshed before the tick, decides both how long the next wait is and whether
 * the colour fades or jumps.
 */
#include "blocklogic/environment/DaylightColoring.h"

#include "blocklogic/environment/DaytimeSystem.h"
#include "foundation/commons/Commons.h"
#include "platform/Render.h"
#include "platform/Tween.h"
#include "voxel/cell/CellIndex.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

constexpr int DARKEST_LEVEL = 3;
constexpr int BRIGHTEST_LEVEL = 15;
constexpr float LEVEL_SCALE = 0.8f;
constexpr float LEVEL_OFFSET = 7.0f;
constexpr float NEAR_WAIT = 0.3f;
constexpr float MIDDLE_WAIT = 1.0f;
constexpr float FAR_WAIT = 3.0f;
constexpr float TWEEN_SECONDS = 0.1f;
constexpr int CELLS_ABOVE = 2;
constexpr float CHANNEL_MAX = 255.0f;

// White when the uniform is missing or not a vec4; its alpha of 1 makes such a material count as
// opaque in `CollectRenderers`.
glm::vec4 ColourOf(const Material& material)
{
    if (const UniformValue* value = material.Get("uColor")) {
        if (const auto* colour = std::get_if<glm::vec4>(value)) {
            return *colour;
        }
    }
    return glm::vec4(1.0f);
}

float BrightnessOf(const Material& material)
{
    if (const UniformValue* value = material.Get("uBrightness")) {
        if (const auto* b = std::get_if<float>(value)) {
            return *b;
        }
    }
    return 1.0f;
}

} // namespace

// The brightest level counts, raised and cut to a whole number: 1 gives 7, 5 gives 11, and 10 or
// more gives 15. An empty list gives 3, and must be caught first because there is no maximum to
// read.
int DaylightColoring::TintLevel(const std::vector<int>& levels)
{
    if (levels.empty()) {
        return DARKEST_LEVEL;
    }
    const int brightest = *std::max_element(levels.begin(), levels.end());
    const float level = static_cast<float>(brightest) * LEVEL_SCALE + LEVEL_OFFSET;
    return static_cast<int>(
        std::clamp(level, static_cast<float>(DARKEST_LEVEL), static_cast<float>(BRIGHTEST_LEVEL)));
}

// Takes the squared distance, which spares a square root; the limits are squared too.
float DaylightColoring::WaitAt(float sqrDistance)
{
    if (sqrDistance < NEAR_SQR_DISTANCE) {
        return NEAR_WAIT;
    }
    return sqrDistance < MIDDLE_SQR_DISTANCE ? MIDDLE_WAIT : FAR_WAIT;
}

void DaylightColoring::OnEnable()
{
    Commons::WaitUntil(
        *this, [] { return World::IsWorldReady(); },
        [this] {
            // Tested after the wait, so a layer assigned in the meantime counts. A preview object
            // keeps its shared materials and never starts the loop.
            if (Owner().Layer() == PREVIEW_LAYER) {
                return;
            }
            CollectRenderers();
            TickLoop();
        });
}

void DaylightColoring::CollectRenderers()
{
    std::vector<MeshRenderer*> renderers;
    if (auto* own = Owner().GetComponent<MeshRenderer>()) {
        renderers.push_back(own);
    }
    Owner().GetComponentsInChildren(renderers);
    // The object's own renderer may be listed twice, and `std::unique` drops only adjacent
    // duplicates, hence the sort.
    std::sort(renderers.begin(), renderers.end());
    renderers.erase(std::unique(renderers.begin(), renderers.end()), renderers.end());
    std::vector<std::shared_ptr<Material>> tinted;
    for (MeshRenderer* renderer : renderers) {
        for (std::shared_ptr<Material>& slot : renderer->materials) {
            if (!slot) {
                continue;
            }
            // The renderer's own copy: made once, found again by a later call.
            if (std::find(copies.begin(), copies.end(), slot) == copies.end()) {
                // Without a copy the tint would show on whatever else uses this material.
                slot = slot->Clone();
                copies.push_back(slot);
            }
            // Materials with any other alpha keep their colour and are left out of the tinting. A
            // copy tinted earlier still passes, since the tint's alpha is 1.
            if (ColourOf(*slot).w == 1.0f) {
                slot->SetColor("uColor", glm::vec4(1.0f));
                // The tint carries the day's colour, so the shader's own ambient is left out.
                slot->SetFloat("uAmbientWeight", 0.0f);
                tinted.push_back(slot);
            }
        }
    }
    materials = std::move(tinted);
}

void DaylightColoring::TickLoop()
{
    const World* world = World::Instance();
    // Without a player the last distance stays in force.
    if (world && world->player) {
        const glm::vec3 d = GetTransform().Position() - world->player->GetTransform().Position();
        sqrDistanceToPlayer = glm::dot(d, d);
    }
    OnTick();
    // The wait is fixed when it is set, so a player coming near a far object may wait up to 3 s
    // for the quicker rhythm.
    Commons::SetTimeout(*this, WaitAt(sqrDistanceToPlayer), [this] { TickLoop(); });
}

void DaylightColoring::CheckThenAddLightLevel(int blockIndex, std::vector<int>& levels,
                                              Chunk* chunk) const
{
    // The null test stands before the calls on the chunk. The index test also drops cells above
    // the top of the chunk, which `OnTick` may ask for.
    if (blockIndex < 0 || blockIndex >= VoxelData::ChunkHeight() * CellIndex::LAYER ||
        !IsActiveAndEnabled() || !chunk || !chunk->IsLit() || chunk->HaveBeenDestroyed()) {
        return;
    }
    const auto& lightMap = chunk->Light().lightMap;
    if (static_cast<size_t>(blockIndex) >= lightMap.size()) {
        return;
    }
    const uint8_t level = lightMap[static_cast<size_t>(blockIndex)];
    // Darkness is not recorded, so an object in full darkness leaves the list empty and gets level
    // 3, not the 7 that a recorded 0 would give.
    if (level != 0) {
        levels.push_back(level);
    }
}

void DaylightColoring::OnTick()
{
    const glm::vec3 position = GetTransform().Position();
    // Below the world's floor the last tint stays.
    if (position.y < 0.0f) {
        return;
    }
    // Floor, not a cast, so that -0.5 falls in cell -1 and not in cell 0.
    const glm::ivec3 cell(glm::floor(position));
    const int index = CellIndex::GlobalTo1DIndex(cell);
    Chunk* chunk = World::GetChunkFromVector3(position);
    std::vector<int> levels;
    for (int above = 0; above <= CELLS_ABOVE; ++above) {
        // One `LAYER` further in the index is one cell higher.
        CheckThenAddLightLevel(index + above * CellIndex::LAYER, levels, chunk);
    }
    const auto [colour, brightness] =
        DaytimeSystem::GetColorByLightLevel(static_cast<uint8_t>(TintLevel(levels)));
    const glm::vec4 target(glm::vec3(colour) / CHANNEL_MAX, 1.0f);
    const bool smooth = animate && sqrDistanceToPlayer < SMOOTH_SQR_DISTANCE;
    for (const std::shared_ptr<Material>& material : materials) {
        Material* m = material.get();
        if (!smooth) {
            m->SetColor("uColor", target);
            m->SetFloat("uBrightness", brightness);
            continue;
        }
        const glm::vec4 from = ColourOf(*m);
        const float fromBrightness = BrightnessOf(*m);
        // A single run of t from 0 to 1 drives both values from where they stand now. It lasts 0.1
        // s, less than the shortest wait of 0.3 s.
        Tween::Float(
            Ref<Object>(*m), [] { return 0.0f; }, 1.0f, TWEEN_SECONDS,
            [m, from, target, fromBrightness, brightness](float t) {
                m->SetColor("uColor", glm::mix(from, target, t));
                m->SetFloat("uBrightness", glm::mix(fromBrightness, brightness, t));
            })
            .UseGameTime();
    }
}

} // namespace palomir
