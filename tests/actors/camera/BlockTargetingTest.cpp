/*
 * Casts a ray straight down onto small hand-built columns of cells and checks where it stops.
 * Blocks are looked up by name in the shipped palette, and a sparse map answers the ray's cell
 * lookups.
 */
#include "actors/camera/BlockTargeting.h"

#include "tests/support/ShippedContent.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace palomir {
namespace {

const BlockPallete& Palette()
{
    return *ShippedPalette();
}

int Id(const char* name)
{
    // The result of Find is dereferenced unchecked, so the name must exist in the palette.
    return Palette().Find(name)->blockId;
}

struct Cells {
    std::map<std::tuple<int, int, int>, int> ids;
    BlockTargeting::CellLookup Lookup() const
    {
        // The lookup reads the map through this, so the Cells object must outlive it. Cells
        // missing from the map read as id 0.
        return [this](glm::ivec3 c) {
            const auto found = ids.find({c.x, c.y, c.z});
            return std::pair<int, int>{found != ids.end() ? found->second : 0, 0};
        };
    }
};

TEST(BlockTargeting, ARayDownFindsTheTopmostBlockAndTheFreeCellAboveIt)
{
    const int grass = Id("Grass");
    const struct {
        const char* above;
        int expectedY;
        const char* what;
    } cases[] = {
        {nullptr, 10, "bare grass"},
        {"Snow Layer", 11, "a snow layer on the grass"},
        {"Melting Snow", 11, "melting snow on the grass"},
        {"Water", 10, "water is looked through"},
    };
    for (const auto& c : cases) {
        Cells cells;
        cells.ids[{4, 10, 4}] = grass;
        if (c.above) {
            cells.ids[{4, 11, 4}] = Id(c.above);
        }
        bool passFirst = false;
        // From 14.2 a reach of 8 ends at 6.2, so both layers are within range.
        const auto hit =
            BlockTargeting::BlockRayCasting(cells.Lookup(), Palette(), {4.5f, 14.2f, 4.5f},
                                            {0.0f, -1.0f, 0.0f}, 8.0f, 0, passFirst);
        ASSERT_TRUE(hit.has_value()) << c.what;
        EXPECT_EQ(hit->pos, glm::ivec3(4, c.expectedY, 4)) << c.what;
        // In the water case this is the water cell itself, at y 11.
        EXPECT_EQ(hit->lastPos, glm::ivec3(4, c.expectedY + 1, 4)) << c.what;
        EXPECT_TRUE(passFirst) << c.what;
    }
}

} // namespace
} // namespace palomir
