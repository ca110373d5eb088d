/*
 * Follows achievements from game events to paid rewards. An observer turns starts, minutes, placed
 * blocks and finished blueprints into counters, an achievement works out its progress from them,
 * and a row pays reached milestones into the wallet. The counters live in Prefs, so some tests
 * write a counter key directly and need no observer. Prefs and wallet are cleared before each
 * fixture test, and calendar shifts are taken back after it.
 */
#include "metagame/achievements/AchievementCatalogue.h"
#include "metagame/achievements/AchivementBase.h"
#include "metagame/achievements/AchivementItem.h"
#include "metagame/achievements/AchivementObserver.h"

#include "blueprints/model/BluePrint.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/hub/WorldEventSystem.h"
#include "foundation/math/LocalDate.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace palomir {
namespace {

// The LL keeps day arithmetic in 64 bits: a shift of 365 days is 31,536,000,000 ms, more than a
// 32-bit int can hold.
constexpr int64_t DAY_MILLIS = 24LL * 3600 * 1000;

class Achievements : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        CurrencyData::ResetForTests();
    }
    void TearDown() override
    {
        Clock::ShiftCalendar(-shifted); // the calendar is the process's, not the test's
        EngineFixture::TearDown();
    }
    void ShiftDays(int days)
    {
        Clock::ShiftCalendar(days * DAY_MILLIS);
        // Shifts add up, so one negative shift in TearDown undoes them all: 1 day and then 365 are
        // taken back as 366.
        shifted += days * DAY_MILLIS;
    }
    void StartObserver()
    {
        SceneObject::Create("Observer", {},
                            [](SceneObject& o) { o.AddComponent<AchivementObserver>(); });
    }
    /// A new run of the game: the observer is made again.
    void Restart()
    {
        if (AchivementObserver* o = AchivementObserver::Instance().Get()) {
            o->Owner().Destroy();
        }
        // A frame passes between destroying the old observer and making the new one. The counters
        // survive this because they sit in Prefs.
        StepFrames(1);
        StartObserver();
    }

    int64_t shifted = 0;
};

TEST_F(Achievements, ALoginCountsOncePerDayOfTheYear)
{
    StartObserver();
    EXPECT_EQ(AchivementObserver::Read().loginDay, 1) << "a fresh install's first start";
    Restart();
    EXPECT_EQ(AchivementObserver::Read().loginDay, 1) << "twice on one day";
    ShiftDays(1);
    Restart();
    EXPECT_EQ(AchivementObserver::Read().loginDay, 2);
    // The same day of the year, a year on.
    const int dayOfYear = LocalDate::Now().dayOfYear;
    ShiftDays(365);
    ASSERT_EQ(LocalDate::Now().dayOfYear, dayOfYear);
    Restart();
    // The count stays at 2 because a login is told apart by its day number alone, without the
    // year.
    EXPECT_EQ(AchivementObserver::Read().loginDay, 2);
}

TEST_F(Achievements, CountersFollowMinutesBlocksAndBlueprints)
{
    StartObserver();
    for (int i = 0; i < 3; ++i) {
        WorldEventSystem::Trigger("MinutePassed");
        WorldEventSystem::BlockUse().Raise(7 + i); // any kind of block counts
    }
    SignalHub::OnBlueprintComplete().Raise(BluePrint::FromCells("Any", {1, 1, 1}, {1}));
    const AchivementObserver::Counters counters = AchivementObserver::Read();
    EXPECT_EQ(counters.playTime, 3);
    EXPECT_EQ(counters.blockPlaced, 3);
    EXPECT_EQ(counters.buildingBuilt, 1);
}

TEST_F(Achievements, PlayTimeShowsWholeHours)
{
    // The counter holds minutes and progress is in whole hours, rounded down: 119 / 60 gives 1,
    // 120 / 60 gives 2.
    AchivementBase hours;
    hours.kind = AchivementBase::Kind::PlayTime;
    Prefs::SetInt(AchivementObserver::PLAY_TIME_KEY, 119);
    EXPECT_EQ(hours.CurrentProgress(), 1);
    Prefs::SetInt(AchivementObserver::PLAY_TIME_KEY, 120);
    EXPECT_EQ(hours.CurrentProgress(), 2);
}

TEST_F(Achievements, TheLastMilestoneStaysShownFullWithNothingMoreToClaim)
{
    auto builder = std::make_shared<AchivementBase>();
    builder->kind = AchivementBase::Kind::UseBlock;
    builder->achivementName = "Builder";
    builder->milestones = {2, 5};
    // Rewards pair with milestones by index: 2 blocks pay 10 coins, 5 blocks pay 3 gems.
    builder->milestoneRewards = {{Currency::Coin, 10}, {Currency::Gem, 3}};
    auto& row = SceneObject::Create("Row")->AddComponent<AchivementItem>();
    row.achivementProgress = Ref<UiText>(row.Owner().AddComponent<UiText>());
    row.achivementLevel = Ref<UiText>(SceneObject::Create("Level")->AddComponent<UiText>());
    row.claimButton = Ref<Button>(row.Owner().AddComponent<Button>());

    Prefs::SetInt(AchivementObserver::BLOCK_PLACED_KEY, 1);
    row.SetAchivement(builder);
    EXPECT_FALSE(row.claimButton->Interactable());
    // Called directly, past the disabled button, so Claim itself has to refuse: 1 block is short
    // of the first milestone at 2.
    row.Claim();
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 0) << "not reached";

    Prefs::SetInt(AchivementObserver::BLOCK_PLACED_KEY, 9);
    row.Claim();
    row.Claim(); // both milestones are reached: each click takes one
    row.Claim(); // and nothing is left
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 10);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 3);
    // With both milestones claimed this is 2, one past the last index, so the progress text has to
    // stay on the final milestone and cap 9 at 5.
    EXPECT_EQ(builder->CurrentMilestone(), 2);
    EXPECT_EQ(row.achivementProgress->Text(), "5/5");
    EXPECT_EQ(row.achivementLevel->Text(), "Lv 2");
    EXPECT_FALSE(row.claimButton->Interactable());
}

TEST(AchievementContent, TheShippedListLoadsWithUniqueNames)
{
    const auto list =
        AchievementCatalogue::LoadFile(AchievementCatalogue::DefaultFile(PALOMIR_ASSET_DIR));
    EXPECT_GE(list->size(), 5u);
}

TEST(AchievementContent, FaultsNameTheirField)
{
    const std::string entry = R"({"kind": "UseBlock", "name": "A", "icon": "i",
        "description": "d", "milestones": [{"at": 5, "currency": "Coin", "amount": 1}]})";
    // Indices in the paths count from 0. The second entry also lacks its icon, description and
    // milestones, yet the kind is what the message must name. In the third, the second milestone
    // repeats 5 instead of rising above it.
    const std::pair<std::string, std::string> cases[] = {
        {"[" + entry + "," + entry + "]", "achievements[1].name"},
        {R"([{"kind": "Fly", "name": "A"}])", "achievements[0].kind"},
        {R"([{"kind": "UseBlock", "name": "A", "icon": "i", "description": "d", "milestones":
            [{"at": 5, "currency": "Coin", "amount": 1}, {"at": 5, "currency": "Coin",
            "amount": 1}]}])",
         "achievements[0].milestones[1].at"},
    };
    for (const auto& [list, field] : cases) {
        try {
            AchievementCatalogue::Parse(R"({"achievements": )" + list + "}", "a.json");
            ADD_FAILURE() << field;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace palomir
