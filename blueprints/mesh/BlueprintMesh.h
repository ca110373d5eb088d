// Blueprint meshes on the GPU, and the materials previews draw them with.
#pragma once

#include <memory>
#include <vector>

namespace palomir {

class BluePrint;
class Material;
class Mesh;
class MeshBlockTable;
struct Bounds;
struct ChunkMesh;

/// Uploads what `BlueprintMeshBuilder` makes. Sub-mesh i is the chunk layer i (solid, cutout,
/// liquid, lava, glass), present even when empty, so one material list serves every blueprint.
/// Main thread only.
class BlueprintMesh {
public:
    static constexpr int SUB_MESH_COUNT = 5;

    static std::shared_ptr<Mesh> Upload(const ChunkMesh& mesh);
    /// The whole blueprint meshed with the open world's block table; an empty mesh when no
    /// world is open.
    static std::shared_ptr<Mesh> Build(const BluePrint& blueprint);
    static std::shared_ptr<Mesh> Build(const MeshBlockTable& table, const BluePrint& blueprint);
    /// The open world's chunk materials, lit as by full day whatever the hour, without the
    /// world's fog: a preview is a picture, not a place. Empty when no world is open.
    static std::vector<std::shared_ptr<Material>> PreviewMaterials();
    /// The box the mesh's vertices span, in cells.
    static Bounds BoundsOf(const ChunkMesh& mesh);
};

} // namespace palomir
