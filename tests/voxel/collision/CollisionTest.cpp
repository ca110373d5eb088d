#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "voxel/collision/CharacterBoxes.h"
#include "voxel/collision/ColliderMesh.h"
#include "voxel/collision/ColliderMeshCook.h"
#include "voxel/collision/NearbyBlocks.h"
#include "voxel/mesh/ChunkMeshInput.h"
#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockShapes.h"

namespace palomir {
namespace {

constexpr int H = 16;
enum : CellWord { AIR, STONE, FLOWER, PANEL, TRIPLE, PART };

/// A part of a larger block: its main cell lies one step toward +z, turned by its facing.
struct ReachingForward : BlockFunction {
    glm::ivec3 OffsetHitbox() const override { return {0, 0, 1}; }
};

// Stone fills its cell; the flower is walk-through; the panel is a thin wall at the -z side;
// the triple has three boxes stacked up; the part leans on its main cell.
const BlockPallete& Palette()
{
    static const BlockPallete palette = [] {
        BlockPallete p;
        BlockType air;
        air.materialType = MaterialType::Cutout;
        air.canBeWalkThrough = true;
        p.Put(air);
        BlockType stone;
        stone.blockId = STONE;
        stone.blockName = "stone";
        stone.materialType = MaterialType::Solid;
        stone.meshData = BlockShapes::Get("cube");
        stone.overrideHitboxInfo = std::vector{HitboxInfo::WholeBlock()};
        p.Put(stone);
        BlockType flower = stone;
        flower.blockId = FLOWER;
        flower.blockName = "flower";
        flower.canBeWalkThrough = true;
        p.Put(flower);
        BlockType panel = stone;
        panel.blockId = PANEL;
        panel.blockName = "panel";
        panel.overrideHitboxInfo = std::vector{HitboxInfo{{0.5f, 0.5f, 0.1f}, {0.5f, 0.5f, 0.1f}}};
        p.Put(panel);
        BlockType triple = stone;
        triple.blockId = TRIPLE;
        triple.blockName = "triple";
        triple.overrideHitboxInfo = std::vector{
            HitboxInfo{{0.5f, 0.1f, 0.5f}, {0.5f, 0.1f, 0.5f}},
            HitboxInfo{{0.5f, 0.5f, 0.5f}, {0.3f, 0.1f, 0.3f}},
            HitboxInfo{{0.5f, 0.9f, 0.5f}, {0.1f, 0.1f, 0.1f}},
        };
        p.Put(triple);
        BlockType part = stone;
        part.blockId = PART;
        part.blockName = "part";
        part.blockFunction = std::make_shared<ReachingForward>();
        p.Put(part);
        p.errorBlock = p.GetUnsafeBlock(STONE);
        p.BakeBlockAttibute();
        return p;
    }();
    return palette;
}

class ColliderCook : public ::testing::Test {
protected:
    void Set(int x, int y, int z, CellWord w) { cells[z + 16 * x + 256 * y] = w; }
    ChunkMeshInput Input()
    {
        ChunkMeshInput::Sources s;
        s.cells = cells;
        s.light = light;
        ChunkMeshInput input;
        input.CopyFrom(s, H);
        return input;
    }
    std::vector<CellWord> cells = std::vector<CellWord>(256 * H, 0);
    std::vector<uint8_t> light = std::vector<uint8_t>(256 * H, 0);
};

constexpr uint8_t ALL_SIDES = 0x0F;
constexpr uint8_t TOP = 1 << 4;
constexpr uint8_t BOTTOM = 1 << 5;

TEST_F(ColliderCook, FacesOpenOntoAirWalkThroughBlocksAndUnknownIds)
{
    Set(4, 5, 4, STONE);
    Set(5, 5, 4, FLOWER); // +x: walk-through
    Set(3, 5, 4, STONE);  // -x: solid
    Set(4, 5, 5, 1500);   // +z: an id the palette lacks
    Set(4, 0, 9, STONE);
    Set(4, H - 1, 9, STONE);
    const auto faces = ColliderMeshCook::ExposedFaces(Palette(), Input());
    EXPECT_EQ(faces[4 + 16 * 4 + 256 * 5], 0x01 | 0x02 | 0x04 | TOP | BOTTOM);
    EXPECT_EQ(faces[9 + 16 * 4 + 256 * 0], ALL_SIDES | TOP);
    EXPECT_EQ(faces[9 + 16 * 4 + 256 * (H - 1)], ALL_SIDES | BOTTOM);
}

TEST_F(ColliderCook, QuadsLieOnTheTurnedBoxAndFaceOutward)
{
    Set(2, 3, 2, Cell::Make(PANEL, 1));
    const ChunkMeshInput input = Input();
    ColliderMesh mesh;
    ColliderMeshCook::Cook(Palette(), input, ColliderMeshCook::ExposedFaces(Palette(), input),
                           mesh);
    ASSERT_EQ(mesh.vertices.size(), 24u);
    ASSERT_EQ(mesh.triangles.size(), 36u);
    // Turned a quarter, the panel stands at the -x side... of +x: x from 2 + 0.0 to 2 + 0.2.
    glm::vec3 low(100.0f);
    glm::vec3 high(-100.0f);
    for (const glm::vec3& v : mesh.vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    EXPECT_NEAR(low.x, 2.0f, 1e-5f);
    EXPECT_NEAR(high.x, 2.2f, 1e-5f);
    EXPECT_NEAR(low.z, 2.0f, 1e-5f);
    EXPECT_NEAR(high.z, 3.0f, 1e-5f);
    // Every triangle's normal points away from the box centre.
    const glm::vec3 centre(2.1f, 3.5f, 2.5f);
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.triangles[t]];
        const glm::vec3 b = mesh.vertices[mesh.triangles[t + 1]];
        const glm::vec3 c = mesh.vertices[mesh.triangles[t + 2]];
        // Clockwise seen from outside in the world's left-handed frame.
        const glm::vec3 normal = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f - centre), 0.0f) << t;
    }
}

TEST_F(ColliderCook, OnlyTheFirstTwoBoxesEnterTheMeshAndWalkThroughOrUnknownBlocksNone)
{
    Set(8, 8, 8, TRIPLE);
    Set(2, 2, 2, FLOWER);
    Set(12, 2, 12, 1500); // past the palette: an empty entry, no box
    Set(12, 4, 12, Cell::MAX_BLOCK_ID);
    const ChunkMeshInput input = Input();
    ColliderMesh mesh;
    ColliderMeshCook::Cook(Palette(), input, ColliderMeshCook::ExposedFaces(Palette(), input),
                           mesh);
    EXPECT_EQ(mesh.vertices.size(), 2u * 6u * 4u);
}

TEST(CharacterBoxes, BoxesFollowTheCandidatesUpToTheBudget)
{
    std::map<std::tuple<int, int, int>, CellWord> world;
    for (int x = 0; x < 4; ++x) {
        world[{x, 0, 0}] = TRIPLE;
    }
    world[{0, 1, 0}] = FLOWER;
    world[{1, 1, 0}] = Cell::Make(PANEL, 1);
    const auto lookup = [&](glm::ivec3 q) -> std::optional<CellWord> {
        auto it = world.find({q.x, q.y, q.z});
        return it == world.end() ? std::optional<CellWord>(0) : it->second;
    };
    const std::vector<glm::ivec3> candidates = {{1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0},
                                                {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, -1, 0}};
    const auto boxes = CharacterBoxes::Place(candidates, H, lookup, Palette(), 8);
    ASSERT_EQ(boxes.size(), 8u);
    // The turned panel: size (0.2, 1, 1) at the cell + (0.1, 0.5, 0.5).
    EXPECT_NEAR(boxes[0].size.x, 0.2f, 1e-5f);
    EXPECT_NEAR(boxes[0].size.z, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(boxes[0].center, glm::vec3(1.1f, 1.5f, 0.5f)), 0.0f, 1e-5f);
    // Then all three boxes of each triple; the repeated cell counts once.
    EXPECT_NEAR(boxes[3].center.y, 0.9f, 1e-5f);
    EXPECT_NEAR(boxes[4].center.x, 1.5f, 1e-5f);
    EXPECT_NEAR(boxes[7].center.x, 2.5f, 1e-5f);
}

TEST(CharacterBoxes, APartOfALargerBlockCollidesWithTheBoxesOfItsMainCellOnce)
{
    std::map<std::tuple<int, int, int>, CellWord> world;
    world[{5, 1, 5}] = Cell::Make(PART, 1); // a quarter turn: its main cell lies toward +x
    world[{6, 1, 5}] = PANEL;
    world[{5, 3, 5}] = PART; // toward +z, where nothing is loaded
    const auto lookup = [&](glm::ivec3 q) -> std::optional<CellWord> {
        if (q == glm::ivec3(5, 3, 6)) {
            return std::nullopt;
        }
        auto it = world.find({q.x, q.y, q.z});
        return it == world.end() ? std::optional<CellWord>(0) : it->second;
    };
    const std::vector<glm::ivec3> candidates = {{5, 1, 5}, {6, 1, 5}, {5, 3, 5}};
    const auto boxes = CharacterBoxes::Place(candidates, H, lookup, Palette(), 8);
    ASSERT_EQ(boxes.size(), 1u) << "the main cell counts once; an unloaded one gives none";
    // The panel's own box, unturned: size (1, 1, 0.2) at the main cell + (0.5, 0.5, 0.1).
    EXPECT_NEAR(glm::distance(boxes[0].center, glm::vec3(6.5f, 1.5f, 5.1f)), 0.0f, 1e-5f);
    EXPECT_NEAR(boxes[0].size.z, 0.2f, 1e-5f);
}

TEST(CharacterBoxes, NearbyChangesAndChangesAnywhereRebuild)
{
    const glm::vec3 at(10.0f, 5.0f, 10.0f);
    EXPECT_TRUE(CharacterBoxes::IsNear(at, at + glm::vec3(3.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(CharacterBoxes::IsNear(at, at + glm::vec3(4.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(CharacterBoxes::IsNear(at, glm::vec3(0.0f)));
}

TEST(NearbyBlocks, FeetAndHeadFirstThenTheColumnsOnce)
{
    const auto cells = NearbyBlocks::Collect({5, 0, 5}, 3, 2, 90);
    ASSERT_GE(cells.size(), 10u);
    EXPECT_EQ(cells[0], glm::ivec3(5, -1, 5));
    EXPECT_EQ(cells[9], glm::ivec3(5, 2, 5));
    // Rows -1..2 of a 3 × 3 column, the row below the floor left out: 3 rows of 9.
    std::vector<glm::ivec3> rest(cells.begin() + 10, cells.end());
    for (const auto& c : rest) {
        EXPECT_GE(c.y, 0);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), c), 1);
    }
    EXPECT_EQ(cells.size(), 10u + 27u - 9u);
}

} // namespace
} // namespace palomir
