// The render mesh of one chunk: packed vertices and a triangle list per material class.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "voxel/mesh/PackedVertex.h"
#include "voxel/palette/MaterialType.h"

namespace palomir {

/// What a mesh build produces. Triangles are 32-bit indices into `vertices`, clockwise seen
/// from outside; sub-meshes are drawn in layer order with the materials of their class.
struct ChunkMesh {
    /// Solid takes every material that is not one of the other four exactly.
    enum Layer { Solid, Cutout, Liquid, Lava, Glass, LAYER_COUNT };

    std::vector<PackedVertex> vertices;
    std::array<std::vector<uint32_t>, LAYER_COUNT> triangles;

    /// The layer a block of these material bits draws in.
    static constexpr Layer LayerOf(int32_t material)
    {
        switch (material) {
        case MaterialBits(MaterialType::Cutout):
            return Cutout;
        case MaterialBits(MaterialType::Liquid):
            return Liquid;
        case MaterialBits(MaterialType::Lava):
            return Lava;
        case MaterialBits(MaterialType::TransparentGlass):
            return Glass;
        default:
            return Solid;
        }
    }

    bool Empty() const { return vertices.empty(); }
    void Clear()
    {
        vertices.clear();
        for (auto& t : triangles) {
            t.clear();
        }
    }
    bool operator==(const ChunkMesh&) const = default;
};

} // namespace palomir
