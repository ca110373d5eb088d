/*
 * Pins the numbers that terrain noise gives: the bands of the filter, the way a seed shifts the
 * sample point, repeatable white noise and the range of Worley noise.
 */
#include "voxel/terrain/TerrainNoise.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Noise.h"
#include "platform/Random.h"

namespace palomir {
namespace {

TEST(TerrainNoise, FilterSplitsWaterShoreAndLand)
{
    // Inputs are chosen by the square (1.3 · n)² they give.
    const auto input = [](float square) { return std::sqrt(square) / 1.3f; };
    EXPECT_EQ(TerrainNoise::ApplyFilter(input(0.01f)), 0.2f);
    EXPECT_EQ(TerrainNoise::ApplyFilter(input(0.049f)), 0.2f);
    EXPECT_NEAR(TerrainNoise::ApplyFilter(input(0.065f)), 0.325f, 1e-5f);
    EXPECT_EQ(TerrainNoise::ApplyFilter(input(0.0505f)), 0.31f);
    EXPECT_EQ(TerrainNoise::ApplyFilter(input(0.2f)), 0.4f);
    EXPECT_NEAR(TerrainNoise::ApplyFilter(input(0.75f)), 0.75f, 1e-5f);
    // The square of 1.3 is 1.69, so this shows the cap at 1.
    EXPECT_EQ(TerrainNoise::ApplyFilter(1.0f), 1.0f);
    // No input may land between 0.2 and 0.31 or from 0.35 up to 0.4. The biome tests sort columns
    // by these gaps.
    for (int i = 0; i <= 1000; ++i) {
        const float v = TerrainNoise::ApplyFilter(static_cast<float>(i) / 1000.0f);
        EXPECT_TRUE(v == 0.2f || (v >= 0.31f && v < 0.35f) || (v >= 0.4f && v <= 1.0f)) << v;
    }
}

TEST(TerrainNoise, HalfTheSeedTruncatesTowardZero)
{
    // The first coordinate is shifted by the seed and the second by half of it. In C++ -7 / 2 is
    // -3; rounding down would give -4 and another sample. The order of operations matters, because
    // the results are compared exactly.
    const float expected = Noise::Perlin(((5.0f + -7.0f) + 0.1f) / 16.0f * 0.5f,
                                         ((9.0f + -3.0f) + 0.1f) / 16.0f * 0.5f);
    EXPECT_EQ(TerrainNoise::GetPerlinNonFilter({5.0f, 9.0f}, 0.0f, 0.5f, -7), expected);
}

TEST(TerrainNoise, WhiteNoiseReseedsTheGlobalSourceTheSameWayEachTime)
{
    const int first = TerrainNoise::Get2DWhiteNoiseInRange(12, 34, 10, 999999);
    const float after = Random::Global().Value();
    // Disturbs the shared source, so the equal results below can only come from the call seeding
    // it again. The value drawn afterwards matches as well, so callers that draw next also depend
    // on that seed.
    Random::Global().Seed(1);
    EXPECT_EQ(TerrainNoise::Get2DWhiteNoiseInRange(12, 34, 10, 999999), first);
    EXPECT_EQ(Random::Global().Value(), after);

    Random own;
    EXPECT_EQ(TerrainNoise::Get2DWhiteNoiseInRange(12, 34, 10, 999999, own), first);
}

TEST(TerrainNoise, WorleyNoiseNeverExceedsOne)
{
    // The points run along a slanted line, with negative values in the third coordinate from i =
    // 1.
    for (int i = 0; i < 50; ++i) {
        const float w = TerrainNoise::WorleyNoise({i * 0.37f, 1.5f, -i * 0.21f}, 0.8f);
        EXPECT_GE(w, 0.0f);
        EXPECT_LE(w, 1.0f);
    }
}

} // namespace
} // namespace palomir
