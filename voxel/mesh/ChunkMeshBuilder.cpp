/*
 * Turns a padded copy of a chunk into vertices and per-layer index lists in one pass. Layers
 * without blocks are skipped, then air and fully enclosed cubes. What is left goes through
 * EmitBlock, which culls each of the six faces against the cell it looks at, picks its light and
 * tile, shades its corners and appends it. Fences then add connector faces through the same
 * PutVertex. The builder holds the table, input and output by reference, so all three must outlive
 * the run.
 */
#include "voxel/mesh/ChunkMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "voxel/data/VoxelData.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/mesh/ChunkMeshInput.h"
#include "voxel/mesh/MeshBlockTable.h"
#include "voxel/palette/FacingMap.h"
#include "voxel/palette/MaterialType.h"
#include "voxel/palette/VoxelMeshData.h"

namespace palomir {
namespace {

// Corner shades come out as 16, 11, 6 or 2: a closed sample takes AO_STEP off, and two closed
// edges give BOTH_EDGES_AO outright.
constexpr int OPEN_AO = 16;
constexpr int BOTH_EDGES_AO = 2;
constexpr int AO_STEP = 5;
/// Blocks at or below this light value shade by their neighbour's light and occlusion.
constexpr int SHADED_LIGHT_LIMIT = -2;
constexpr int32_t GLASS = MaterialBits(MaterialType::TransparentGlass);

// Differs from ChunkMesh::LayerOf: only glass and cutout keep their own list here, so a liquid or
// lava material would land in Solid.
ChunkMesh::Layer ConnectorLayerOf(int32_t material)
{
    if (material == GLASS) {
        return ChunkMesh::Glass;
    }
    return material == MaterialBits(MaterialType::Cutout) ? ChunkMesh::Cutout : ChunkMesh::Solid;
}

// A quarter turn about the cell's vertical axis, on block-local floats.
glm::vec3 Turn(glm::vec3 p, int facing)
{
    // The turns carry +z to +x to -z to -x, the order in which NormalOf counts, so positions and
    // normals agree. With facing 1 the middle of the +z side, (0.5, 0.5, 1), lands on (1, 0.5,
    // 0.5), the middle of the +x side.
    switch (facing) {
    case 1:
        return {p.z, p.y, 1.0f - p.x};
    case 2:
        return {1.0f - p.x, p.y, 1.0f - p.z};
    case 3:
        return {1.0f - p.z, p.y, p.x};
    default:
        return p;
    }
}

class Builder {
public:
    Builder(const MeshBlockTable& table, const ChunkMeshInput& in, ChunkMesh& out)
        : table(table), in(in), out(out), height(in.Height()),
          inverseOpaque(1.0f / static_cast<float>(table.opaqueAtlasSize)),
          inverseTransparent(1.0f / static_cast<float>(table.transparentAtlasSize))
    {}

    // A block that hides its faces against hiding neighbours, with all six neighbours hiding,
    // shows nothing whatever its facing. Most cells underground are such.
    bool Buried(const MeshBlockTable::Entry& b, int x, int y, int z) const
    {
        // Merging materials are culled by block id and not by `hides`, so this shortcut cannot
        // judge them. The bottom and top layers are left out because a step down or up would leave
        // the padded array; at the x and z edges the border cells catch the step.
        if (b.isNonCube || b.isFence || (b.material & ~SAME_BLOCK_MERGE_CULLING) == 0 || y == 0 ||
            y == height - 1) {
            return false;
        }
        const CellWord* w = in.Words() + ChunkMeshInput::Index(x, y, z);
        constexpr int STEPS[6] = {1,
                                  -1,
                                  ChunkMeshInput::PADDED,
                                  -ChunkMeshInput::PADDED,
                                  ChunkMeshInput::PADDED_LAYER,
                                  -ChunkMeshInput::PADDED_LAYER};
        for (const int step : STEPS) {
            if (!table.NeighbourOf(Cell::BlockId(w[step])).hides) {
                return false;
            }
        }
        return true;
    }

    void Run()
    {
        out.Clear();
        out.vertices.reserve(8192);
        out.triangles[ChunkMesh::Solid].reserve(12288);
        for (int y = 0; y < height; ++y) {
            if (!in.LayerUsed(y)) {
                continue;
            }
            for (int x = 0; x < 16; ++x) {
                for (int z = 0; z < 16; ++z) {
                    const CellWord w = in.Word(x, y, z);
                    const int id = Cell::BlockId(w);
                    if (id != 0 && !Buried(table[id], x, y, z)) {
                        EmitBlock({x, y, z}, id, w);
                    }
                }
            }
        }
    }

private:
    const MeshBlockTable::Neighbour& NeighbourAt(glm::ivec3 p) const
    {
        return table.NeighbourOf(Cell::BlockId(in.Word(p.x, p.y, p.z)));
    }

    static bool FaceVisible(const MeshBlockTable::Entry& b, const MeshBlockTable::Neighbour& n)
    {
        // A merging material is hidden only by its own resolved id, so a liquid against stone
        // still draws its face. Other materials are hidden by any opaque full cube, whatever its
        // id.
        if ((b.material & ~SAME_BLOCK_MERGE_CULLING) != 0) {
            return !n.hides;
        }
        return n.blockId != b.blockId;
    }

    // True when the sample cell leaves the corner open: light sources, non-cubes and
    // see-through blocks never darken.
    bool Open(glm::ivec3 s) const
    {
        // Beyond the floor or the ceiling a corner is darkened.
        if (s.y < 0 || s.y >= height) {
            return false;
        }
        return !NeighbourAt(s).darkens;
    }

    int Occlusion(const VertData& v, glm::ivec3 pos, int facing) const
    {
        // The sample offsets are stored for facing 0 and have to turn with the block, or the shade
        // would come from the wrong cells.
        const int o1 = Open(pos + FacingRotation::RotateOffset(v.side1, facing)) ? 0 : 1;
        const int o2 = Open(pos + FacingRotation::RotateOffset(v.side2, facing)) ? 0 : 1;
        // With both edges closed the corner cell makes no difference and is not sampled. One
        // closed edge and a closed corner give 16 - 5 * 2 = 6.
        if (o1 + o2 == 2) {
            return BOTH_EDGES_AO;
        }
        const int oc = Open(pos + FacingRotation::RotateOffset(v.corner, facing)) ? 0 : 1;
        return OPEN_AO - AO_STEP * (o1 + o2 + oc);
    }

    void PutVertex(glm::vec3 p, glm::vec2 uv, int tile, bool transparent, int ao, int light,
                   uint8_t normal)
    {
        // Tiles run row by row from the atlas's top left; v = 1 is the top edge.
        const int atlas = transparent ? table.transparentAtlasSize : table.opaqueAtlasSize;
        const float inverse = transparent ? inverseTransparent : inverseOpaque;
        // In an atlas of 4 by 4 tiles, tile 6 is row 1, column 2, so its uv (0, 0) becomes u = 2 /
        // 4 = 0.5 and v = (4 - 1 - 1) / 4 = 0.5.
        const int row = tile / atlas;
        const int column = tile - atlas * row;
        const float u = (uv.x + static_cast<float>(column)) * inverse;
        const float v = (uv.y + static_cast<float>(atlas - 1 - row)) * inverse;
        PackedVertex out;
        out.x = PackedVertex::PackPosition(p.x);
        out.y = PackedVertex::PackPosition(p.y);
        out.z = PackedVertex::PackPosition(p.z);
        out.u = PackedVertex::PackUv(u);
        out.v = PackedVertex::PackUv(v);
        out.ao = static_cast<uint8_t>(ao);
        out.light = static_cast<uint8_t>(std::clamp(light, 0, 255));
        out.normal = normal;
        // The local vertex hides the member of the same name, hence `this->`.
        this->out.vertices.push_back(out);
    }

    bool UnderSnow(glm::ivec3 pos) const
    {
        if (pos.y + 1 >= height) {
            return false;
        }
        const int above = Cell::BlockId(in.Word(pos.x, pos.y + 1, pos.z));
        // A snow type the palette lacks has id 0 in the table; without the test for 0, air above
        // would count as snow.
        return above != 0 && (above == table.snowBlockId || above == table.snowPlateId ||
                              above == table.snowStackedId);
    }

    void EmitBlock(glm::ivec3 pos, int id, CellWord w)
    {
        const MeshBlockTable::Entry& b = table[id];
        // This return comes before the connectors, so a fence without a mesh gets none.
        if (b.blockId == 0 || b.mesh == nullptr) {
            return;
        }
        const int facing = Cell::Facing(w);
        const glm::vec3 origin(pos);
        const int ownLight = in.Light(pos.x, pos.y, pos.z);
        // Non-cubes skip the neighbour test, except those of glass material, which are still
        // culled by id.
        const bool alwaysDrawn = b.isNonCube && b.material != GLASS;
        const bool shaded = b.lightLevel <= SHADED_LIGHT_LIMIT;
        // Liquid and lava faces are never darkened.
        const bool occludes = shaded && (b.material & ~LIQUID_AND_LAVA) != 0;
        const bool snowTiles = b.hasBelowSnow && UnderSnow(pos);
        const ChunkMesh::Layer layer = ChunkMesh::LayerOf(b.material);

        for (int i = 0; i < 6; ++i) {
            const glm::ivec3 n = pos + VoxelData::GetRotatedFace(i, facing);
            // Has to come before the neighbour lookup, since no layer is copied below 0 or from
            // `height` up. It drops the faces of non-cubes too.
            if (n.y < 0 || n.y >= height) {
                continue;
            }
            if (!alwaysDrawn && !FaceVisible(b, NeighbourAt(n))) {
                continue;
            }
            const FaceMeshData& face = b.mesh->faces[static_cast<size_t>(i)];
            if (face.vertData.empty()) {
                continue;
            }
            // A source shows its own level, a block at -2 or below takes the light of the cell its
            // face looks into, and levels -1 and 0 use the light of the block's own cell.
            int light = ownLight;
            if (b.lightLevel > 0) {
                light = b.lightLevel;
            } else if (shaded) {
                light = in.Light(n.x, n.y, n.z);
            }
            const int tile = snowTiles ? b.belowSnowTextures[static_cast<size_t>(i)]
                                       : b.faceTextures[static_cast<size_t>(i)];
            const uint8_t normal = PackedVertex::NormalOf(face.normal, i, facing);
            const bool faceOccludes = occludes && face.isApplyAmbientOcclusion;
            // Taken before the vertices are added, because a face's indices count from its own
            // first vertex: after one face of four vertices the base is 4, and index 2 becomes 6.
            const auto base = static_cast<uint32_t>(out.vertices.size());
            int ao[4] = {OPEN_AO, OPEN_AO, OPEN_AO, OPEN_AO};
            for (size_t k = 0; k < face.vertData.size(); ++k) {
                const VertData& v = face.vertData[k];
                const int vertexAo = faceOccludes ? Occlusion(v, pos, facing) : OPEN_AO;
                if (k < 4) {
                    ao[k] = vertexAo;
                }
                PutVertex(Turn(v.position, facing) + origin, v.uv, tile, b.isTransparent, vertexAo,
                          light, normal);
            }
            // Flips the quad's diagonal when corner 0 differs less from corner 2 than from corner
            // 1 or 3. Shades 16, 16, 16, 11 give 0 < 5 and flip; 11, 16, 16, 16 give 5 against 5
            // and do not. Equal shades never flip, so unshaded faces use `triangles`.
            const int d02 = std::abs(ao[0] - ao[2]);
            const bool flip = face.isApplyAmbientOcclusion &&
                              (d02 < std::abs(ao[0] - ao[1]) || d02 < std::abs(ao[0] - ao[3]));
            const std::vector<int>& indices = flip ? face.flipedTriangles : face.triangles;
            std::vector<uint32_t>& list = out.triangles[layer];
            for (const int e : indices) {
                list.push_back(base + static_cast<uint32_t>(e));
            }
        }
        if (b.isFence && b.facingMap != nullptr) {
            EmitConnectors(pos, id, b, ownLight);
        }
    }

    // Adds a face for each of the four side neighbours the fence joins. The face is picked by
    // direction, so it is not turned by the block's facing; it is drawn fully open, with the fence
    // cell's light and the first face's tile.
    void EmitConnectors(glm::ivec3 pos, int id, const MeshBlockTable::Entry& b, int ownLight)
    {
        const glm::vec3 origin(pos);
        std::vector<uint32_t>& list = out.triangles[ConnectorLayerOf(b.material)];
        for (int k = 0; k < 4; ++k) {
            const glm::ivec3 m = pos + VoxelData::neighborChecks[static_cast<size_t>(k)];
            const int neighbourId = Cell::BlockId(in.Word(m.x, m.y, m.z));
            const MeshBlockTable::Entry& n = table[neighbourId];
            // Equal ids join; opaque full cubes join too, unless the fence requires a match.
            const bool drawn = neighbourId == id || (!b.isRequireMatch && !n.isNonCube && n.opaque);
            if (!drawn) {
                continue;
            }
            const FaceMeshData& face = (*b.facingMap)[k];
            const auto base = static_cast<uint32_t>(out.vertices.size());
            // Directions 0, 1, 2, 3 become faces 2, 0, 3, 1, that is -z, +z, -x, +x. Facing 0
            // keeps NormalOf from turning them.
            const uint8_t normal =
                PackedVertex::NormalOf(face.normal, k < 2 ? (k == 0 ? 2 : 0) : (k == 2 ? 3 : 1), 0);
            for (const VertData& v : face.vertData) {
                PutVertex(v.position + origin, v.uv, b.faceTextures[0], b.isTransparent, OPEN_AO,
                          ownLight, normal);
            }
            for (const int e : face.triangles) {
                list.push_back(base + static_cast<uint32_t>(e));
            }
        }
    }

    const MeshBlockTable& table;
    const ChunkMeshInput& in;
    ChunkMesh& out;
    int height;
    float inverseOpaque = 0;
    float inverseTransparent = 0;
};

} // namespace

void ChunkMeshBuilder::Build(const MeshBlockTable& table, const ChunkMeshInput& input,
                             ChunkMesh& out)
{
    Builder(table, input, out).Run();
}

} // namespace palomir
