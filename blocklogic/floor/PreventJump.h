// A floor that no jump starts from.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

class BehaviourSettings;

/// Every physics step on it forbids jumping for that step.
class PreventJump : public BlockFunction {
public:
    PreventJump() = default;
    explicit PreventJump(BehaviourSettings&) {}

    bool IsRepeat() const override { return true; }
    bool OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule) override;
};

} // namespace palomir
