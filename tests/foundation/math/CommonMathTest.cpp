/*
 * Fixes the exact results of the number helpers: rounding, geometry, bit packing, short and base
 * 62 number text, and ticks. Several of these feed stored or exchanged data, such as positions as
 * text and packed cell words, so a changed result would make existing data read differently. The
 * cases sit on the borders where plausible implementations part: halves, negative values, sign
 * extension and the ends of the integer range.
 */
#include "foundation/math/CommonMath.h"
#include "foundation/math/BitMathematic.h"
#include "foundation/math/StringFormaterCommon.h"
#include "foundation/math/TimeSystem.h"

#include "foundation/codecs/CodecError.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <climits>
#include <stdexcept>

namespace palomir {
namespace {

TEST(CellRounding, FloorCeilAndHalvesToEven)
{
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; rounding halves away from
    // zero would give 3 for the first.
    EXPECT_EQ(CommonMath::RoundToInt({2.5f, -2.5f, 3.5f}), glm::ivec3(2, -2, 4));
    EXPECT_EQ(CommonMath::RoundToInt({-3.5f, 0.49f, 4800.5f}), glm::ivec3(-4, 0, 4800));
    // Floor takes -0.5 to -1, where a plain cast to int would give 0 and put two cells' worth of
    // positions into cell 0.
    EXPECT_EQ(CommonMath::FloorToInt({-0.5f, 0.0f, 0.99f}), glm::ivec3(-1, 0, 0));
    EXPECT_EQ(CommonMath::CeilToInt({-0.5f, 0.0f, 0.01f}), glm::ivec3(0, 0, 1));
}

TEST(PositionText, IsSixteenCharactersOfLittleEndianFloats)
{
    // Three floats of four bytes make 12 bytes, which base64 turns into exactly 16 characters
    // without padding.
    EXPECT_EQ(CommonMath::ToStringBase64({0, 0, 0}), "AAAAAAAAAAAAAAAA");
    // 1.0f is 00 00 80 3F.
    EXPECT_EQ(CommonMath::ToStringBase64({1, 0, 0}), "AACAPwAAAAAAAAAA");
    const glm::vec3 spawn{4800.25f, 64.0f, -12.5f};
    EXPECT_EQ(CommonMath::ToVector3(CommonMath::ToStringBase64(spawn)), spawn);
    // This is valid base64 but yields 3 bytes instead of 12, so the length is checked as well as
    // the alphabet.
    EXPECT_THROW(CommonMath::ToVector3("AAAA"), CodecError);
    EXPECT_THROW(CommonMath::ToVector3("not base64!!"), CodecError);
}

TEST(Distances, RaysPlanesAndAngles)
{
    // The direction has length 2 and the distance is still 3, so it need not be normalized. A
    // point behind the origin gives -1 as a marker, which callers must not take for a distance.
    EXPECT_FLOAT_EQ(CommonMath::DistanceFromPointToRay({0, 3, 5}, {0, 0, 0}, {0, 0, 2}), 3.0f);
    EXPECT_FLOAT_EQ(CommonMath::DistanceFromPointToRay({0, 3, -1}, {0, 0, 0}, {0, 0, 1}), -1.0f);
    EXPECT_FLOAT_EQ(CommonMath::DistanceToPlane({1, 5, 1}, {0, 2, 0}, {0, 1, 0}), 3.0f);
    EXPECT_FLOAT_EQ(CommonMath::AngleBetweenRotatedVectorAndXZPlane({0, 1, 0}), 0.0f);
    EXPECT_NEAR(CommonMath::AngleBetweenRotatedVectorAndXZPlane({1, 1, 0}), 45.0f, 1e-4f);
    EXPECT_FLOAT_EQ(CommonMath::SqrDistance(glm::ivec3(1, 2, 3)), 14.0f);
    EXPECT_EQ(CommonMath::GetPointOnLine({0, 0, 0}, {10, 20, 30}, 0.25f), glm::vec3(2.5f, 5, 7.5f));
}

TEST(RotationAboutAPivot, BothFormsAgree)
{
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::vec3 pivot{0.5f, 0.5f, 0.5f};
    // Left-handed: a positive quarter turn about y carries +z onto +x.
    const glm::vec3 turned = CommonMath::RotateAround(glm::vec3(0.5f, 0.5f, 1.5f), pivot, quarter);
    // The offset from the pivot is (0, 0, 1) and turns into (1, 0, 0); adding the pivot back gives
    // (1.5, 0.5, 0.5).
    EXPECT_NEAR(turned.x, 1.5f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.5f, 1e-5f);
    const glm::vec3 explicitForm =
        CommonMath::RotateAroundExplicit(glm::vec3(0.5f, 0.5f, 1.5f), pivot, quarter);
    EXPECT_NEAR(glm::distance(turned, explicitForm), 0.0f, 1e-5f);
}

TEST(Numbers, DigitsHashesColoursAndRounding)
{
    EXPECT_EQ(CommonMath::GetFirstDigit(9), 9);
    EXPECT_EQ(CommonMath::GetFirstDigit(10), 1);
    EXPECT_EQ(CommonMath::GetFirstDigit(12345), 1);
    // Negative input comes back whole; digits are stripped from 10 upwards.
    EXPECT_EQ(CommonMath::GetFirstDigit(-42), -42);
    EXPECT_EQ(CommonMath::To32({1, 0, 0, 1}), 0xFF0000FFu);
    // Red is the lowest byte and alpha the highest. A channel of 1 became FF above, while 10, 20
    // and 30 pass as the byte values 0A, 14 and 1E, and an alpha of 2 ends at FF.
    EXPECT_EQ(CommonMath::To32({10, 20, 30, 2}), 0xFF1E140Au);
    const int values[] = {1, 2};
    // The hash starts at 21 and multiplies by 31 before adding each value, so the order of the
    // values matters.
    EXPECT_EQ(CommonMath::GenerateHashCode(values), (21 * 31 + 1) * 31 + 2);
    EXPECT_FLOAT_EQ(CommonMath::CustomRound(0.004f, 2), 0.0f);
    EXPECT_FLOAT_EQ(CommonMath::CustomRound(0.995f, 2), 1.0f);
    // 0.125 is exact in binary, so 12.5 is a true half and goes to the even 12.
    EXPECT_FLOAT_EQ(CommonMath::CustomRound(0.125f, 2), 0.12f);
    EXPECT_FLOAT_EQ(CommonMath::CustomRound(0.456f, 2), 0.46f);
    EXPECT_EQ(CommonMath::DiffBits(0b1010, 0b0110), 2);
    // Counts bits set in the first value but not in the second: 1011 without 0010 is 1001, two
    // bits.
    EXPECT_EQ(CommonMath::MissingBits(0b1011, 0b0010), 2);
    EXPECT_EQ(CommonMath::BitsCount(-1), 32);
}

TEST(CellWordBits, PackAsStoredWorldsExpect)
{
    // 3 shifted by 14 is 0xC000, and 2047 fills the low 11 bits with 0x7FF.
    EXPECT_EQ(BitMathematic::BuildUshortFromBitsUnsafe(2047, 0, 3, 14), 0xC7FF);
    EXPECT_EQ(BitMathematic::BuildLongFromInt2(-1, -1), -1);
    // The second number is the low half and must be widened without its sign; sign extension of -1
    // would overwrite the 1 in the high half.
    EXPECT_EQ(BitMathematic::BuildLongFromInt2(1, -1), 0x1FFFFFFFFll);
    EXPECT_EQ(BitMathematic::BuildLongFromInt2(-2, 5), static_cast<int64_t>(0xFFFFFFFE00000005ull));
    EXPECT_EQ(BitMathematic::GetValueInBits(0xC7FF, 0xC000, 14), 3);
    EXPECT_EQ(BitMathematic::GetValueInBits(0xC7FF, 0xC000, 46), 3) << "shifts wrap at 32";
    // The masked bits are cleared before the new value goes in: 0xC7FF becomes 0x07FF, then 1
    // shifted by 14 adds 0x4000.
    EXPECT_EQ(BitMathematic::SetValueAtOffset(0xC7FF, 14, 0xC000, 1), 0x47FF);
    // 5 is binary 101 and the mask has room for two bits, so 01 remains and gives 0x4000.
    EXPECT_EQ(BitMathematic::BuildUshortFromBitsWithOffset(0x7FF, 0, 0x7FF, 5, 14, 0xC000), 0x47FF);
    EXPECT_EQ(BitMathematic::BuildushortFromBits(0x1FFFF, 0x7FF), 0x7FF);
}

TEST(ShortNumbers, ReadAsPlayersExpect)
{
    // The unit is picked before rounding, so 999999 becomes 1000.0K and not 1.0M. Negative numbers
    // are printed in full.
    const std::pair<int, const char*> table[] = {
        {999, "999"},        {1000, "1.0K"},    {1500, "1.5K"},       {-5000, "-5000"},
        {999999, "1000.0K"}, {2000000, "2.0M"}, {1500000000, "1.5B"},
    };
    for (const auto& [number, text] : table) {
        EXPECT_EQ(StringFormaterCommon::ToKMB(number), text) << number;
    }
}

TEST(Base62, RoundTripsPositiveNumbers)
{
    EXPECT_EQ(StringFormaterCommon::ToBase62(0), "0");
    EXPECT_EQ(StringFormaterCommon::ToBase62(61), "z");
    EXPECT_EQ(StringFormaterCommon::ToBase62(62), "10");
    EXPECT_EQ(StringFormaterCommon::ToBase62(-1), "y");
    EXPECT_EQ(StringFormaterCommon::FromBase62("10"), 62);
    // 1 * 62 - 1 = 61, so a bad character shifts the result without raising an error.
    EXPECT_EQ(StringFormaterCommon::FromBase62("1!"), 61) << "an unknown character counts as -1";
    // 3843 is 62 * 62 - 1, the largest two-digit number, and INT_MAX is the largest input.
    for (int n : {1, 63, 3843, 123456789, INT_MAX}) {
        EXPECT_EQ(StringFormaterCommon::FromBase62(StringFormaterCommon::ToBase62(n)), n);
    }
    // INT_MIN has no positive counterpart in an int, so it is refused.
    EXPECT_THROW(StringFormaterCommon::ToBase62(INT_MIN), std::overflow_error);
}

TEST(Ticks, CountHundredsOfNanosecondsFromYearOne)
{
    // This many ticks lie between the start of year one and the Unix epoch, so the time point
    // counts 0.
    const auto epoch = TimeSystem::ToTimeStamp(621'355'968'000'000'000);
    EXPECT_EQ(epoch.time_since_epoch().count(), 0);
    EXPECT_EQ(TimeSystem::ToTicks(epoch), 621'355'968'000'000'000);
    // One second is 10,000,000 ticks, so 30,000,000 make 3.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(TimeSystem::ToTimeSpan(30'000'000))
                  .count(),
              3);
    EXPECT_GT(TimeSystem::ElapsedTime(), 0);
}

} // namespace
} // namespace palomir
