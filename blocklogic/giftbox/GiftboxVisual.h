// The opening lid of every gift box.
#pragma once

#include "platform/Scene.h"
#include "voxel/palette/BlockVisual.h"

namespace palomir {

/// For every cell, a copy of the lid (a `GiftboxIngameObject`) over the box, turned a quarter
/// and then with the cell, told its world cell.
class GiftboxVisual : public BlockVisual {
public:
    SceneObject::Template objectTemplate;

    void OnEnterTrigger(ChunkSubControl& host, std::vector<Ref<SceneObject>>& visualObjects,
                        std::span<const int> blocksPos) const override;
};

} // namespace palomir
