// A blueprint waiting to be stamped into a chunk during population.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

namespace palomir {

class BluePrint;

/// A tree (or any small blueprint) chosen at population: where its pivot lands, chunk-local.
struct DeadBluePrint {
    glm::ivec3 position{0};
    /// Quarter turns; population passes its own turn and leaves this 0.
    uint8_t faceDirection = 0;
    std::shared_ptr<const BluePrint> bluePrint;
};

} // namespace palomir
