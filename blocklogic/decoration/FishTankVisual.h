// An aquarium's fish and water plants.
#pragma once

#include "platform/Scene.h"
#include "voxel/palette/BlockVisual.h"

namespace palomir {

/// For every cell, a copy of the tank (a `FishTankBehaviour`) at the cell's corner turned about
/// its centre, turned with the cell.
class FishTankVisual : public BlockVisual {
public:
    SceneObject::Template fishTank;

    void OnEnterTrigger(ChunkSubControl& host, std::vector<Ref<SceneObject>>& visualObjects,
                        std::span<const int> blocksPos) const override;
};

} // namespace palomir
