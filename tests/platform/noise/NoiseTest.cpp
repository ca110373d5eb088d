#include "platform/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace palomir {
namespace {

TEST(Noise, GradientNoiseIsCentredOnLatticePoints)
{
    for (float x : {-3.0f, 0.0f, 7.0f, 62500.0f}) {
        EXPECT_EQ(Noise::Perlin(x, 11.0f), 0.5f);
        EXPECT_EQ(Noise::ClassicPerlin({x, -4.0f}), 0.0f);
    }
}

TEST(Noise, FarAndNegativeCoordinatesFloorTrulyIntoTheTable)
{
    // The table repeats every 256 cells; a truncating floor would break this at negatives.
    EXPECT_EQ(Noise::Perlin(-0.25f, 3.5f), Noise::Perlin(255.75f, 3.5f));
    EXPECT_EQ(Noise::Perlin(-62500.25f, -0.75f), Noise::Perlin(-62500.25f + 256.0f * 245, 255.25f));
}

TEST(Noise, ValuesStayInTheirBandsAndChangeSmoothly)
{
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float x = static_cast<float>(i % 200) * 0.173f - 9.0f;
        const int row = i / 200;
        const float y = static_cast<float>(row) * 0.219f + 3.0f;
        const float p = Noise::Perlin(x, y);
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
        EXPECT_NEAR(p, Noise::Perlin(x + 0.001f, y), 0.01f);
        const float s = Noise::Simplex({x, y, x * 0.5f});
        ASSERT_LE(std::fabs(s), 1.0f);
        EXPECT_NEAR(s, Noise::Simplex({x + 0.001f, y, x * 0.5f}), 0.05f);
        ASSERT_LE(std::fabs(Noise::ClassicPerlin({x, y})), 1.1f);
    }
    // The spread reaches both the water band (below about 0.17) and high land.
    EXPECT_LT(lowest, 0.15f);
    EXPECT_GT(highest, 0.85f);
}

} // namespace
} // namespace palomir
