/*
 * Builds small .vox files in memory and checks what VoxReader makes of them. A size block followed
 * by a voxel block forms one model, Join puts blocks in a row, and File wraps them up as a whole
 * file. A good file gives its version, models and palette; a damaged one gives no result and an
 * error text.
 */
#include "platform/Vox.h"
#include "tests/support/VoxBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palomir {
namespace {

using namespace VoxBytes;

TEST(VoxReader, ReadsEveryModelWithItsVoxelsAndTheFilesColours)
{
    // 256 colours of four bytes each.
    Bytes colours(1024, 0);
    colours[0] = 10; // block entry 0 is colour index 1
    colours[1] = 20;
    colours[2] = 30;
    colours[3] = 255;
    // A scene block with a nested block of its own, which is skipped whole.
    const Bytes scene = Chunk("nTRN", Bytes(6, 7), Chunk("nGRP", Bytes(3, 1)));
    // The scene block stands between the two models, so skipping it by a wrong length would lose
    // the second one.
    const Bytes bytes = File(Join({Size(4, 5, 6), Voxels({{1, 2, 3, 1}, {3, 4, 5, 200}}), scene,
                                   Size(1, 1, 1), Voxels({}), Chunk("RGBA", colours)}));
    std::string error;
    const auto file = VoxReader::Read(bytes, &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->version, 150);
    ASSERT_EQ(file->models.size(), 2u);
    const VoxModel& first = file->models[0];
    EXPECT_EQ(first.size, glm::ivec3(4, 5, 6));
    ASSERT_EQ(first.voxels.size(), 2u);
    EXPECT_EQ(first.voxels[0].position, glm::ivec3(1, 2, 3));
    EXPECT_EQ(file->ColorOf(first.voxels[0]), (VoxColor{10, 20, 30, 255}));
    EXPECT_EQ(first.voxels[1].colorIndex, 200);
    // A model without voxels is still listed.
    EXPECT_TRUE(file->models[1].voxels.empty());
}

TEST(VoxReader, AFileWithoutColoursUsesTheDefaultTable)
{
    const auto file = VoxReader::Read(File(Join({Size(2, 2, 2), Voxels({{0, 0, 0, 1}})})));
    ASSERT_TRUE(file);
    const auto& palette = VoxReader::DefaultPalette();
    EXPECT_EQ(file->palette, palette);
    // The colour cube has 6 × 6 × 6 = 216 entries in steps of 51. Black is left out, so it fills 1
    // to 215 and the ramps take 216 to 255.
    EXPECT_EQ(palette[0], (VoxColor{0, 0, 0, 0}));
    EXPECT_EQ(palette[1], (VoxColor{255, 255, 255, 255}));
    EXPECT_EQ(palette[2], (VoxColor{255, 255, 204, 255}));
    EXPECT_EQ(palette[215], (VoxColor{0, 0, 51, 255})) << "the cube's last colour";
    EXPECT_EQ(palette[216], (VoxColor{238, 0, 0, 255})) << "the red ramp follows";
    EXPECT_EQ(palette[255], (VoxColor{17, 17, 17, 255}));
}

TEST(VoxReader, DamagedFilesAreRefusedWithASentence)
{
    Bytes mainLies = File(Join({Size(1, 1, 1), Voxels({{0, 0, 0, 1}})}));
    // Byte 16 follows the 8-byte file header, the block's name and its content size. It is the low
    // byte of the children size, raised from 44 to 255.
    mainLies[16] = 0xFF; // the main block's children size, far beyond the file
    Bytes cut = File(Join({Size(1, 1, 1), Voxels({{0, 0, 0, 1}})}));
    cut.resize(cut.size() - 2);
    Bytes childLies = File(Join({Size(1, 1, 1), Voxels({}), Chunk("nTRN", {}, Bytes(3))}));
    // The block ends with its 4-byte children size and 3 bytes of children, so the size starts 7
    // from the end.
    childLies[childLies.size() - 7] = 50; // the scene block's children size, beyond the file
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not a model", Bytes(40, 'x')},
        {"no main", Join({Bytes{'V', 'O', 'X', ' ', 150, 0, 0, 0}, Chunk("PACK", Bytes(4))})},
        {"main lies", mainLies},
        {"cut short", cut},
        {"no models", File({})},
        {"voxels first", File(Voxels({{0, 0, 0, 1}}))},
        {"size alone", File(Size(2, 2, 2))},
        {"size zero", File(Join({Size(0, 1, 1), Voxels({})}))},
        {"size too big", File(Join({Size(257, 1, 1), Voxels({})}))},
        {"short size", File(Join({Chunk("SIZE", Bytes(8)), Voxels({})}))},
        {"too many voxels", File(Join({Size(2, 2, 2), Voxels({{0, 0, 0, 1}}, 1000000)}))},
        {"voxel outside", File(Join({Size(2, 2, 2), Voxels({{0, 2, 0, 1}})}))},
        {"short colours", File(Join({Size(1, 1, 1), Voxels({}), Chunk("RGBA", Bytes(100))}))},
        {"child lies", childLies},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(VoxReader::Read(c.bytes, &error)) << c.name;
        // This has to stop the test, because back() on an empty string is undefined.
        ASSERT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(error.back(), '.') << c.name;
    }
}

} // namespace
} // namespace palomir
