// A floor that pushes whoever stands on it along its facing.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

class BehaviourSettings;

/// Every physics step on it pushes by `velocity` turned by the block's facing (+z is its
/// forward): added to the character's pushes (capped by the module), or replacing them with
/// `isSetVelocity`. The character slides while on it.
class ForceMoveBlock : public BlockFunction {
public:
    glm::vec3 velocity{0.0f};
    bool isSetVelocity = false;

    ForceMoveBlock() = default;
    explicit ForceMoveBlock(BehaviourSettings& settings);

    bool IsRepeat() const override { return true; }
    bool OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule) override;
};

} // namespace palomir
