/*
 * Follows quests from a world event to the payout. Events reach the quests through a
 * QuestObserver, the counts live in DailyQuest's static state, saved in prefs for one calendar
 * day, and a QuestController turns finished quests and chests into currency. StartObserver has to
 * run before events are raised; its catalogue has one quest per pool, so each event counts in a
 * known slot. Days pass by shifting the process-wide calendar, which TearDown undoes. The tests at
 * the end cover reward rounding, quest names and catalogue parsing without the fixture.
 */
#include "metagame/quests/BlockUseQuest.h"
#include "metagame/quests/DailyQuest.h"
#include "metagame/quests/MainBuildQuest.h"
#include "metagame/quests/QuestBlueprints.h"
#include "metagame/quests/QuestCatalogue.h"
#include "metagame/quests/QuestController.h"
#include "metagame/quests/QuestItemView.h"
#include "metagame/quests/QuestObserver.h"
#include "metagame/quests/QuestView.h"
#include "metagame/quests/SimpleTrackingQuest.h"
#include "platform/Ui.h"
#include "ui/popups/GlobalUI.h"

#include "blueprints/model/BluePrint.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/hub/WorldEventSystem.h"
#include "foundation/math/LocalDate.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace palomir {
namespace {

// Kept in 64 bits because ShiftDays multiplies it: 365 days are 31,536,000,000 ms, too many for 32
// bits.
constexpr int64_t DAY_MILLIS = 24LL * 3600 * 1000;

/// Five pools of counting quests, one event each, goal 3, so each slot's quest is known.
std::string CatalogueText(const std::string& mainSteps = R"([{"blueprint": 0, "amount": 50,
    "currency": "Coin"}, {"blueprint": 1, "amount": 4, "currency": "Gem"}])")
{
    std::string pools;
    // The position in this list is the slot: BlockDestroy counts in slot 0, RunInMeter in 1,
    // MinutePassed in 2, RewardWatch in 3 and SpinPlay in 4. The tests use these numbers directly.
    const char* events[] = {"BlockDestroy", "RunInMeter", "MinutePassed", "RewardWatch",
                            "SpinPlay"};
    for (int i = 0; i < 5; ++i) {
        // The spelling and spacing of this text matter: the fault test at the end finds pieces of
        // it by exact match.
        pools += std::string(i ? "," : "") + R"([{"id": "q)" + std::to_string(i) +
                 R"(", "kind": "event", "event": ")" + events[i] +
                 R"(", "name": "Do it {0} times", "goal": 3, "reward": 10, "currency": "Coin",
                 "icon": "x", "go": "BackToGame"}])";
    }
    return R"({"pools": [)" + pools + R"(], "mainQuest": {"key": "Main", "icon": "m",
        "go": "GoToBuild", "steps": )" +
           mainSteps + R"(}, "chests": [{"required": 1, "rewards": [{"currency": "Gem",
        "amount": 10}]}]})";
}

class Quests : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        // A fixed id keeps the encoder from depending on the machine that runs the tests. It is
        // set before progress is first saved or loaded.
        ByteEncoder::SetDeviceIdentifier("quest-test-device");
        CurrencyData::ResetForTests();
        // The list is read anew on every call, so a test may fill blueprints after SetUp, as long
        // as it does so before the quests need them.
        QuestBlueprints::SetSource([this] { return blueprints; });
    }
    void TearDown() override
    {
        Clock::ShiftCalendar(-shifted); // the calendar is the process's, not the test's
        // The source captured this fixture's pointer, so it must be removed before the fixture is
        // destroyed.
        QuestBlueprints::SetSource({});
        EngineFixture::TearDown();
    }
    QuestObserver& StartObserver()
    {
        catalogue = QuestCatalogue::Parse(CatalogueText(), "test", nullptr);
        // The catalogue is set in the creation callback, ahead of the frame step below, so the
        // observer has it when it starts.
        SceneObject::Create("Observer", {}, [&](SceneObject& o) {
            o.AddComponent<QuestObserver>().catalogue = catalogue;
        });
        StepFrames(1);
        return *QuestObserver::Instance();
    }
    // Moves the calendar and adds the move to the total that TearDown takes back. A shift made
    // without recording it would leave later tests on the wrong date.
    void ShiftDays(int days)
    {
        Clock::ShiftCalendar(days * DAY_MILLIS);
        shifted += days * DAY_MILLIS;
    }
    void NextDay() { ShiftDays(1); }

    std::shared_ptr<QuestCatalogue> catalogue;
    std::vector<QuestBlueprint> blueprints;
    int64_t shifted = 0;
};

TEST_F(Quests, ProgressAndChestsSurviveAReloadOnTheSameDayOnly)
{
    DailyQuest::LoadProgress();
    DailyQuest::UpdateProgress(0, 4);
    // A negative count is kept as given, so this checks that the saved form preserves the sign.
    DailyQuest::UpdateProgress(4, -7);
    DailyQuest::MarkQuestClaimed(2);
    DailyQuest::UpdateProgress(2, 5); // a claimed slot ignores counts
    DailyQuest::MarkChestClaimed(5);
    DailyQuest::SaveProgress();

    // Loads over the state in memory, so the checks below see what was saved.
    DailyQuest::LoadProgress();
    EXPECT_EQ(DailyQuest::Progress(0), 4);
    EXPECT_EQ(DailyQuest::Progress(4), -7);
    EXPECT_EQ(DailyQuest::Progress(2), DailyQuest::CLAIMED);
    EXPECT_TRUE(DailyQuest::IsChestClaimed(5));
    EXPECT_FALSE(DailyQuest::IsChestClaimed(0));

    NextDay();
    // The result is not used; the call lets DailyQuest notice the new date and drop yesterday's
    // counts and chests.
    DailyQuest::GetQuestSet();
    for (int slot = 0; slot < DailyQuest::QUEST_COUNT; ++slot) {
        EXPECT_EQ(DailyQuest::Progress(slot), 0) << slot;
    }
    EXPECT_FALSE(DailyQuest::IsChestClaimed(5));
    EXPECT_EQ(Prefs::GetInt(DailyQuest::DAY_KEY), LocalDate::Now().day);
}

TEST_F(Quests, DamagedProgressCountsAsNothing)
{
    // The stored day has to be today's, so that the damaged text itself is read and not set aside
    // as belonging to an older day.
    Prefs::SetInt(DailyQuest::DAY_KEY, LocalDate::Now().day);
    Prefs::SetString(DailyQuest::PROGRESS_KEY, "not encoded at all");
    DailyQuest::LoadProgress();
    for (int slot = 0; slot < DailyQuest::QUEST_COUNT; ++slot) {
        EXPECT_EQ(DailyQuest::Progress(slot), 0);
    }
}

TEST_F(Quests, RollsComeFromTheDateAloneAndLeaveTheSharedChanceAlone)
{
    // The value drawn after seeding with 42 is noted, then the seed is repeated. If building the
    // quest set took even one number from the shared generator, the draw after it would differ.
    Random::Global().Seed(42);
    const float undisturbed = Random::Global().Value();
    Random::Global().Seed(42);
    const auto first = DailyQuest::GetQuestSet();
    EXPECT_EQ(Random::Global().Value(), undisturbed);

    EXPECT_EQ(DailyQuest::GetQuestSet(), first);
    // The same day and month a year later.
    const LocalDate today = LocalDate::Now();
    ShiftDays(365);
    // With a 29 February in between, 365 days fall one short: from 1 March 2023 they lead to 29
    // February 2024, and one more day reaches 1 March.
    if (LocalDate::Now().day != today.day) {
        ShiftDays(1); // a leap day lay between
    }
    ASSERT_EQ(LocalDate::Now().day, today.day);
    ASSERT_EQ(LocalDate::Now().month, today.month);
    // Equal sets a year apart show that the year plays no part in the rolls.
    EXPECT_EQ(DailyQuest::GetQuestSet(), first);
    for (const auto& [roll, progress] : first) {
        EXPECT_GE(roll, 0);
        EXPECT_LT(roll, 100);
    }
}

TEST_F(Quests, EventsCountForTheirSlotAndLightTheDotAtTheGoal)
{
    QuestObserver& observer = StartObserver();
    std::vector<bool> dots;
    QuestObserver::OnAnyQuestCompleteStateChanged().Subscribe(observer,
                                                              [&](bool on) { dots.push_back(on); });
    WorldEventSystem::Trigger("BlockDestroy");
    WorldEventSystem::Trigger("BlockDestroy");
    WorldEventSystem::Trigger("RunInMeter");
    EXPECT_EQ(DailyQuest::Progress(0), 2);
    EXPECT_EQ(DailyQuest::Progress(1), 1);
    // Two of three leaves slot 0 short of its goal, and the single count in slot 1 is short as
    // well.
    EXPECT_FALSE(QuestObserver::IsAnyQuestCompleted());
    WorldEventSystem::Trigger("BlockDestroy");
    EXPECT_TRUE(QuestObserver::IsAnyQuestCompleted());
    // Only the latest announced state matters here, not how often it was announced.
    EXPECT_EQ(dots.back(), true);

    // Saved at once: a new process reads the same counts.
    DailyQuest::LoadProgress();
    EXPECT_EQ(DailyQuest::Progress(0), 3);
}

TEST_F(Quests, TheObserverRaisesAMinuteOfRealTime)
{
    StartObserver();
    // One second beyond two minutes, so the second minute has surely passed. Slot 2 then stands at
    // 2.
    AdvanceSeconds(QuestObserver::MINUTE_SECONDS * 2 + 1);
    EXPECT_EQ(DailyQuest::Progress(2), 2);
}

TEST_F(Quests, AClaimPaysOnceAndTheSecondClickNothing)
{
    QuestObserver& observer = StartObserver();
    for (int i = 0; i < 3; ++i) {
        WorldEventSystem::Trigger("BlockDestroy");
    }
    auto& panel = SceneObject::Create("Panel")->AddComponent<QuestController>();
    QuestItem& quest = *observer.DailyTrackingQuest()[0];
    panel.ClaimReward(quest);
    panel.ClaimReward(quest);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 11); // 10 × 1.1
    // Claiming replaces the count with the CLAIMED marker. The second claim finds that marker
    // instead of a finished count and pays nothing, and the dot goes out.
    EXPECT_EQ(DailyQuest::Progress(0), DailyQuest::CLAIMED);
    EXPECT_FALSE(QuestObserver::IsAnyQuestCompleted());

    // An unfinished quest pays nothing.
    panel.ClaimReward(*observer.DailyTrackingQuest()[1]);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 11);
}

TEST_F(Quests, AtMidnightTheOldQuestsStopCountingAndTheirClaimsPayNothing)
{
    QuestObserver& observer = StartObserver();
    for (int i = 0; i < 3; ++i) {
        WorldEventSystem::Trigger("BlockDestroy");
    }
    // Taken before the date changes, as a panel left open over midnight would still hold it. It
    // stands at 3 of 3, yet its claim must pay nothing afterwards.
    QuestItem& yesterdays = *observer.DailyTrackingQuest()[0];
    NextDay();
    auto& panel = SceneObject::Create("Panel")->AddComponent<QuestController>();
    panel.ClaimReward(yesterdays);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 0);
    EXPECT_EQ(DailyQuest::Progress(0), 0);
    EXPECT_FALSE(QuestObserver::IsAnyQuestCompleted());

    // Today's set counts from zero, once per event.
    WorldEventSystem::Trigger("BlockDestroy");
    // If yesterday's quest were still listening beside today's, this one event would count twice.
    EXPECT_EQ(DailyQuest::Progress(0), 1);
}

TEST_F(Quests, TheMainQuestWalksItsStepsAndPaysNothingPastTheEnd)
{
    const BluePrint hut = BluePrint::FromCells("Hut", {1, 1, 1}, {1});
    const BluePrint tower = BluePrint::FromCells("Tower", {1, 2, 1}, {1, 1});
    // The catalogue's steps name blueprints by their position in this list: step 0 is the hut and
    // step 1 the tower.
    blueprints = {{hut.UniqueId(), "Hut"}, {tower.UniqueId(), "Tower"}};
    QuestObserver& observer = StartObserver();
    MainBuildQuest& main = *catalogue->mainQuest;
    auto& panel = SceneObject::Create("Panel")->AddComponent<QuestController>();

    SignalHub::OnBlueprintComplete().Raise(tower); // not the current step
    EXPECT_EQ(main.CurrentProgress(), 0);
    SignalHub::OnBlueprintComplete().Raise(hut);
    EXPECT_EQ(main.CurrentProgress(), 1);
    EXPECT_EQ(main.QuestName(), "Build an <color=#01998C>Hut");
    // The first claim pays 50 × 1.1 = 55 coins and moves on to the tower. The second click then
    // meets an unfinished step and pays nothing.
    panel.ClaimReward(main);
    panel.ClaimReward(main);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 55);
    EXPECT_EQ(main.QuestName(), "Build an <color=#01998C>Tower");
    EXPECT_EQ(main.RewardType(), Currency::Gem);

    SignalHub::OnBlueprintComplete().Raise(tower);
    panel.ClaimReward(main);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 4); // 4 × 1.1 = 4.4
    // -1 marks that the last step has been claimed. It stays there whatever is built later, and
    // the name keeps showing the last step.
    EXPECT_EQ(main.CurrentProgress(), -1);

    // Building the last blueprint again is no new step.
    SignalHub::OnBlueprintComplete().Raise(tower);
    panel.ClaimReward(main);
    EXPECT_EQ(main.CurrentProgress(), -1);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 4);
    EXPECT_EQ(main.QuestName(), "Build an <color=#01998C>Tower");
    (void)observer;
}

TEST_F(Quests, AChestOpensByClaimedQuestsAndPaysOnce)
{
    QuestObserver& observer = StartObserver();
    auto& panel = SceneObject::Create("Panel")->AddComponent<QuestController>();
    // No view is built here, so the chest is added by hand with empty view handles. It points into
    // the catalogue, which must outlive the panel.
    panel.dailyChests.push_back({&catalogue->chests[0], {}, {}, {}, {}});
    for (int i = 0; i < 3; ++i) {
        WorldEventSystem::Trigger("BlockDestroy");
    }
    panel.ClaimChest(0); // completed, but not claimed yet
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 0);
    panel.ClaimReward(*observer.DailyTrackingQuest()[0]);
    panel.ClaimChest(0);
    panel.ClaimChest(0);
    // 10 × 1.1 = 11 gems, paid once although the chest was claimed twice after it opened.
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 11);
    DailyQuest::LoadProgress();
    // A claimed chest is recorded by the number of quests it requires, here 1, and not by its
    // index, which is 0.
    EXPECT_TRUE(DailyQuest::IsChestClaimed(1));
}

TEST_F(Quests, ThePanelListsTheMainQuestFirstAndShowsTheClaimedCount)
{
    const BluePrint hut = BluePrint::FromCells("Hut", {1, 1, 1}, {1});
    blueprints = {{hut.UniqueId(), "Hut"}};
    QuestObserver& observer = StartObserver();
    // Creates the shared UI object before the quest view is built and opened.
    SceneObject::Create("GlobalUI", {}, [](SceneObject& o) { o.AddComponent<GlobalUI>(); });
    const Ref<QuestController> panel = QuestView::Build(Canvas::CreateScreen("Canvas"));
    for (int i = 0; i < 3; ++i) {
        WorldEventSystem::Trigger("RunInMeter");
    }
    panel->ClaimReward(*observer.DailyTrackingQuest()[1]);
    panel->Open();
    StepFrames(30);
    // Five daily quests and the main quest.
    ASSERT_EQ(panel->questItems.size(), 6u);
    EXPECT_EQ(panel->questItems[0]->questItem, catalogue->mainQuest.get());
    // The place in the list and the place on screen are separate, so both are checked.
    EXPECT_EQ(panel->questItems[0]->Owner().SiblingIndex(), 0);
    EXPECT_EQ(panel->claimedCountText->Text(), "1/5");
    EXPECT_TRUE(panel->dailyChests[0].claimButton->ActiveSelf()) << "one claimed quest opens it";
}

TEST(QuestRewards, ScaleByOnePointOneWithHalvesToEven)
{
    // Ties go to the even number: 15 × 1.1 = 16.5 pays 16 and 25 × 1.1 = 27.5 pays 28. Rounding
    // halves up would give 17 for 15 and 39 for 35.
    const std::pair<int, int> cases[] = {{5, 6}, {10, 11}, {15, 16}, {25, 28}, {35, 38}, {45, 50}};
    for (const auto& [listed, paid] : cases) {
        EXPECT_EQ(QuestController::ScaledReward(listed), paid) << listed;
    }
}

TEST(QuestNames, ShowTheGoalForEveryMark)
{
    EXPECT_EQ(FormatGoal("Break {0} blocks, {0}!", 20), "Break 20 blocks, 20!");
    // A name without a mark comes back unchanged; the goal is not appended.
    EXPECT_EQ(FormatGoal("No mark", 3), "No mark");
}

TEST(QuestCatalogueFile, TheShippedContentLoads)
{
    const auto shipped =
        QuestCatalogue::LoadFile(QuestCatalogue::DefaultFile(PALOMIR_ASSET_DIR), nullptr);
    for (const auto& pool : shipped->pools) {
        // With a single quest in a pool, the daily roll would have nothing to choose between.
        EXPECT_GE(pool.size(), 2u);
        for (const auto& quest : pool) {
            // The day's block is drawn from the whole palette and may be one no player holds.
            if (const auto* blocks = dynamic_cast<const BlockUseQuest*>(quest.get())) {
                EXPECT_TRUE(blocks->allowAllBlocks) << blocks->questName;
            }
        }
    }
    EXPECT_FALSE(shipped->chests.empty());
}

TEST(QuestCatalogueFile, FaultsNameTheirField)
{
    const std::string good = CatalogueText();
    // Each pair swaps a piece of the good text for a faulty one, and the field at the same index
    // must be named. The second pair repeats an id across pools, and the fault is reported at the
    // later quest. The last asks for 9 quests where a day has five.
    const std::pair<std::string, std::string> cases[] = {
        {"\"SpinPlay\"", "\"Nobody\""},
        {"\"id\": \"q1\"", "\"id\": \"q0\""},
        {"\"currency\": \"Coin\"", "\"currency\": \"Ads\""},
        {"\"required\": 1", "\"required\": 9"},
    };
    const char* fields[] = {"pools[4][0].event", "pools[1][0].id", "pools[0][0].currency",
                            "chests[0].required"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string text = good;
        // Replaces the first match only, so the currency fault lands in pool 0 although every pool
        // holds that text. If a piece is not found, replace throws outside the try and the test
        // fails.
        text.replace(text.find(cases[i].first), cases[i].first.size(), cases[i].second);
        try {
            QuestCatalogue::Parse(text, "quests.json", nullptr);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << fields[i];
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(fields[i]), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace palomir
