// A floor that starts the hint countdown of a timed event world.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

class BehaviourSettings;

/// The local player arriving on it starts the event world's hint countdown; others do
/// nothing. Without a hint button, or with it hidden, nothing happens.
class OpenHintBlock : public BlockFunction {
public:
    OpenHintBlock() = default;
    explicit OpenHintBlock(BehaviourSettings&) {}

    bool OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule) override;
};

} // namespace palomir
