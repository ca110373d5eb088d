// An icy floor: pushes keep their momentum while a character stands on it.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

class BehaviourSettings;

/// Every physics step on it keeps the character sliding: outside pushes decay slowly.
class SlideBlock : public BlockFunction {
public:
    SlideBlock() = default;
    explicit SlideBlock(BehaviourSettings&) {}

    bool IsRepeat() const override { return true; }
    bool OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule) override;
};

} // namespace palomir
