/*
 * Pins two conversions on plain values, with no world around them: an offset in cells to three
 * bytes, and typed text to three integers, where malformed text gives an empty optional.
 */
#include "blocklogic/sign/HintFunction.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

struct HintCase {
    const char* name;
    glm::ivec3 destination;
    HintFunction::HintBytes bytes;
};

TEST(HintMarker, StoresLengthElevationAndHeadingOfTheDestination)
{
    // Angles take two degrees a unit and level is 90, so a 45 degree rise gives 90 + 22.5, cut to
    // 112; its length 7.07 becomes 7. A length of 300 leaves 300 - 256 = 44.
    const HintCase cases[] = {
        {"4 along +z, level", {0, 0, 4}, {4, 90, 90}},
        {"along +x", {10, 0, 0}, {10, 90, 135}},
        {"along -z", {0, 0, -7}, {7, 90, 0}},
        {"along -x", {-3, 0, 0}, {3, 90, 45}},
        {"rising as far as it goes", {0, 5, 5}, {7, 112, 90}},
        {"straight down", {0, -2, 0}, {2, 45, 90}},
        {"length past 255 keeps its low bits", {0, 0, 300}, {44, 90, 90}},
    };
    for (const HintCase& c : cases) {
        EXPECT_EQ(HintFunction::ToBytes(c.destination), c.bytes) << c.name;
    }
}

TEST(HintMarker, TheDestinationIsThreeWholeNumbers)
{
    EXPECT_EQ(HintFunction::ParseTarget("4800;60;-12"), glm::ivec3(4800, 60, -12));
    EXPECT_EQ(HintFunction::ParseTarget(" 1 ; 2 ;3"), glm::ivec3(1, 2, 3));
    for (const char* bad : {"1;2", "1;2;3;4", "1;two;3", "1.5;2;3", ";;", ""}) {
        EXPECT_FALSE(HintFunction::ParseTarget(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace palomir
