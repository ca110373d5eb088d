/*
 * Meshes small hand-made chunks and checks which faces come out, with which tile, corner shade,
 * light and layer. A palette whose tile numbers tell block and face apart is built once and
 * shared, while every test starts with a fresh chunk of air. Tests place words with Set, call
 * Build, and let Faces turn the packed vertices back into faces keyed by cell and direction.
 * Shapes with several quads per direction are counted by tile instead, through QuadsWithTile. The
 * closing test covers the map of the highest occupied cells.
 */
#include "voxel/mesh/ChunkMeshBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "voxel/mesh/ChunkMesh.h"
#include "voxel/mesh/ChunkMeshInput.h"
#include "voxel/mesh/MeshBlockTable.h"
#include "voxel/mesh/TopMap.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockShapes.h"
#include "voxel/palette/FacingMap.h"
#include "voxel/palette/VoxelMeshData.h"

namespace palomir {
namespace {

constexpr int H = 16;
enum : CellWord {
    AIR,
    STONE,
    WATER,
    GLASS,
    LEAVES,
    FLOWER,
    LAMP,
    FENCE,
    GRASS,
    SNOW_PLATE,
    ERROR_BLOCK,
    GLASS_PANE,
    // Neither 40 nor 41 has a block in the palette. They differ only in that 41 is on the list of
    // ids to hide, so one draws the error block and the other nothing.
    MISSING = 40,
    HIDDEN = 41,
};

// Gives each block six tiles of its own, id * 6 plus the face number, so a tile read from a mesh
// names its block and face: 64 is 10 * 6 + 4, the top of ERROR_BLOCK.
BlockType Type(CellWord id, MaterialType material, const char* shape, int light)
{
    BlockType t;
    t.blockId = id;
    t.blockName = "block" + std::to_string(id);
    t.materialType = material;
    t.meshData = BlockShapes::Get(shape);
    // Compared as std::string because comparing the two char pointers would not compare the text.
    t.isNonCube = std::string(shape) != "cube";
    t.lightLevelx = light;
    t.faceTextures = {id * 6, id * 6 + 1, id * 6 + 2, id * 6 + 3, id * 6 + 4, id * 6 + 5};
    return t;
}

BlockPallete TestPalette()
{
    BlockPallete p;
    p.opaqueAtlasSizeInBlocks = 16;
    p.transparentAtlasSizeInBlocks = 16;
    p.Put(Type(AIR, MaterialType::Cutout, "cube", 0)).meshData = nullptr;
    p.Put(Type(STONE, MaterialType::Solid, "cube", -999));
    p.Put(Type(WATER, MaterialType::Liquid, "cube", -1));
    p.Put(Type(GLASS, MaterialType::TransparentGlass, "cube", 0));
    p.Put(Type(LEAVES, MaterialType::Cutout, "cube", -1));
    p.Put(Type(FLOWER, MaterialType::Cutout, "cross", 0));
    p.Put(Type(LAMP, MaterialType::Solid, "cube", 15));
    BlockType& fence = p.Put(Type(FENCE, MaterialType::Solid, "fence", -20));
    fence.isFence = true;
    fence.facingMap = BlockShapes::Connectors("fence");
    BlockType& grass = p.Put(Type(GRASS, MaterialType::Solid, "cube", -999));
    // Clear of every ordinary tile, the highest of which is 11 * 6 + 5 = 71, so a swapped tile
    // cannot be mistaken for another block's.
    grass.belowSnowTextures = {100, 101, 102, 103, 104, 105};
    p.Put(Type(SNOW_PLATE, MaterialType::Solid, "snow1", -1));
    p.Put(Type(ERROR_BLOCK, MaterialType::Solid, "cube", -999));
    p.Put(Type(GLASS_PANE, MaterialType::TransparentGlass, "pane", 0));
    p.errorBlock = p.GetUnsafeBlock(ERROR_BLOCK);
    p.snowPlate = p.GetUnsafeBlock(SNOW_PLATE);
    const int hidden[] = {HIDDEN};
    // The list is static in BlockPallete, so it is not part of p and stays in force after this
    // function returns.
    p.SetHideWhenNotFound(hidden);
    return p;
}

class MeshBuild : public ::testing::Test {
protected:
    static const BlockPallete& Palette()
    {
        // Built on the first call and kept until the program ends, so it outlives every fixture
        // that makes its table from it.
        static const BlockPallete palette = TestPalette();
        return palette;
    }

    // The index order is z, then x, then y. The light and neighbour arrays below are indexed the
    // same way.
    void Set(int x, int y, int z, CellWord w) { cells[z + 16 * x + 256 * y] = w; }

    ChunkMesh Build()
    {
        ChunkMeshInput::Sources s;
        s.cells = cells;
        s.light = light;
        // Only the +x neighbour is supplied; the other sources keep their defaults.
        s.r = right;
        ChunkMeshInput input;
        input.CopyFrom(s, H);
        ChunkMesh mesh;
        ChunkMeshBuilder::Build(table, input, mesh);
        return mesh;
    }

    // Faces by (cell, direction); every face of these shapes is one quad of four vertices.
    struct Face {
        int tile;
        int ao[4];
        int light;
        ChunkMesh::Layer layer;
    };
    std::map<std::tuple<int, int, int, int>, Face> Faces(const ChunkMesh& mesh)
    {
        // Vertices do not carry their layer, so it is looked up from the triangle list that uses
        // them. A quad's first vertex is enough to find it.
        std::map<uint32_t, ChunkMesh::Layer> layerOf;
        for (int l = 0; l < ChunkMesh::LAYER_COUNT; ++l) {
            for (uint32_t index : mesh.triangles[l]) {
                layerOf[index] = static_cast<ChunkMesh::Layer>(l);
            }
        }
        std::map<std::tuple<int, int, int, int>, Face> faces;
        // The step from a face back into its block, by direction: +z, +x, -z, -x, top, bottom. The
        // seventh entry moves nothing.
        const glm::ivec3 inward[7] = {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0},
                                      {0, -1, 0}, {0, 1, 0},  {0, 0, 0}};
        // Written as q + 3 < size because size - 3 would wrap around on an empty mesh.
        for (size_t q = 0; q + 3 < mesh.vertices.size(); q += 4) {
            glm::vec3 centre(0.0f);
            glm::vec2 uv(0.0f);
            for (size_t k = 0; k < 4; ++k) {
                const PackedVertex& v = mesh.vertices[q + k];
                // Positions are stored in 1/256 of a cell, and dividing by 4 as well makes the sum
                // the middle of the quad.
                centre += glm::vec3(v.x, v.y, v.z) / 256.0f / 4.0f;
                uv += glm::vec2(v.u, v.v) / 65535.0f / 4.0f;
            }
            const PackedVertex& v0 = mesh.vertices[q];
            // A face of a cube lies exactly between two cells, so it is moved slightly inward
            // before rounding. The top of (5, 2, 5) is at y = 3; 2.99 rounds down to 2, the block
            // that owns it.
            const glm::vec3 inside = centre + glm::vec3(inward[v0.normal]) * 0.01f;
            const glm::ivec3 cell = glm::ivec3(glm::floor(inside));
            const float tiles = 16.0f;
            const int column = static_cast<int>(std::floor(uv.x * tiles));
            Face f{};
            f.light = v0.light;
            f.layer = layerOf.count(static_cast<uint32_t>(q)) ? layerOf[static_cast<uint32_t>(q)]
                                                              : ChunkMesh::Solid;
            for (int k = 0; k < 4; ++k) {
                f.ao[k] = mesh.vertices[q + k].ao;
            }
            // Tiles of this palette lie in the row given by v.
            const int row = static_cast<int>(std::floor((1.0f - uv.y) * tiles));
            f.tile = row * 16 + column;
            // Quads with the same cell and direction overwrite each other here, while tilesSeen
            // counts each of them.
            faces[{cell.x, cell.y, cell.z, v0.normal}] = f;
            tilesSeen[f.tile]++;
        }
        return faces;
    }

    std::map<int, int> tilesSeen;

    int QuadsWithTile(int tile)
    {
        // Faces adds to the counts of earlier calls, so they are cleared first.
        tilesSeen.clear();
        Faces(Build());
        return tilesSeen[tile];
    }

    // Counts the directions in which a cell has a face, so a full cube gives 6.
    static int Count(const std::map<std::tuple<int, int, int, int>, Face>& faces, glm::ivec3 c)
    {
        int n = 0;
        for (const auto& [key, face] : faces) {
            n += std::get<0>(key) == c.x && std::get<1>(key) == c.y && std::get<2>(key) == c.z;
        }
        return n;
    }

    MeshBlockTable table{Palette()};
    std::vector<CellWord> cells = std::vector<CellWord>(256 * H, 0);
    std::vector<uint8_t> light = std::vector<uint8_t>(256 * H, 0);
    std::vector<CellWord> right = std::vector<CellWord>(256 * H, 0);
};

constexpr int POS_Z = 0;
constexpr int POS_X = 1;
constexpr int TOP = 4;
constexpr int BOTTOM = 5;

TEST_F(MeshBuild, FloorAndCeilingFacesAreNeverDrawn)
{
    Set(3, 0, 3, STONE);
    Set(3, H - 1, 3, STONE);
    const auto faces = Faces(Build());
    EXPECT_EQ(faces.count({3, 0, 3, BOTTOM}), 0u);
    EXPECT_EQ(faces.count({3, 0, 3, TOP}), 1u);
    EXPECT_EQ(faces.count({3, H - 1, 3, TOP}), 0u);
    EXPECT_EQ(faces.count({3, H - 1, 3, BOTTOM}), 1u);
}

TEST_F(MeshBuild, CullingFollowsTheMaterialClass)
{
    Set(2, 5, 2, WATER);
    Set(3, 5, 2, WATER); // water beside water
    Set(2, 5, 3, GLASS); // water beside glass
    Set(1, 5, 2, STONE); // water beside stone
    Set(8, 5, 8, LEAVES);
    Set(9, 5, 8, LEAVES);
    const auto faces = Faces(Build());
    // Two water cells hide the faces between them, but water beside glass and water beside stone
    // is drawn. The bare 3 below is -x.
    EXPECT_EQ(faces.count({2, 5, 2, POS_X}), 0u);
    EXPECT_EQ(faces.count({2, 5, 2, POS_Z}), 1u);
    EXPECT_EQ(faces.count({2, 5, 2, 3}), 1u);
    EXPECT_EQ(faces.at({2, 5, 2, TOP}).layer, ChunkMesh::Liquid);
    EXPECT_EQ(faces.count({1, 5, 2, POS_X}), 1u); // stone shows through clear water
    // Unlike water, touching leaves keep both faces between them.
    EXPECT_EQ(faces.count({8, 5, 8, POS_X}), 1u);
    EXPECT_EQ(faces.count({9, 5, 8, 3}), 1u);
    EXPECT_EQ(faces.at({8, 5, 8, POS_X}).layer, ChunkMesh::Cutout);
}

TEST_F(MeshBuild, PlantsDrawEverySideAndUnknownIdsDrawTheErrorBlock)
{
    Set(4, 4, 4, FLOWER);
    Set(4, 5, 4, STONE);
    Set(4, 3, 4, STONE);
    Set(7, 4, 7, HIDDEN);
    Set(10, 4, 10, MISSING);
    const ChunkMesh mesh = Build();
    size_t flowerVertices = 0;
    for (const PackedVertex& v : mesh.vertices) {
        flowerVertices += v.normal == PackedVertex::NO_NORMAL;
    }
    // Four quads of four vertices, all kept although stone lies directly above and below.
    EXPECT_EQ(flowerVertices, 16u);
    const auto faces = Faces(mesh);
    EXPECT_EQ(Count(faces, {7, 4, 7}), 0);
    EXPECT_EQ(Count(faces, {10, 4, 10}), 6);
    EXPECT_EQ(faces.at({10, 4, 10, TOP}).tile, ERROR_BLOCK * 6 + 4);
}

TEST_F(MeshBuild, ATurnedBlockShowsItsFirstFaceTowardPlusX)
{
    Set(5, 5, 5, Cell::Make(STONE, 1));
    const auto faces = Faces(Build());
    // Unturned, tile 0 of a block faces +z. One turn brings it to +x and leaves the top alone.
    EXPECT_EQ(faces.at({5, 5, 5, POS_X}).tile, STONE * 6 + 0);
    EXPECT_EQ(faces.at({5, 5, 5, TOP}).tile, STONE * 6 + 4);
}

TEST_F(MeshBuild, CornersDarkenByTheirEdgesAndDiagonal)
{
    // A floor of stone with a wall along +x and one block on the -z, -x diagonal.
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            Set(x, 2, z, STONE);
        }
    }
    Set(6, 3, 5, STONE); // +x edge of cell (5, 2, 5)
    Set(4, 3, 4, STONE); // -x, -z diagonal
    const auto faces = Faces(Build());
    const Face& top = faces.at({5, 2, 5, TOP});
    std::multiset<int> aos(std::begin(top.ao), std::end(top.ao));
    // One blocked neighbour, be it an edge or the diagonal, gives 11, and the open (-x, +z) corner
    // gives 16. A multiset is used because the order of the corners does not matter here.
    EXPECT_EQ(aos, (std::multiset<int>{11, 11, 11, 16}));
    Set(5, 3, 4, STONE); // -z edge too: the (+x, -z) corner has both edges
    const auto again = Faces(Build());
    const Face& closed = again.at({5, 2, 5, TOP});
    std::multiset<int> closedAos(std::begin(closed.ao), std::end(closed.ao));
    // Both edges give 2 at (+x, -z), an edge with the diagonal gives 6 at (-x, -z), and the other
    // two corners stay as they were.
    EXPECT_EQ(closedAos, (std::multiset<int>{2, 6, 11, 16}));
}

TEST_F(MeshBuild, FacesTakeTheLightOfTheCellTheyFace)
{
    Set(5, 5, 5, STONE);
    light[5 + 16 * 5 + 256 * 6] = 9;
    Set(9, 5, 9, LAMP);
    Set(2, 5, 2, LEAVES);
    light[2 + 16 * 2 + 256 * 5] = 4;
    const auto faces = Faces(Build());
    EXPECT_EQ(faces.at({5, 5, 5, TOP}).light, 9);
    EXPECT_EQ(faces.at({5, 5, 5, BOTTOM}).light, 0);
    // The cells around the lamp are dark, so the 15 is its own level from the palette.
    EXPECT_EQ(faces.at({9, 5, 9, TOP}).light, 15);
    // The cell below is dark too: the leaves show the light stored in their own cell.
    EXPECT_EQ(faces.at({2, 5, 2, BOTTOM}).light, 4);
}

TEST_F(MeshBuild, SnowSwapsTheTilesOfTheBlockBelowExceptAtTheTop)
{
    Set(3, 4, 3, GRASS);
    Set(3, 5, 3, SNOW_PLATE);
    Set(6, H - 1, 6, GRASS);
    const auto faces = Faces(Build());
    EXPECT_EQ(faces.at({3, 4, 3, POS_Z}).tile, 100);
    EXPECT_EQ(faces.at({3, 4, 3, BOTTOM}).tile, 105);
    // No cell lies above the top layer to hold snow, so the ordinary tile stays.
    EXPECT_EQ(faces.at({6, H - 1, 6, POS_Z}).tile, GRASS * 6);
}

TEST_F(MeshBuild, FencesConnectToOpaqueCubesAndTheirOwnKind)
{
    const auto connectors = BlockShapes::Connectors("fence");
    const auto quads = [&](int k) {
        return static_cast<int>(connectors->faces[k].vertData.size() / 4);
    };
    const int connectorTile = FENCE * 6;
    Set(5, 5, 5, FENCE);
    // Measured from a lone fence and not written as a number, so the test holds if the fence shape
    // changes. The glass, plant and stone used here have other tiles and do not add to the count.
    const int own = QuadsWithTile(connectorTile);
    Set(5, 5, 6, GLASS);  // +z: glass does not connect
    Set(6, 5, 5, FLOWER); // +x: nor does a plant
    Set(5, 5, 4, GLASS);
    EXPECT_EQ(QuadsWithTile(connectorTile), own);
    Set(5, 5, 4, STONE); // -z: an opaque cube connects
    EXPECT_EQ(QuadsWithTile(connectorTile), own + quads(0));
    Set(5, 5, 4, GLASS);
    Set(4, 5, 5, FENCE); // -x: its own kind, and that fence connects back
    // Two fences with one connector each, toward one another. The glass put back at -z has removed
    // the connector to the stone.
    EXPECT_EQ(QuadsWithTile(connectorTile), 2 * own + quads(2) + quads(3));
}

TEST_F(MeshBuild, BorderCellsComeFromTheNeighbours)
{
    Set(15, 5, 5, STONE);
    Set(15, 5, 6, STONE);
    right[0 + 16 * 0 + 256 * 5 + 5] = STONE; // (0, 5, 5) of the +x chunk
    const auto faces = Faces(Build());
    EXPECT_EQ(faces.count({15, 5, 5, POS_X}), 0u);
    EXPECT_EQ(faces.count({15, 5, 6, POS_X}), 1u);
}

TEST_F(MeshBuild, EveryTriangleIndexPointsAtAVertex)
{
    for (int i = 0; i < 256 * H; i += 7) {
        // Cells seven apart take the ids 0 to 11 in turn, so every block of the palette is
        // present, with i % 4 in the bits from 14 up.
        cells[i] = static_cast<CellWord>((i / 7) % 12) | static_cast<CellWord>((i % 4) << 14);
    }
    const ChunkMesh mesh = Build();
    ASSERT_FALSE(mesh.Empty());
    for (const auto& list : mesh.triangles) {
        EXPECT_EQ(list.size() % 3, 0u);
        for (uint32_t index : list) {
            // An assertion that ends the test at the first bad index, as one mistake could
            // otherwise report thousands.
            ASSERT_LT(index, mesh.vertices.size());
        }
    }
}

TEST(TopMap, TheHighestOccupiedCellOfEachColumn)
{
    std::vector<CellWord> cells(256 * 8, 0);
    cells[3 + 256 * 2] = 5;
    cells[3 + 256 * 6] = Cell::CHANGED_ZERO;
    cells[17 + 256 * 7] = 1;
    const auto top = TopMap::Build(cells);
    // The result is a cell index and not a height. The broken block at y = 6 counts as empty, so
    // the stone-like 5 at y = 2 wins.
    EXPECT_EQ(top[3], 3 + 256 * 2);
    EXPECT_EQ(top[17], 17 + 256 * 7);
    // An empty column gives its lowest cell, the same value as a column filled only at y = 0.
    EXPECT_EQ(top[40], 40);
}

} // namespace
} // namespace palomir
