// A box of a block, in the block's own space.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace palomir {

/// A ray in world space; `direction` need not be normalised.
struct BlockRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

/// A box inside a cell that spans 0 to 1 on each axis, so the block centre is (0.5, 0.5, 0.5).
/// A zero half size means "no box". Facing turns the centre about the block centre and, for
/// odd facings, swaps the x and z half sizes.
struct HitboxInfo {
    glm::vec3 center{0.0f};
    glm::vec3 halfSize{0.0f};
    /// The box is the whole cell; a ray test of it always hits.
    bool isWholeBlock = false;

    /// The whole cell.
    static HitboxInfo WholeBlock();

    /// A box is present when its half size is not zero.
    bool IsHaveValue() const { return halfSize != glm::vec3(0.0f); }

    /// Does the ray hit this box of the block whose cell corner is `pos`, turned by
    /// `hitboxRotation` (half sizes swapped on x and z when `isSwizzleSize`)? A box wholly
    /// behind the ray's origin is missed; a whole-block box is always hit.
    bool AABB(glm::vec3 pos, const BlockRay& ray, glm::quat hitboxRotation,
              bool isSwizzleSize) const;

    /// Turns the box in place about the block centre; a zero box stays as it is.
    void Rotate(glm::quat rotation, bool isSwizzleSize);
    static HitboxInfo Rotate(HitboxInfo hitboxInfo, glm::quat rotation, bool isSwizzleSize);

    bool operator==(const HitboxInfo&) const = default;
};

/// The first two boxes of a block, as the collision tables keep them.
struct HitboxInfoPair {
    HitboxInfo Item1;
    HitboxInfo Item2;

    bool operator==(const HitboxInfoPair&) const = default;
};

} // namespace palomir
