/*
 * Packs a dotted version as major * 10000 + minor * 100 + patch, so 2.10.5 becomes 21005, and
 * unpacks it to the same text.
 */
#include "foundation/commons/AppData.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TEST(AppVersion, RoundTripsBetweenTextAndNumber)
{
    EXPECT_EQ(AppData::ParseVersion("1.2.3"), 10203);
    EXPECT_EQ(AppData::ParseVersion("2.10.5"), 21005);
    EXPECT_EQ(AppData::FromVersion(21005), "2.10.5");
    EXPECT_EQ(AppData::FromVersion(10203), "1.2.3");
    EXPECT_EQ(AppData::FromVersion(AppData::GetVersion()), AppData::VersionText());
}

} // namespace
} // namespace palomir
