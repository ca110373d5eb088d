// One queued block signal.
#pragma once

#include "voxel/palette/SignalType.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace palomir {

class BlockFunction;

/// Sent by an emitter, delivered to its receivers in order once `delayTick` ticks have passed.
class SignalData : public IInteractor {
public:
    glm::ivec3 castBlock{0};
    const BlockFunction* lastFunction = nullptr;
    std::vector<glm::ivec3> recieverBlocks;
    uint8_t delayTick = 0;
    SignalType type = SignalType::None;

    glm::ivec3 CastBlock() const override { return castBlock; }
};

} // namespace palomir
