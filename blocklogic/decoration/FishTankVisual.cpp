/*
 * Puts one copy of the tank template on each listed cell, as a child of the host's object, and
 * hands the copies back through the caller's list. Without a live chunk or a template it adds
 * nothing.
 */
#include "blocklogic/decoration/FishTankVisual.h"

#include "blocklogic/decoration/DecorationPlacement.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"

namespace palomir {

void FishTankVisual::OnEnterTrigger(ChunkSubControl& host,
                                    std::vector<Ref<SceneObject>>& visualObjects,
                                    std::span<const int> blocksPos) const
{
    const std::shared_ptr<Chunk> chunk = host.holdingChunk.lock();
    if (!chunk || !fishTank) {
        return;
    }
    for (const int index : blocksPos) {
        const DecorationPlacement cell = DecorationPlacement::Of(*chunk, index);
        Ref<SceneObject> tank = SceneObject::Instantiate(fishTank, Ref(host.Owner()));
        // Keeps the turned tank inside its cell: for a half turn R × c is (-0.5, 0.5, -0.5), so
        // the corner moves by (1, 0, 1).
        const glm::vec3 corner = glm::vec3(cell.local) + DecorationPlacement::CENTRE -
                                 cell.Turn() * DecorationPlacement::CENTRE;
        tank->GetTransform().SetLocalPosition(corner);
        tank->GetTransform().SetLocalRotation(cell.Turn());
        visualObjects.push_back(tank);
    }
}

} // namespace palomir
