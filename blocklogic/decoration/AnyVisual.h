// A model beside every cell of a block type.
#pragma once

#include "platform/Scene.h"
#include "voxel/palette/BlockVisual.h"

#include <glm/vec3.hpp>

namespace palomir {

/// Places a copy of the model at `position` within the cell (authored for facing 0), turned
/// half round and then with the cell.
class AnyVisual : public BlockVisual {
public:
    SceneObject::Template modelTemplate;
    glm::vec3 position{0.5f, 0.5f, 0.12f};

    void OnEnterTrigger(ChunkSubControl& host, std::vector<Ref<SceneObject>>& visualObjects,
                        std::span<const int> blocksPos) const override;
};

} // namespace palomir
