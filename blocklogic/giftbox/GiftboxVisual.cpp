/*
 * Places one lid per gift box cell under the chunk's host object and adds each to the caller's
 * list. Without a live chunk or a template it adds nothing.
 */
#include "blocklogic/giftbox/GiftboxVisual.h"

#include "blocklogic/decoration/DecorationPlacement.h"
#include "blocklogic/giftbox/GiftboxIngameObject.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"

namespace palomir {

namespace {

constexpr glm::vec3 LID_OFFSET{0.5f, 0.27f, 0.5f};
constexpr float QUARTER_TURN = 90.0f;

} // namespace

void GiftboxVisual::OnEnterTrigger(ChunkSubControl& host,
                                   std::vector<Ref<SceneObject>>& visualObjects,
                                   std::span<const int> blocksPos) const
{
    const std::shared_ptr<Chunk> chunk = host.holdingChunk.lock();
    if (!chunk || !objectTemplate) {
        return;
    }
    for (const int index : blocksPos) {
        const DecorationPlacement cell = DecorationPlacement::Of(*chunk, index);
        Ref<SceneObject> lid = SceneObject::Instantiate(objectTemplate, Ref(host.Owner()));
        // The offset centres the lid over the cell: local cell (3, 4, 5) puts it at (3.5, 4.27,
        // 5.5).
        lid->GetTransform().SetLocalPosition(glm::vec3(cell.local) + LID_OFFSET);
        lid->GetTransform().SetLocalRotation(cell.TurnThen(QUARTER_TURN));
        if (auto* box = lid->GetComponent<GiftboxIngameObject>()) {
            // The lid's component holds back its pose and its claim subscription until it has this
            // cell, which must be in world coordinates to match the claims.
            box->SetGlobalPosition(chunk->ToGlobalPoint(index));
        }
        visualObjects.push_back(lid);
    }
}

} // namespace palomir
