// A floor that stops every push.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

class BehaviourSettings;

/// Every physics step on it ends sliding and zeroes the character's pushes.
class ForceStopBlock : public BlockFunction {
public:
    ForceStopBlock() = default;
    explicit ForceStopBlock(BehaviourSettings&) {}

    bool IsRepeat() const override { return true; }
    bool OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule) override;
};

} // namespace palomir
