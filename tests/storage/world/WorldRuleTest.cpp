/*
 * Pins the byte layout of a WorldRule, its fallbacks for missing or out-of-range values, and its
 * permission answers. A rule is filled through its setters, written with ToByte and read back by
 * the constructor that takes a buffer, an offset and a length. The permission test instead uses
 * the rule inside a NeoWorldData that is made current in WorldState, once for a visitor and once
 * for the owner.
 */
#include "storage/world/WorldRule.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldState.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace palomir {

TEST(WorldRule, TheStoredFormHoldsEveryFieldAtItsPlace)
{
    WorldRule rule;
    EXPECT_TRUE(rule.IsDirty());
    rule.SetSpawnPoint({-3, 40, 4800}, 90);
    rule.SetTimeMode(2);
    rule.SetStartGameDayTime(0.5f);
    rule.FlagSet(WorldRuleFlags::BuildPermission | WorldRuleFlags::FallingSupport, true);
    rule.SetWeatherSetting(3);
    const auto bytes = rule.ToByte();
    // Numbers are little-endian: -3 is fdffffff, 4800 is 0x12c0 and so c0120000, 0.5f is 0000003f.
    // The facing takes a single byte at offset 12, so the time mode starts at 13, the day time at
    // 17, the flags at 21 and the weather at 25, which makes 26 bytes.
    EXPECT_EQ(bytes, test::Hex("fdffffff 28000000 c0120000 5a 02000000 0000003f 82000000 03"));
    EXPECT_FALSE(rule.IsDirty());
    // ToByte returns a reference to one buffer kept by the rule, so bytes that must outlive a
    // later change are copied, as above.
    EXPECT_EQ(&rule.ToByte(), &rule.ToByte());

    const WorldRule read(bytes, 0, bytes.size());
    EXPECT_EQ(read.SpawnPosition(), glm::ivec3(-3, 40, 4800));
    EXPECT_EQ(read.SpawnFacingDirection(), 90);
    EXPECT_EQ(read.TimeMode(), 2);
    EXPECT_EQ(read.StartGameDayTime(), 0.5f);
    EXPECT_EQ(read.Flags(), WorldRuleFlags::BuildPermission | WorldRuleFlags::FallingSupport);
    EXPECT_EQ(read.WeatherSetting(), 3);

    // The older 25-byte form has no weather.
    EXPECT_EQ(WorldRule(bytes, 0, WorldRule::SHORT_BYTE_SIZE).WeatherSetting(), 0);

    rule.SetTimeMode(1);
    EXPECT_TRUE(rule.IsDirty());
    // The buffer is rebuilt after a change; offset 13 is the low byte of the time mode.
    EXPECT_EQ(rule.ToByte()[13], 1);
}

TEST(WorldRule, DayTimesOutsideADayReadAsOneOClock)
{
    // Both ends of the range 0 to 1 are valid and come back unchanged.
    const std::pair<float, float> cases[] = {
        {1.5f, WorldRule::DEFAULT_DAY_TIME},
        {-0.1f, WorldRule::DEFAULT_DAY_TIME},
        {0.0f, 0.0f},
        {1.0f, 1.0f},
    };
    for (const auto& [stored, expected] : cases) {
        WorldRule rule;
        rule.SetStartGameDayTime(stored);
        const auto bytes = rule.ToByte();
        EXPECT_EQ(WorldRule(bytes, 0, bytes.size()).StartGameDayTime(), expected) << stored;
    }
}

TEST(WorldRule, AShortBufferGivesEachMissingGroupItsFallback)
{
    WorldRule rule;
    rule.SetSpawnPoint({1, 2, 3}, 4);
    rule.SetTimeMode(1);
    rule.FlagSet(WorldRuleFlags::FlyPermission, true);
    auto bytes = rule.ToByte();
    // Twenty bytes end inside the day time, which needs offsets 17 to 20. The groups before it
    // stay intact, while it and those after it fall back, even though the length passed next
    // claims the full size.
    bytes.resize(20);
    const WorldRule read(bytes, 0, WorldRule::BYTE_SIZE);
    EXPECT_EQ(read.SpawnPosition(), glm::ivec3(1, 2, 3));
    EXPECT_EQ(read.SpawnFacingDirection(), 4);
    EXPECT_EQ(read.TimeMode(), 1);
    EXPECT_EQ(read.StartGameDayTime(), 0.01f);
    EXPECT_EQ(read.Flags(), WorldRuleFlags::None);
    EXPECT_EQ(read.WeatherSetting(), 0);

    EXPECT_FALSE(WorldRule::FromBase64("not base64!").has_value());
    EXPECT_FALSE(WorldRule::FromBase64("").has_value());
    EXPECT_EQ(WorldRule::FromBase64(rule.ToBase64())->TimeMode(), 1);
}

TEST(WorldRule, VisitorsAreRefusedOnlyWhenEveryBitIsSetAndOwnersNever)
{
    TempFolder folder;
    const auto handler =
        std::make_shared<NeoWorldData>(5, 1, "Land", 256 * 128, folder.String() + "/");
    WorldRule& rule = handler->worldRule;
    rule.FlagSet(WorldRuleFlags::BuildPermission, true);
    rule.FlagSet(WorldRuleFlags::BotSpawn, true);

    WorldState::SetCurrent({5, false, 10, {}}, handler);
    // A set bit forbids the action, so the untouched fly bit leaves flying allowed.
    EXPECT_FALSE(rule.GetPermission(WorldRuleFlags::BuildPermission, false));
    EXPECT_TRUE(rule.GetPermission(WorldRuleFlags::FlyPermission, false));
    EXPECT_TRUE(
        rule.GetPermission(WorldRuleFlags::FlyPermission | WorldRuleFlags::BuildPermission, false));
    EXPECT_FALSE(rule.GetPermission(WorldRuleFlags::BotSpawn, false));

    WorldState::SetCurrent({5, true, 10, {}}, handler);
    EXPECT_TRUE(rule.GetPermission(WorldRuleFlags::BuildPermission, true));

    rule.TurnOnAllFlag();
    EXPECT_TRUE(rule.CheckRule(WorldRuleFlags::FallingSupport));

    // The rule's spawn cell comes before the record's.
    rule.SetSpawnPoint({100, 30, 200}, 0);
    EXPECT_EQ(WorldState::SpawnPoint(), glm::vec3(100, 30, 200));
    WorldState::SetCurrent({}, nullptr);
}

} // namespace palomir
