// The text of every sign that has some.
#pragma once

#include "platform/Scene.h"
#include "voxel/palette/BlockVisual.h"

#include <glm/vec3.hpp>

namespace palomir {

/// For every cell with metadata, a copy of the label placed as `AnyVisual` places its model,
/// showing the cell's bytes as UTF-8 (invalid bytes as replacement characters). The label's
/// first text component gets the text.
class SignVisual : public BlockVisual {
public:
    SceneObject::Template labelTemplate;
    glm::vec3 position{0.5f, 0.5f, 0.12f};

    void OnEnterTrigger(ChunkSubControl& host, std::vector<Ref<SceneObject>>& visualObjects,
                        std::span<const int> blocksPos) const override;
};

} // namespace palomir
