/*
 * Tests rays against a block's boxes and turns those boxes to the block's facing. The ray test and
 * the in-place turn share one rotation about the cell centre, so a box turned beforehand must not
 * be given the same rotation again in the test.
 */
#include "voxel/palette/HitboxInfo.h"

#include <algorithm>
#include <utility>

namespace palomir {

namespace {

constexpr glm::vec3 BLOCK_CENTRE{0.5f, 0.5f, 0.5f};

glm::vec3 TurnAboutCentre(glm::vec3 point, glm::quat rotation)
{
    return rotation * (point - BLOCK_CENTRE) + BLOCK_CENTRE;
}

} // namespace

HitboxInfo HitboxInfo::WholeBlock()
{
    return {BLOCK_CENTRE, glm::vec3(0.5f), true};
}

bool HitboxInfo::AABB(glm::vec3 pos, const BlockRay& ray, glm::quat hitboxRotation,
                      bool isSwizzleSize) const
{
    if (isWholeBlock)
        return true;
    const glm::vec3 c = TurnAboutCentre(center, hitboxRotation);
    // A quarter turn trades the x and z extents, and the swap keeps them positive where rotating
    // the vector could flip a sign: (0.5, 0.5, 0.1) becomes (0.1, 0.5, 0.5).
    const glm::vec3 e = isSwizzleSize ? glm::vec3(halfSize.z, halfSize.y, halfSize.x) : halfSize;
    const glm::vec3 boxMin = c - e;
    const glm::vec3 boxMax = c + e;
    const glm::vec3 o = ray.origin - pos;
    const glm::vec3 d = ray.direction;

    glm::vec3 lo;
    glm::vec3 hi;
    for (int a = 0; a < 3; ++a) {
        // A zero component divides to infinities of the right signs, as the slab test wants.
        const float t1 = (boxMin[a] - o[a]) / d[a];
        const float t2 = (boxMax[a] - o[a]) / d[a];
        lo[a] = std::min(t1, t2);
        hi[a] = std::max(t1, t2);
    }
    if (lo.x > hi.y || hi.x < lo.y)
        return false;
    if (std::max(lo.x, lo.y) > hi.z || std::min(hi.x, hi.y) < lo.z)
        return false;
    // The nearest exit must lie ahead of the origin. An origin inside the box has entries behind
    // it and exits ahead, which counts as a hit.
    return std::min({hi.x, hi.y, hi.z}) > 0.0f;
}

void HitboxInfo::Rotate(glm::quat rotation, bool isSwizzleSize)
{
    if (!IsHaveValue())
        return;
    center = TurnAboutCentre(center, rotation);
    if (isSwizzleSize)
        std::swap(halfSize.x, halfSize.z);
}

HitboxInfo HitboxInfo::Rotate(HitboxInfo hitboxInfo, glm::quat rotation, bool isSwizzleSize)
{
    hitboxInfo.Rotate(rotation, isSwizzleSize);
    return hitboxInfo;
}

} // namespace palomir
