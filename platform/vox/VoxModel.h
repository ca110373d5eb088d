// What a voxel-model file holds: models of coloured cells and a table of 256 colours.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace palomir {

struct VoxColor {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const VoxColor&) const = default;
};

struct VoxVoxel {
    /// In the model's own axes, 0 to size - 1; the file's third axis points up.
    glm::ivec3 position{0};
    /// Into the file's colour table, 1 to 255.
    uint8_t colorIndex = 0;
};

struct VoxModel {
    glm::ivec3 size{0};
    /// In file order; several may share a position.
    std::vector<VoxVoxel> voxels;
};

struct VoxFile {
    int version = 0;
    /// At least one.
    std::vector<VoxModel> models;
    /// The file's colours, or the format's default colours when it has none. Entry 0 is
    /// never used by a voxel.
    std::array<VoxColor, 256> palette{};

    VoxColor ColorOf(const VoxVoxel& voxel) const { return palette[voxel.colorIndex]; }
};

} // namespace palomir
