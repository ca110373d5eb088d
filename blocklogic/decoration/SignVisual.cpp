/*
 * Builds a text label for each listed cell that carries metadata and appends it to the caller's
 * list. It stops early, adding nothing, when the chunk has gone, the template is unset or the host
 * returns no metadata.
 */
#include "blocklogic/decoration/SignVisual.h"

#include "blocklogic/decoration/DecorationPlacement.h"
#include "blocklogic/sign/SignText.h"
#include "platform/Ui.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"

namespace palomir {

namespace {

constexpr float HALF_TURN = 180.0f;

} // namespace

void SignVisual::OnEnterTrigger(ChunkSubControl& host, std::vector<Ref<SceneObject>>& visualObjects,
                                std::span<const int> blocksPos) const
{
    const std::shared_ptr<Chunk> chunk = host.holdingChunk.lock();
    if (!chunk || !labelTemplate) {
        return;
    }
    // Entries run parallel to `blocksPos`, so k picks both the cell and its bytes; a null entry
    // gets no label.
    const auto metas = host.GetBlockMeta(blocksPos);
    if (!metas) {
        return;
    }
    for (size_t k = 0; k < blocksPos.size(); ++k) {
        const ChunkSubControl::Bytes* bytes = (*metas)[k];
        if (!bytes) {
            continue;
        }
        const DecorationPlacement cell = DecorationPlacement::Of(*chunk, blocksPos[k]);
        Ref<SceneObject> label = SceneObject::Instantiate(labelTemplate, Ref(host.Owner()));
        label->GetTransform().SetLocalPosition(cell.TurnedOffset(position));
        label->GetTransform().SetLocalRotation(cell.TurnThen(HALF_TURN));
        // A label without a text component is still placed and listed, just with no text set.
        if (UiText* text = label->GetComponentInChildren<UiText>(true)) {
            text->SetText(SignText::Decode(*bytes));
        }
        visualObjects.push_back(label);
    }
}

} // namespace palomir
