// Voxel-model files from anywhere: reading never goes past its input or crashes, and every
// model it accepts keeps its voxels inside its size.
#include "platform/Vox.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace palomir;
    const auto file = VoxReader::Read({data, size});
    if (!file) {
        return 0;
    }
    for (const VoxModel& model : file->models) {
        for (const VoxVoxel& voxel : model.voxels) {
            if (glm::any(glm::lessThan(voxel.position, glm::ivec3(0))) ||
                glm::any(glm::greaterThanEqual(voxel.position, model.size))) {
                std::abort();
            }
        }
    }
    return 0;
}
