/*
 * Turns finished block geometry into a GPU mesh and keeps the materials that previews draw it
 * with. Both building calls end in the same upload, which joins the index lists of the layers into
 * one buffer cut into sub-meshes. The material list follows the same layer order, so entry i draws
 * sub-mesh i. The material cache is static and unlocked, so calls have to stay on one thread.
 */
#include "blueprints/mesh/BlueprintMesh.h"

#include <algorithm>
#include <array>

#include "blueprints/mesh/BlueprintMeshBuilder.h"
#include "platform/Render.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/world/World.h"

namespace palomir {

std::shared_ptr<Mesh> BlueprintMesh::Upload(const ChunkMesh& mesh)
{
    static_assert(ChunkMesh::LAYER_COUNT == SUB_MESH_COUNT);
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    for (const auto& layer : mesh.triangles) {
        // The range is recorded before its indices are appended, so its start is the buffer's
        // length so far. Layers of 6, 0 and 12 indices give (0, 6), (6, 0) and (6, 12).
        subMeshes.push_back(
            {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(layer.size())});
        indices.insert(indices.end(), layer.begin(), layer.end());
    }
    auto out = Mesh::Create();
    out->SetVertices(VoxelMaterials::ChunkLayout(), std::span<const PackedVertex>(mesh.vertices));
    out->SetIndices(indices, std::move(subMeshes));
    out->SetBounds(BoundsOf(mesh));
    return out;
}

std::shared_ptr<Mesh> BlueprintMesh::Build(const MeshBlockTable& table, const BluePrint& blueprint)
{
    return Upload(BlueprintMeshBuilder::Build(table, blueprint));
}

std::shared_ptr<Mesh> BlueprintMesh::Build(const BluePrint& blueprint)
{
    World* world = World::Instance();
    const auto table = world ? world->MeshTableShared() : nullptr;
    if (!table) {
        return Upload(ChunkMesh{});
    }
    return Build(*table, blueprint);
}

std::vector<std::shared_ptr<Material>> BlueprintMesh::PreviewMaterials()
{
    // Made once for each set of world materials: worlds come and go, previews are many.
    static std::array<std::weak_ptr<Material>, SUB_MESH_COUNT> source;
    static std::array<std::shared_ptr<Material>, SUB_MESH_COUNT> lit;
    World* world = World::Instance();
    if (!world) {
        return {};
    }
    std::vector<std::shared_ptr<Material>> materials;
    for (int layer = 0; layer < SUB_MESH_COUNT; ++layer) {
        std::shared_ptr<Material> m = world->ChunkMaterial(layer);
        if (!m) {
            return {};
        }
        const auto l = static_cast<size_t>(layer);
        // The weak reference notices a replaced world material without keeping the old one alive:
        // once that is gone, lock() answers null, which differs from m, and the clone is made
        // anew.
        if (source[l].lock() != m || !lit[l]) {
            source[l] = m;
            lit[l] = m->Clone();
            lit[l]->SetFloat("uDayTint", 0.0f);
        }
        materials.push_back(lit[l]);
    }
    return materials;
}

Bounds BlueprintMesh::BoundsOf(const ChunkMesh& mesh)
{
    // Without this return an empty mesh would give an inverted box, its low corner at 65535 packed
    // units and its high corner at 0.
    if (mesh.vertices.empty()) {
        return {};
    }
    glm::vec3 lo(65535.0f);
    glm::vec3 hi(0.0f);
    for (const PackedVertex& v : mesh.vertices) {
        const glm::vec3 p(v.x, v.y, v.z);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo / PackedVertex::POSITION_SCALE, hi / PackedVertex::POSITION_SCALE};
}

} // namespace palomir
