/*
 * Turns the stored bytes of hint blocks into arrows. OnEnterTrigger reads each block's bytes
 * through ArrowOf, places a stretched copy of the template in the chunk and records the cell with
 * its whole-cell offset in HintButton's table.
 */
#include "community/hint/HintVisual.h"

#include "blocklogic/decoration/DecorationPlacement.h"
#include "community/hint/HintButton.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"

#include <cmath>

namespace palomir {

namespace {

constexpr float DEGREES_PER_STEP = 2.0f;
constexpr glm::vec3 CELL_CENTRE{0.5f, 0.5f, 0.5f};
/// A component this close to a whole number is that number, so that a straight arrow's
/// rounding never reaches into the neighbouring cell.
constexpr float WHOLE_TOLERANCE = 1e-3f;

int FloorSnapped(float value)
{
    // With the tolerance, 4.9998 becomes 5 where a plain floor gives 4; 2.6 still becomes 2, and
    // -0.3 becomes -1.
    const float nearest = std::round(value);
    return static_cast<int>(std::abs(value - nearest) < WHOLE_TOLERANCE ? nearest
                                                                        : std::floor(value));
}

} // namespace

std::optional<HintVisual::Arrow> HintVisual::ArrowOf(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 3) {
        return std::nullopt;
    }
    Arrow arrow;
    arrow.length = bytes[0];
    // Two degrees per step let a byte cover a full turn: bytes 5, 0, 45 give length 5, pitch 0 and
    // yaw 90.
    arrow.euler = {DEGREES_PER_STEP * bytes[1], DEGREES_PER_STEP * bytes[2], 0.0f};
    const glm::vec3 forward = EulerToQuat(arrow.euler) * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 reach = forward * arrow.length;
    arrow.offset = {FloorSnapped(reach.x), FloorSnapped(reach.y), FloorSnapped(reach.z)};
    return arrow;
}

void HintVisual::OnEnterTrigger(ChunkSubControl& host, std::vector<Ref<SceneObject>>& visualObjects,
                                std::span<const int> blocksPos) const
{
    const std::shared_ptr<Chunk> chunk = host.holdingChunk.lock();
    if (!chunk || !arrowTemplate) {
        return;
    }
    for (const int index : blocksPos) {
        const ChunkSubControl::Bytes* meta = host.GetBlockMeta(static_cast<uint16_t>(index));
        // Another player's damaged hint counts as none.
        const std::optional<Arrow> arrow = meta ? ArrowOf(*meta) : std::nullopt;
        if (!arrow) {
            continue;
        }
        const glm::ivec3 cell = chunk->ToGlobalPoint(index);
        Ref<SceneObject> object = SceneObject::Instantiate(arrowTemplate, Ref(host.Owner()));
        Transform& transform = object->GetTransform();
        transform.SetLocalPosition(glm::vec3(DecorationPlacement::Of(*chunk, index).local) +
                                   CELL_CENTRE);
        transform.SetLocalEulerAngles(arrow->euler);
        // The template is 1 long, so the z scale is the length itself.
        transform.SetLocalScale({1.0f, 1.0f, arrow->length});
        visualObjects.push_back(object);
        // AddHint keeps the first entry of a cell, so decorating a chunk again adds no second one.
        HintButton::AddHint(cell, arrow->offset);
    }
}

} // namespace palomir
