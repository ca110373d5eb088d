// Which block a ray from the camera points at.
#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <utility>

namespace palomir {

class BlockPallete;
class BlockType;

/// What a targeting ray found: the block, its cell, the last other cell the ray sampled before
/// it ((0, 0, 0) when there was none), the cell's facing and the ray distance at the hit. A
/// blueprint ghost block still to build is found like a whole block, with no type.
struct TargetingResult {
    const BlockType* type = nullptr;
    glm::ivec3 pos{0};
    glm::ivec3 lastPos{0};
    int facing = 0;
    float distance = 0.0f;
};

/// Steps a ray through the voxel grid and tests each block's hit boxes.
class BlockTargeting {
public:
    /// The step length of the ray.
    static constexpr float CHECK_INCREMENT = 0.05f;

    /// (id, facing) of a world cell.
    using CellLookup = std::function<std::pair<int, int>(glm::ivec3)>;

    /// The first block whose hit boxes the ray crosses within `limit`, sampled every
    /// `CHECK_INCREMENT`. Liquids are passed through unless their id is `matchId`. `passFirst`
    /// tells whether the ray took a step before the answer, that is whether `lastPos` is a
    /// cell one may place into. Samples outside the world's height are skipped.
    static std::optional<TargetingResult>
    BlockRayCasting(const CellLookup& cells, const BlockPallete& palette, glm::vec3 origin,
                    glm::vec3 direction, float limit, int matchId, bool& passFirst);

    /// The open world's cells.
    static CellLookup WorldCells();
};

} // namespace palomir
