/*
 * Checks how blueprints turn into meshes, using a small palette built here. Box and Filled lay out
 * the cell words, the builder meshes them against the one shared Table, and the tests read the
 * result back as quads per layer, vertex bounds or lists of cells. The first tests cover the mesh
 * of a whole blueprint: culling, layers, light, position and both kinds of grid. The later ones
 * cover the order in which cells are built, then meshes of the first few cells or of one floor at
 * a time.
 */
#include "blueprints/mesh/BlueprintMeshBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "blueprints/model/BluePrint.h"
#include "voxel/cell/CellWord.h"
#include "voxel/mesh/MeshBlockTable.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockShapes.h"

namespace palomir {
namespace {

// The values double as block ids. AIR has to stay 0, because a zero word is an empty cell in the
// grids below.
enum : uint16_t { AIR, STONE, GLASS, WATER, LAVA, LEAVES, FLOWER, STAIRS };

BlockType Type(uint16_t id, MaterialType material, const char* shape)
{
    BlockType t;
    t.blockId = id;
    t.blockName = "block" + std::to_string(id);
    t.materialType = material;
    t.meshData = BlockShapes::Get(shape);
    t.isNonCube = std::string(shape) != "cube";
    // Six texture numbers in a row for each block, so no two blocks or faces share one: id 2 gets
    // 12 to 17.
    t.faceTextures = {id * 6, id * 6 + 1, id * 6 + 2, id * 6 + 3, id * 6 + 4, id * 6 + 5};
    return t;
}

const MeshBlockTable& Table()
{
    // Built once and shared by the tests. The palette is a static declared before the table, so it
    // is also destroyed after it.
    static const BlockPallete palette = [] {
        BlockPallete p;
        p.opaqueAtlasSizeInBlocks = 16;
        p.transparentAtlasSizeInBlocks = 16;
        // Put hands back the stored type, which lets air lose its shape right after it is added.
        p.Put(Type(AIR, MaterialType::Cutout, "cube")).meshData = nullptr;
        p.Put(Type(STONE, MaterialType::Solid, "cube"));
        p.Put(Type(GLASS, MaterialType::TransparentGlass, "cube"));
        p.Put(Type(WATER, MaterialType::Liquid, "cube"));
        p.Put(Type(LAVA, MaterialType::Lava, "cube"));
        p.Put(Type(LEAVES, MaterialType::Cutout, "cube"));
        p.Put(Type(FLOWER, MaterialType::Cutout, "cross"));
        p.Put(Type(STAIRS, MaterialType::Solid, "stairs"));
        p.errorBlock = p.GetUnsafeBlock(STONE);
        return p;
    }();
    static const MeshBlockTable table(palette);
    return table;
}

// Makes a blueprint that is empty except for the listed cells, whose positions must lie inside the
// box. z runs fastest, then y, then x: in a 5 × 3 × 4 box, cell (4, 2, 3) lands at 3 + 4 * (2 + 3
// * 4) = 59, the last of 60.
BluePrint Box(glm::ivec3 size, const std::map<std::tuple<int, int, int>, uint16_t>& cells)
{
    std::vector<uint16_t> words(static_cast<size_t>(size.x * size.y * size.z), 0);
    for (const auto& [p, w] : cells) {
        const auto [x, y, z] = p;
        words[static_cast<size_t>(z) +
              static_cast<size_t>(size.z) *
                  (static_cast<size_t>(y) + static_cast<size_t>(size.y) * static_cast<size_t>(x))] =
            w;
    }
    return BluePrint::FromCells("box", size, std::move(words));
}

BluePrint Filled(glm::ivec3 size, uint16_t word = STONE)
{
    return BluePrint::FromCells("filled", size,
                                std::vector<uint16_t>(size.x * size.y * size.z, word));
}

int QuadCount(const ChunkMesh& mesh, ChunkMesh::Layer layer)
{
    // A quad is two triangles, hence six indices.
    return static_cast<int>(mesh.triangles[layer].size() / 6);
}

TEST(BlueprintMesh, AnEmptyBlueprintHasNoVerticesAndFiveEmptyLayers)
{
    const ChunkMesh mesh = BlueprintMeshBuilder::Build(Table(), Box({3, 2, 3}, {}));
    EXPECT_TRUE(mesh.vertices.empty());
    for (const auto& layer : mesh.triangles) {
        EXPECT_TRUE(layer.empty());
    }
}

TEST(BlueprintMesh, FacesAreCulledOnlyBetweenCellsThatHideThem)
{
    struct Case {
        const char* name;
        uint16_t a;
        uint16_t b;
        // Quads expected from each cell when both are present. A -1 for b means its count depends
        // on its shape and is measured by meshing it alone. Two stones give 5 + 5 because each
        // loses the touching face; stone by glass gives 6 + 5 because only the glass face is
        // hidden.
        int quadsOfA;
        int quadsOfB;
    };
    // Two cells side by side along x: a at x = 0, b at x = 1.
    const Case cases[] = {
        {"stone by stone", STONE, STONE, 5, 5},
        {"glass by glass draws both touching faces", GLASS, GLASS, 6, 6},
        {"stone by glass shows the stone through it", STONE, GLASS, 6, 5},
        {"stone by a flower", STONE, FLOWER, 6, -1},
        {"stone by stone with facing bits set", STONE, Cell::Make(STONE, 3), 5, 5},
        {"stone by turned stairs, culled by the stairs' type", STONE, Cell::Make(STAIRS, 2), 6, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChunkMesh both = BlueprintMeshBuilder::Build(
            Table(), Box({2, 1, 1}, {{{0, 0, 0}, c.a}, {{1, 0, 0}, c.b}}));
        const ChunkMesh onlyA =
            BlueprintMeshBuilder::Build(Table(), Box({2, 1, 1}, {{{0, 0, 0}, c.a}}));
        // Sums over the layers, since a and b may have different materials and so land in
        // different ones.
        const auto quads = [](const ChunkMesh& m) {
            int n = 0;
            for (const auto& layer : m.triangles) {
                n += static_cast<int>(layer.size() / 6);
            }
            return n;
        };
        // The baseline: a lone cube keeps all six faces, also those on the edge of the box.
        EXPECT_EQ(quads(onlyA), 6);
        if (c.quadsOfB >= 0) {
            EXPECT_EQ(quads(both), c.quadsOfA + c.quadsOfB);
        } else {
            // A non-cube draws all its own faces; only a's count is at stake.
            const ChunkMesh onlyB =
                BlueprintMeshBuilder::Build(Table(), Box({2, 1, 1}, {{{1, 0, 0}, c.b}}));
            EXPECT_EQ(quads(both), c.quadsOfA + quads(onlyB));
        }
    }
}

TEST(BlueprintMesh, EachMaterialGoesToItsLayerAndEveryVertexIsLitAndOpen)
{
    // Every second cell is left empty, so no block touches another and each must keep its six
    // faces.
    const ChunkMesh mesh =
        BlueprintMeshBuilder::Build(Table(), Box({9, 1, 1}, {{{0, 0, 0}, STONE},
                                                             {{2, 0, 0}, LEAVES},
                                                             {{4, 0, 0}, GLASS},
                                                             {{6, 0, 0}, WATER},
                                                             {{8, 0, 0}, LAVA}}));
    for (const ChunkMesh::Layer layer : {ChunkMesh::Solid, ChunkMesh::Cutout, ChunkMesh::Glass,
                                         ChunkMesh::Liquid, ChunkMesh::Lava}) {
        EXPECT_EQ(QuadCount(mesh, layer), 6) << "layer " << layer;
    }
    ASSERT_FALSE(mesh.vertices.empty());
    for (const PackedVertex& v : mesh.vertices) {
        EXPECT_EQ(v.light, BlueprintMeshBuilder::FULL_LIGHT);
        EXPECT_EQ(v.ao, 16);
    }
}

TEST(BlueprintMesh, CellsSitAtTheirPlaceInTheBoxWithoutPivotOffset)
{
    const ChunkMesh mesh =
        BlueprintMeshBuilder::Build(Table(), Box({5, 3, 4}, {{{4, 2, 3}, STONE}}));
    ASSERT_FALSE(mesh.vertices.empty());
    // The bounds start beyond the values expected, so the first vertex replaces them. One cell is
    // 256 vertex steps, so the cube at (4, 2, 3) must span x 1024 to 1280, y 512 to 768 and z 768
    // to 1024.
    glm::ivec3 lo(1 << 20);
    glm::ivec3 hi(0);
    for (const PackedVertex& v : mesh.vertices) {
        lo = glm::min(lo, glm::ivec3(v.x, v.y, v.z));
        hi = glm::max(hi, glm::ivec3(v.x, v.y, v.z));
    }
    EXPECT_EQ(lo, glm::ivec3(4, 2, 3) * 256);
    EXPECT_EQ(hi, glm::ivec3(5, 3, 4) * 256);
}

TEST(BlueprintMesh, AByteGridMeshesLikeTheSameWordGrid)
{
    BluePrint bytes;
    bytes.size = {2, 1, 2};
    bytes.blockMap1D = {STAIRS, 0, STONE, STAIRS};
    // Pairs of cell index and facing. Index 0 is (0, 0, 0) and index 3 is (1, 0, 1); the stone at
    // index 2 has no entry and so matches a word with facing 0.
    bytes.directionalMap = {{0, 1}, {3, 2}};
    const BluePrint words = Box({2, 1, 2}, {{{0, 0, 0}, Cell::Make(STAIRS, 1)},
                                            {{1, 0, 0}, STONE},
                                            {{1, 0, 1}, Cell::Make(STAIRS, 2)}});
    EXPECT_EQ(BlueprintMeshBuilder::Build(Table(), bytes),
              BlueprintMeshBuilder::Build(Table(), words));
}

TEST(BlueprintMesh, BuildOrderWalksTheBottomLayerInRingsFromTheOutside)
{
    // Nine cells cover one side along x and then the next along z, with the shared corner (4, 0,
    // 0) taken once.
    const std::vector<BlueprintCell> first = BlueprintMeshBuilder::BuildOrder(Filled({5, 1, 5}), 9);
    const std::vector<glm::ivec3> expected = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},
                                              {4, 0, 1}, {4, 0, 2}, {4, 0, 3}, {4, 0, 4}};
    ASSERT_EQ(first.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(first[i].position, expected[i]) << i;
    }
    // A limit above the number of cells just yields them all. The rings hold 16, 8 and 1 cells, so
    // the centre comes last.
    const std::vector<BlueprintCell> all =
        BlueprintMeshBuilder::BuildOrder(Filled({5, 1, 5}), 1000);
    ASSERT_EQ(all.size(), 25u);
    EXPECT_EQ(all.back().position, glm::ivec3(2, 0, 2));
}

TEST(BlueprintMesh, BuildOrderTakesEveryCellOnceLayerByLayer)
{
    // Even, odd and one-cell-wide footprints, where the inner rings shrink to a line or to
    // nothing. The set catches a cell taken twice, and the count one left out.
    for (const glm::ivec3 size :
         {glm::ivec3(3, 4, 3), glm::ivec3(4, 2, 7), glm::ivec3(1, 3, 6), glm::ivec3(6, 1, 2)}) {
        SCOPED_TRACE(size.x * 100 + size.y * 10 + size.z);
        const BluePrint b = Filled(size);
        const std::vector<BlueprintCell> all = BlueprintMeshBuilder::BuildOrder(b, b.blockCount);
        ASSERT_EQ(static_cast<int>(all.size()), b.blockCount);
        std::set<std::tuple<int, int, int>> seen;
        int lastY = 0;
        for (const BlueprintCell& c : all) {
            EXPECT_TRUE(seen.insert({c.position.x, c.position.y, c.position.z}).second);
            EXPECT_GE(c.position.y, lastY);
            lastY = c.position.y;
        }
    }
}

TEST(BlueprintMesh, APartialBuildMeshesOnlyTheCellsTaken)
{
    // A 3 × 2 × 3 box with holes: each n from 0 to the count gives the n-th cell last.
    const BluePrint b =
        Box({3, 2, 3},
            {{{1, 0, 1}, STONE}, {{0, 0, 0}, STONE}, {{2, 0, 2}, GLASS}, {{1, 1, 1}, STONE}});
    // Empty cells are skipped, not counted. The two corners lie on the outer ring and so come
    // before the centre, and the upper layer waits until the lower one is done.
    const std::vector<BlueprintCell> order = BlueprintMeshBuilder::BuildOrder(b, 99);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].position, glm::ivec3(0, 0, 0));
    EXPECT_EQ(order[1].position, glm::ivec3(2, 0, 2));
    EXPECT_EQ(order[2].position, glm::ivec3(1, 0, 1));
    EXPECT_EQ(order[3].position, glm::ivec3(1, 1, 1));

    const auto none = BlueprintMeshBuilder::BuildFirst(Table(), b, 0);
    EXPECT_TRUE(none.cells.empty());
    EXPECT_TRUE(none.mesh.vertices.empty());
    // The first two cells are a stone and a glass that do not touch, so each shows six faces. The
    // centre stone would have raised the solid count to 12.
    const auto two = BlueprintMeshBuilder::BuildFirst(Table(), b, 2);
    EXPECT_EQ(two.cells.size(), 2u);
    EXPECT_EQ(QuadCount(two.mesh, ChunkMesh::Solid), 6);
    EXPECT_EQ(QuadCount(two.mesh, ChunkMesh::Glass), 6);
}

TEST(BlueprintMesh, FloorByFloorListsEachFloorThenTheWholeBlueprint)
{
    const BluePrint b =
        Box({2, 2, 2}, {{{0, 0, 0}, STONE}, {{1, 0, 1}, STONE}, {{0, 1, 1}, GLASS}});
    // Starts one floor below the ground, so the first call yields y = 0. Each call moves the
    // cursor on, which makes the order of the three calls matter.
    BlueprintMeshBuilder::FloorCursor cursor{{1, -1, 1}, 0};

    const auto ground = BlueprintMeshBuilder::BuildByFloor(Table(), b, cursor);
    ASSERT_EQ(ground.cells.size(), 2u);
    EXPECT_EQ(ground.cells[0].position, glm::ivec3(0, 0, 0));
    EXPECT_EQ(ground.cells[1].position, glm::ivec3(1, 0, 1));
    EXPECT_EQ(cursor.position, glm::ivec3(1, 0, 1));
    // A running total over the floors, not the size of this one: 2 here, 3 after the upper floor.
    EXPECT_EQ(cursor.blockAmount, 2);
    EXPECT_EQ(QuadCount(ground.floorMesh, ChunkMesh::Solid), 12);
    EXPECT_EQ(QuadCount(ground.mesh, ChunkMesh::Glass), 0);

    const auto upper = BlueprintMeshBuilder::BuildByFloor(Table(), b, cursor);
    ASSERT_EQ(upper.cells.size(), 1u);
    EXPECT_EQ(upper.cells[0].word, GLASS);
    EXPECT_EQ(cursor.blockAmount, 3);
    EXPECT_EQ(QuadCount(upper.floorMesh, ChunkMesh::Solid), 0);
    EXPECT_EQ(QuadCount(upper.mesh, ChunkMesh::Glass), 6);

    // With no floor left, the cell list and floor mesh are empty, the total stands still and the
    // mesh is that of the complete blueprint.
    const auto past = BlueprintMeshBuilder::BuildByFloor(Table(), b, cursor);
    EXPECT_TRUE(past.cells.empty());
    EXPECT_TRUE(past.floorMesh.vertices.empty());
    EXPECT_EQ(past.mesh, BlueprintMeshBuilder::Build(Table(), b));
    EXPECT_EQ(cursor.blockAmount, 3);
}

} // namespace
} // namespace palomir
