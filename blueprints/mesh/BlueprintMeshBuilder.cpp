/*
 * Walks a box of cell words and emits the visible block faces as packed vertices and per-layer
 * index lists. The builds first copy the cells they want into a plain word array and hand that to
 * a Mesher, which looks up neighbours in that array alone. A cell left out of the copy is
 * therefore empty to the mesher, and faces toward it are drawn. Partial builds choose their cells
 * either in rings, layer by layer, or a floor at a time; the floor build also advances a cursor
 * that the caller passes on from call to call.
 */
#include "blueprints/mesh/BlueprintMeshBuilder.h"

#include <algorithm>

#include "blueprints/model/BluePrint.h"
#include "voxel/cell/CellWord.h"
#include "voxel/data/VoxelData.h"
#include "voxel/mesh/MeshBlockTable.h"
#include "voxel/mesh/PackedVertex.h"
#include "voxel/palette/FacingMap.h"
#include "voxel/palette/MaterialType.h"
#include "voxel/palette/VoxelMeshData.h"

namespace palomir {
namespace {

constexpr uint8_t OPEN_AO = 16;

/// The cell order of blueprints, z innermost, in the width of an index.
size_t CellIndex(glm::ivec3 p, glm::ivec3 size)
{
    // In a box of size (2, 3, 4) the cell (1, 2, 3) gets 3 + 4 · (2 + 3 · 1) = 23, the last of its
    // 24 cells.
    return static_cast<size_t>(p.z) +
           static_cast<size_t>(size.z) *
               (static_cast<size_t>(p.y) + static_cast<size_t>(size.y) * static_cast<size_t>(p.x));
}

// One pass over one box. It keeps references to the table and the words, so both must outlive it,
// and Run() moves the result out, so an instance serves a single run.
class Mesher {
public:
    Mesher(const MeshBlockTable& table, const std::vector<uint16_t>& words, glm::ivec3 size)
        : table(table), words(words), size(size)
    {}

    ChunkMesh Run()
    {
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                for (int z = 0; z < size.z; ++z) {
                    const uint16_t w = At({x, y, z});
                    if (Cell::BlockId(w) != 0) {
                        EmitBlock({x, y, z}, w);
                    }
                }
            }
        }
        return std::move(out);
    }

private:
    bool Inside(glm::ivec3 p) const
    {
        return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < size.x && p.y < size.y && p.z < size.z;
    }
    // Unchecked: the cell must lie in the box, which is why neighbour lookups ask Inside() first.
    uint16_t At(glm::ivec3 p) const { return words[CellIndex(p, size)]; }

    // Drawn toward the box's outside, a non-cube, or a neighbour that light passes through.
    bool FaceVisible(glm::ivec3 n) const
    {
        if (!Inside(n)) {
            return true;
        }
        const MeshBlockTable::Entry& e = table[Cell::BlockId(At(n))];
        // The mask leaves the material bits other than see-through; when none remain, the
        // neighbour hides nothing. A material that mixes see-through with another bit still hides
        // the face.
        return e.blockId == 0 || e.isNonCube || (e.material & ~CAN_SEE_THROUGH) == 0;
    }

    void PutVertex(glm::vec3 p, glm::vec2 uv, int tile, bool transparent, uint8_t normal)
    {
        // Tiles run row by row from the atlas's top left; v = 1 is the top edge.
        const int atlas = transparent ? table.transparentAtlasSize : table.opaqueAtlasSize;
        const float inverse = 1.0f / static_cast<float>(atlas);
        // With an atlas 16 tiles wide, tile 18 is row 1, column 2. Its u runs from 2/16 to 3/16
        // and its v from 14/16 to 15/16, because rows count down from the top while v grows
        // upward.
        const int row = tile / atlas;
        const int column = tile - atlas * row;
        PackedVertex v;
        v.x = PackedVertex::PackPosition(p.x);
        v.y = PackedVertex::PackPosition(p.y);
        v.z = PackedVertex::PackPosition(p.z);
        v.u = PackedVertex::PackUv((uv.x + static_cast<float>(column)) * inverse);
        v.v = PackedVertex::PackUv((uv.y + static_cast<float>(atlas - 1 - row)) * inverse);
        v.ao = OPEN_AO;
        v.light = BlueprintMeshBuilder::FULL_LIGHT;
        v.normal = normal;
        out.vertices.push_back(v);
    }

    void EmitFace(const FaceMeshData& face, glm::vec3 origin, int facing, int tile,
                  bool transparent, uint8_t normal, std::vector<uint32_t>& list)
    {
        // Taken before the face's vertices are appended, since the face's triangles count from its
        // own first vertex. With 8 vertices already out, the face's indices 0, 1, 2 become 8, 9,
        // 10.
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (const VertData& v : face.vertData) {
            PutVertex(v.GetAndRotate(facing) + origin, v.uv, tile, transparent, normal);
        }
        for (const int e : face.triangles) {
            list.push_back(base + static_cast<uint32_t>(e));
        }
    }

    void EmitBlock(glm::ivec3 pos, uint16_t w)
    {
        const int id = Cell::BlockId(w);
        const MeshBlockTable::Entry& b = table[id];
        if (b.blockId == 0 || b.mesh == nullptr) {
            return;
        }
        const int facing = Cell::Facing(w);
        const glm::vec3 origin(pos);
        std::vector<uint32_t>& list = out.triangles[ChunkMesh::LayerOf(b.material)];
        // Here i numbers the faces of the unturned block: geometry and texture are picked with it
        // as it is, and only the neighbour to test is looked up through the facing. Non-cubes skip
        // the test and emit all their faces, as these need not lie on the cell's border.
        for (int i = 0; i < 6; ++i) {
            // A turned block's face i looks the way its facing carries it.
            if (!b.isNonCube && !FaceVisible(pos + VoxelData::GetRotatedFace(i, facing))) {
                continue;
            }
            const FaceMeshData& face = b.mesh->faces[static_cast<size_t>(i)];
            if (face.vertData.empty()) {
                continue;
            }
            EmitFace(face, origin, facing, b.faceTextures[static_cast<size_t>(i)], b.isTransparent,
                     PackedVertex::NormalOf(face.normal, i, facing), list);
        }
        if (b.isFence && b.facingMap != nullptr) {
            EmitConnectors(pos, id, b);
        }
    }

    // Adds an arm toward each of the four horizontal neighbours that the fence joins. The arms
    // depend on where the neighbours stand, not on the fence's own facing, so they are emitted
    // with facing 0. Past the box's edge there is nothing to join.
    void EmitConnectors(glm::ivec3 pos, int id, const MeshBlockTable::Entry& b)
    {
        std::vector<uint32_t>& list =
            out.triangles[b.isTransparent ? ChunkMesh::Cutout : ChunkMesh::Solid];
        for (int k = 0; k < 4; ++k) {
            const glm::ivec3 m = pos + VoxelData::neighborChecks[static_cast<size_t>(k)];
            if (!Inside(m)) {
                continue;
            }
            const int neighbourId = Cell::BlockId(At(m));
            const MeshBlockTable::Entry& n = table[neighbourId];
            // The same block joins whatever its facing, as only ids are compared. Another block
            // joins only if the fence does not insist on a match and the neighbour is a full cube
            // with a material bit beyond see-through.
            const bool joined = neighbourId == id || (!b.isRequireMatch && !n.isNonCube &&
                                                      (n.material & ~CAN_SEE_THROUGH) != 0);
            if (!joined) {
                continue;
            }
            const FaceMeshData& face = (*b.facingMap)[k];
            // Connectors toward -z, +z, -x, +x face the world's sides 2, 0, 3 and 1.
            constexpr int SIDE_OF_CONNECTOR[4] = {2, 0, 3, 1};
            EmitFace(face, glm::vec3(pos), 0, b.faceTextures[0], b.isTransparent,
                     PackedVertex::NormalOf(face.normal, SIDE_OF_CONNECTOR[k], 0), list);
        }
    }

    const MeshBlockTable& table;
    const std::vector<uint16_t>& words;
    glm::ivec3 size;
    ChunkMesh out;
};

std::vector<uint16_t> Words(const BluePrint& blueprint)
{
    const int count = std::max(blueprint.CellCount(), 0);
    std::vector<uint16_t> words(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        words[static_cast<size_t>(i)] = blueprint.CellAt(i);
    }
    return words;
}

} // namespace

// `words` must hold size.x · size.y · size.z entries, since cells are read without a bounds check.
// A size with a zero or negative side gives an empty mesh.
ChunkMesh BlueprintMeshBuilder::Mesh(const MeshBlockTable& table,
                                     const std::vector<uint16_t>& words, glm::ivec3 size)
{
    return Mesher(table, words, size).Run();
}

ChunkMesh BlueprintMeshBuilder::Build(const MeshBlockTable& table, const BluePrint& blueprint)
{
    return Mesh(table, Words(blueprint), blueprint.size);
}

// Rings are walked along their four sides, starting at the low corner. In a 3 × 3 layer ring 0
// takes the 8 border cells and ring 1 the middle one. The list runs on across layers, so `count`
// limits the whole build and not one layer.
std::vector<BlueprintCell> BlueprintMeshBuilder::BuildOrder(const BluePrint& blueprint, int count)
{
    std::vector<BlueprintCell> taken;
    const glm::ivec3 s = blueprint.size;
    if (count <= 0 || s.x <= 0 || s.y <= 0 || s.z <= 0) {
        return taken;
    }
    std::vector<bool> visited;
    for (int y = 0; y < s.y; ++y) {
        visited.assign(static_cast<size_t>(s.x) * static_cast<size_t>(s.z), false);
        int seen = 0;
        // Visits a cell once; takes it when it holds something. True once enough are taken.
        auto visit = [&](int x, int z) {
            const size_t v = CellIndex({x, 0, z}, {s.x, 1, s.z});
            // The sides of a ring share their corners, and a ring one cell wide is walked there
            // and back. Without this check such cells would be taken twice and use up `count`.
            if (visited[v]) {
                return false;
            }
            visited[v] = true;
            ++seen;
            const uint16_t word = blueprint.CellAt(blueprint.IndexOf(x, y, z));
            if (word != 0) {
                taken.push_back({{x, y, z}, word});
            }
            return static_cast<int>(taken.size()) >= count;
        };
        const int rings = std::max(s.x, s.z);
        // `seen` counts empty cells too, so the layer ends once each of its cells was visited,
        // however few were taken.
        for (int k = 0; seen < s.x * s.z && k <= rings; ++k) {
            const int a = std::min(k, s.x / 2);
            const int c = std::min(k, s.z / 2);
            const int farX = s.x - 1 - a;
            const int farZ = s.z - 1 - c;
            for (int x = a; x <= farX; ++x) {
                if (visit(x, c)) {
                    return taken;
                }
            }
            for (int z = c; z <= farZ; ++z) {
                if (visit(farX, z)) {
                    return taken;
                }
            }
            for (int x = farX; x >= a; --x) {
                if (visit(x, farZ)) {
                    return taken;
                }
            }
            for (int z = farZ; z >= c; --z) {
                if (visit(a, z)) {
                    return taken;
                }
            }
        }
    }
    return taken;
}

BlueprintMeshBuilder::Partial
BlueprintMeshBuilder::BuildFirst(const MeshBlockTable& table, const BluePrint& blueprint, int count)
{
    Partial partial;
    partial.cells = BuildOrder(blueprint, count);
    // The box keeps its full size, so the partial mesh lines up with the whole one. Cells not
    // taken stay 0, which leaves the faces toward them open.
    std::vector<uint16_t> words(static_cast<size_t>(std::max(blueprint.CellCount(), 0)), 0);
    for (const BlueprintCell& c : partial.cells) {
        words[static_cast<size_t>(blueprint.IndexOf(c.position.x, c.position.y, c.position.z))] =
            c.word;
    }
    partial.mesh = Mesh(table, words, blueprint.size);
    return partial;
}

BlueprintMeshBuilder::Floor BlueprintMeshBuilder::BuildByFloor(const MeshBlockTable& table,
                                                               const BluePrint& blueprint,
                                                               FloorCursor& cursor)
{
    const glm::ivec3 s = blueprint.size;
    const glm::ivec3 p = cursor.position;
    // A cursor on the far corner means its floor is finished and the next one is due; anywhere
    // else the same floor is continued. In a box of height 3 the start at y = -1 leads to floors
    // 0, 1 and 2, and a fourth call stays at 2.
    const bool floorDone = p.x == s.x - 1 && p.z == s.z - 1;
    const int y = floorDone ? std::min(p.y + 1, s.y - 1) : p.y;

    Floor floor;
    std::vector<uint16_t> main(static_cast<size_t>(std::max(blueprint.CellCount(), 0)), 0);
    std::vector<uint16_t> layer(static_cast<size_t>(std::max(s.x * s.z, 0)), 0);
    if (y >= 0) {
        for (int x = 0; x < s.x; ++x) {
            for (int cy = 0; cy <= y; ++cy) {
                for (int z = 0; z < s.z; ++z) {
                    const int i = blueprint.IndexOf(x, cy, z);
                    main[static_cast<size_t>(i)] = blueprint.CellAt(i);
                }
            }
        }
        for (int x = 0; x < s.x; ++x) {
            for (int z = 0; z < s.z; ++z) {
                const uint16_t word = blueprint.CellAt(blueprint.IndexOf(x, y, z));
                // After a step up, y > p.y holds for the entire floor. Past the top, no coordinate
                // exceeds the cursor's, so no cell is new and `blockAmount` stays as it is.
                const bool beyond = x > p.x || y > p.y || z > p.z;
                if (word == 0 || !beyond) {
                    continue;
                }
                ++cursor.blockAmount;
                floor.cells.push_back({{x, y, z}, word});
                // Stored at height 0, so the floor mesh has to be raised by y to line up with the
                // whole mesh.
                layer[CellIndex({x, 0, z}, {s.x, 1, s.z})] = word;
            }
        }
    }
    cursor.position = {s.x - 1, y, s.z - 1};
    floor.floorMesh = Mesh(table, layer, {s.x, 1, s.z});
    floor.mesh = Mesh(table, main, s);
    return floor;
}

} // namespace palomir
