/*
 * Gives each listed cell its own copy of one model, placed and turned by DecorationPlacement, and
 * appends the copies to the caller's list.
 */
#include "blocklogic/decoration/AnyVisual.h"

#include "blocklogic/decoration/DecorationPlacement.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"

namespace palomir {

namespace {

constexpr float HALF_TURN = 180.0f;

} // namespace

void AnyVisual::OnEnterTrigger(ChunkSubControl& host, std::vector<Ref<SceneObject>>& visualObjects,
                               std::span<const int> blocksPos) const
{
    const std::shared_ptr<Chunk> chunk = host.holdingChunk.lock();
    if (!chunk || !modelTemplate) {
        return;
    }
    for (const int index : blocksPos) {
        const DecorationPlacement cell = DecorationPlacement::Of(*chunk, index);
        // Parented to the host's object, so the position below is relative to the chunk.
        Ref<SceneObject> model = SceneObject::Instantiate(modelTemplate, Ref(host.Owner()));
        model->GetTransform().SetLocalPosition(cell.TurnedOffset(position));
        // The half turn applies first and the cell's facing after it.
        model->GetTransform().SetLocalRotation(cell.TurnThen(HALF_TURN));
        visualObjects.push_back(model);
    }
}

} // namespace palomir
