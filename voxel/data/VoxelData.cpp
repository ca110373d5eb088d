#include "voxel/data/VoxelData.h"

namespace palomir {

glm::quat FacingRotation::Rotation(int facing)
{
    static const std::array<glm::quat, 4> rotations = [] {
        std::array<glm::quat, 4> r{};
        for (int f = 0; f < 4; ++f) {
            r[f] = glm::angleAxis(glm::radians(directions[f].y), glm::vec3(0, 1, 0));
        }
        return r;
    }();
    return rotations[facing & 3];
}

glm::vec3 FacingRotation::RotatePoint(glm::vec3 p, int facing)
{
    if ((facing & 3) == 0) {
        return p;
    }
    return Rotation(facing) * (p - centre) + centre;
}

} // namespace palomir
