// Who visits a world, how many, and how they look and stand.
#include <gtest/gtest.h>

#include "actors/bots/BotTemplates.h"
#include "actors/bots/ChillingBot.h"
#include "actors/bots/DumbBot.h"
#include "actors/bots/HintInstructions.h"
#include "actors/bots/ServerConnection.h"
#include "actors/movement/NeoMovingModule.h"
#include "community/event/EventWorldBtn.h"
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "metagame/costume/CostumePartDefine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "tests/support/PlayerWorldFixture.h"
#include "tests/support/RuleOnlyStorage.h"
#include "ui/player/NameLabel.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

// Enter hands the record of a world with this id to EventWorldBtn, which opens the runner route.
// The tests that use it also turn sharing off and leave visits at 0, so the visit passes can add
// nothing to their counts.
constexpr int EVENT_WORLD_ID = 15283083;
/// A seed with which a visiting bot made at once stays past its first point change.
constexpr int64_t STAYING_VISITOR_SEED = 2;

TEST(VisitorBots, APassBringsMoreBotsTheMoreTheWorldWasVisited)
{
    // Each threshold is probed from both sides: 199 visits still give 2 bots and 200 give 3, so a
    // comparison that is off by one fails at a single row. The last row shows that the count stops
    // growing at 20.
    const struct {
        int visits;
        int bots;
    } cases[] = {{0, 0},   {99, 0},   {100, 2},  {199, 2},   {200, 3},   {499, 3},    {500, 4},
                 {999, 4}, {1000, 5}, {7999, 5}, {8000, 10}, {9999, 10}, {10000, 20}, {500000, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(ServerConnection::BotCountFor(c.visits), c.bots) << c.visits;
    }
}

TEST(VisitorBots, RunnersStartOnlyOnHintsStrictlyWithinTenCells)
{
    const std::vector<HintInstructions::Entry> hints{
        {{10, 5, 0}, {1, 0, 0}}, // d² = 100: too far
        {{9, 4, 4}, {1, 0, 0}},  // d² = 98
        {{-5, 2, 0}, {0, 0, 1}}, // d² = 34
        {{0, 5, 0}, {0, 0, 1}},  // the player's own cell
    };
    ServerConnection::InstructFind find;
    // The find keeps the address of the vector, so hints must stay alive until Execute has run.
    find.instructionMap = &hints;
    find.playerPos = {0, 5, 0};
    // The limit is a squared distance, compared without a root. The first hint lies at exactly 100
    // and is left out, so the comparison is strict.
    find.minSqrDistance = ServerConnection::INSTRUCTION_SQR_RADIUS;
    find.Execute();
    // The keys keep the order of the hints and are not sorted by distance. Distance 0 counts as a
    // match, unlike in FindNearestVisitPoint, which passes over a point that is too close.
    EXPECT_EQ(find.keys, (std::vector<glm::ivec3>{{9, 4, 4}, {-5, 2, 0}, {0, 5, 0}}));
}

/// The open world as a shared world of another player, or of this one.
struct VisitedWorld {
    // The defaults describe a world that gets two bots a pass, so a test case names just the
    // members in which it differs.
    int id = 77;
    bool shared = true;
    bool mine = false;
    int visits = 100;
    WorldPermissionSetting setting = WorldPermissionSetting::ViewOnly;
    // A flag that is set here restricts: BotSpawn keeps bots out of another player's world, and
    // FlyPermission keeps its visitors on the ground.
    WorldRuleFlags flags = WorldRuleFlags::None;
};

// Tests first put a world in place with Enter and then create the spawner, which works from that
// current world. Time is then advanced and the bots that are still there are counted.
class VisitorSpawning : public PlayerWorldFixture {
protected:
    void TearDown() override
    {
        // Hints, the event record, the time scale and the current world are reached through static
        // calls and would carry over into the next test. A scale of 0, as the real-time test
        // leaves it, would keep scaled time standing still there.
        HintInstructions::Clear();
        EventWorldBtn::SetEventWorld(nullptr);
        Clock::SetTimeScale(1.0f);
        WorldState::ResetForTests();
        PlayerWorldFixture::TearDown();
    }

    void Enter(const VisitedWorld& w)
    {
        auto storage = std::make_shared<RuleOnlyStorage>(0, 0);
        // Both flags are written whether set or not, so the storage's rules follow from the
        // VisitedWorld and not from the storage's own defaults.
        for (const auto flag : {WorldRuleFlags::FlyPermission, WorldRuleFlags::BotSpawn}) {
            storage->worldRule.FlagSet(flag,
                                       (static_cast<int>(w.flags) & static_cast<int>(flag)) != 0);
        }
        // This has to come before WorldModelData is read, because the record changed below is that
        // of the current world.
        WorldState::SetCurrent({w.id, w.mine, 10, {SPAWN, 60.0f, SPAWN}}, storage);
        auto& record = *WorldState::WorldModelData();
        record.IsShare = w.shared;
        record.VisitedCount = w.visits;
        record.WorldSetting = w.setting;
        if (w.id == EVENT_WORLD_ID) {
            // The event button has fetched the record of the world that the setting names.
            EventWorldBtn::SetEventWorld(WorldState::WorldModelData());
        }
    }

    /// A spawner whose every template only counts what it makes.
    ServerConnection& Spawner()
    {
        Ref<SceneObject> o = SceneObject::Create("ServerConnection", {}, [this](SceneObject& s) {
            auto& spawner = s.AddComponent<ServerConnection>();
            // The returned lambda copies this and kind and takes nothing by reference, so it stays
            // usable after the setup callback has returned. It holds the fixture by bare pointer,
            // so it must not be called once the fixture is gone.
            auto count = [this](const char* kind) {
                return [this, kind](SceneObject& bot) {
                    bot.SetName(kind);
                    made.emplace_back(&bot);
                };
            };
            spawner.npc = count("visiting");
            spawner.dumbNPC = count("wandering");
            spawner.intelligentNPC = count("runner");
        });
        return *o->GetComponent<ServerConnection>();
    }

    int Alive()
    {
        // A Ref turns false once its object is destroyed. Dropping those entries changes made, so
        // a loop that runs right after Alive can dereference what is left without a check.
        std::erase_if(made, [](const Ref<SceneObject>& bot) { return !bot; });
        return static_cast<int>(made.size());
    }

    // Bots of the three templates land in the same list, so a count alone does not tell which
    // template ran; the object's name does.
    std::vector<Ref<SceneObject>> made;
};

TEST_F(VisitorSpawning, ASharedWorldWithAHundredVisitsGetsTwoBotsAPassUnlessItsRulesSayNo)
{
    const struct {
        const char* name;
        VisitedWorld world;
        int bots;
    } cases[] = {
        {"visited", {}, 2},
        {"ninety-nine visits", {.visits = 99}, 0},
        {"not shared", {.shared = false}, 0},
        {"bots restricted", {.flags = WorldRuleFlags::BotSpawn}, 0},
        {"open to every edit", {.setting = WorldPermissionSetting::All}, 0},
        {"ten thousand visits", {.visits = 10000}, 20},
    };
    for (const auto& c : cases) {
        Enter(c.world);
        ServerConnection& spawner = Spawner();
        // Each bot of the pass comes within 40 s.
        AdvanceSeconds(ServerConnection::SPAWN_DELAY_LIMIT + 0.5);
        EXPECT_EQ(Alive(), c.bots) << c.name;
        // The spawner goes first, so that it cannot add bots to the next case. The frame stepped
        // afterwards lets the destruction take effect before the list is emptied.
        spawner.Owner().Destroy();
        for (Ref<SceneObject>& bot : made) {
            bot->Destroy();
        }
        StepFrames(1);
        made.clear();
    }
}

TEST_F(VisitorSpawning, AnOwnersSharedWorldGetsBotsWhateverItsBotRuleAndPassesGoOnInRealTime)
{
    // The same BotSpawn flag gives 0 bots in the test above; here mine outweighs it. 200 visits
    // are worth 3 bots a pass.
    Enter({.mine = true, .visits = 200, .flags = WorldRuleFlags::BotSpawn});
    Spawner();
    // With the scale at 0, a delay counted in scaled time would never run out, and both counts
    // below would stay at 0.
    Clock::SetTimeScale(0.0f);
    AdvanceSeconds(ServerConnection::SPAWN_DELAY_LIMIT + 0.5);
    EXPECT_EQ(Alive(), 3) << "the owner is always permitted, and real time counts";
    // The half second left over from the first wait matters here: in total RESPAWN_SECONDS +
    // SPAWN_DELAY_LIMIT + 0.5 s have passed, enough for the slowest bot of a second pass that
    // starts at RESPAWN_SECONDS. 3 + 3 gives 6.
    AdvanceSeconds(ServerConnection::RESPAWN_SECONDS);
    EXPECT_EQ(Alive(), 6) << "a pass adds its bots whatever is still alive";
}

TEST_F(VisitorSpawning, TheEventWorldFillsHalfTheMissingRunnersEachPassAndReplacesLostOnes)
{
    Enter({.id = EVENT_WORLD_ID, .shared = false, .visits = 0});
    const glm::ivec3 feet = Cell(Feet());
    // This hint lies 3 cells away, a squared distance of 9 and within the limit of 100. The one 40
    // cells away has 1600, so the runners have a single cell to start on.
    HintInstructions::Add(feet + glm::ivec3(3, 0, 0), {4, 0, 0});
    HintInstructions::Add(feet + glm::ivec3(0, 0, 40), {4, 0, 0}); // too far to start on
    ServerConnection& spawner = Spawner();
    AdvanceSeconds(ServerConnection::EVENT_START_SECONDS + 0.1);
    EXPECT_EQ(Alive(), 5);
    // Half of the missing runners is rounded up, with 10 as the goal. The first pass made 5; then
    // 5 are missing and 3 come, 2 missing bring 1, the last missing one brings 1, and a full set
    // brings none. Rounding down would stop at 9.
    for (const int expected : {8, 9, 10, 10}) {
        AdvanceSeconds(ServerConnection::EVENT_PASS_SECONDS);
        EXPECT_EQ(Alive(), expected);
    }
    for (const Ref<SceneObject>& bot : made) {
        EXPECT_EQ(glm::ivec3(bot->GetTransform().Position()), feet + glm::ivec3(3, 0, 0));
    }
    // The destroyed object is gone after the next frame, so one frame is stepped before counting.
    made.front()->Destroy();
    StepFrames(1);
    EXPECT_EQ(Alive(), 9);
    AdvanceSeconds(ServerConnection::EVENT_PASS_SECONDS);
    EXPECT_EQ(Alive(), 10) << "a lost runner is replaced";
    // Eleven runners have been made by now. The spawner's own list holds 10, so it has let go of
    // the lost one; otherwise it would count itself full and send no replacement.
    EXPECT_EQ(static_cast<int>(spawner.bots.size()), 10);
}

TEST_F(VisitorSpawning, ARunnerOnAHintBlockOfTheFloorStartsStandingOnIt)
{
    Enter({.id = EVENT_WORLD_ID, .shared = false, .visits = 0});
    const glm::ivec3 feet = Cell(Feet());
    const glm::ivec3 floor = feet - glm::ivec3(0, 1, 0);
    // Without a solid block here the next check would go through the free-cell case and prove
    // nothing about raising the start.
    ASSERT_TRUE(World::CheckForVoxel(floor));
    // A hint cell that holds a block puts the runner one cell higher, while a free cell is used as
    // it is. Both calls therefore end at the same feet position.
    EXPECT_EQ(ServerConnection::RunnerStart(floor), glm::vec3(feet)) << "on it, not inside it";
    EXPECT_EQ(ServerConnection::RunnerStart(feet), glm::vec3(feet)) << "a hint in the air";
}

// These tests build bots from the real BotTemplates, where the base class puts in counters. The
// costume catalogue is loaded once per test and handed to each template.
class Visitors : public VisitorSpawning {
protected:
    void SetUp() override
    {
        VisitorSpawning::SetUp();
        costumes = CostumeCatalogueLoader::LoadFile(
            CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
    }

    template<class Bot>
    Bot& Make(const SceneObject::Template& templ)
    {
        Ref<SceneObject> o = SceneObject::Instantiate(templ, {}, "Bot");
        // The bot gets one frame to start, so that its place, costume and name are set before the
        // test looks at it.
        StepFrames(1);
        // The Ref is dereferenced without a check, which suits bots that outlast their first
        // frame. A visiting bot may leave in it, so its test instantiates the bot itself and
        // asserts the Ref first.
        return *o->GetComponent<Bot>();
    }

    std::shared_ptr<const CostumePartDefine> costumes;
};

TEST_F(Visitors, AWanderingBotAppearsNearThePlayerDressedAndNamedAndStandsOnTheGround)
{
    Enter({.flags = WorldRuleFlags::FlyPermission});
    DumbBot& bot = Make<DumbBot>(BotTemplates::Wandering(costumes));
    EXPECT_FALSE(bot.isFlying) << "the world's rules forbid flying";
    const glm::vec3 d = bot.GetTransform().Position() - Feet();
    // The spare 1 is added to the squared distance, so the true limit is √101, about 10.05, which
    // leaves room for rounding.
    EXPECT_LE(glm::dot(d, d), 10.0f * 10.0f + 1.0f) << "placed around the player";
    EXPECT_FALSE(bot.CostumeSetIds().empty());
    const NameLabel* label = bot.Owner().GetComponentInChildren<NameLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->CharacterName().empty());
    // It walks about on its own block colliders rather than falling through the world.
    AdvanceSeconds(8.0);
    // A bot that had left or been switched off would make the height checks below meaningless, so
    // the test stops here in that case.
    ASSERT_TRUE(bot.Owner().ActiveSelf());
    EXPECT_GT(bot.GetTransform().Position().y, Feet().y - 6.0f);
    EXPECT_LT(bot.GetTransform().Position().y, Feet().y + 6.0f);
}

TEST_F(Visitors, ANameTagHiddenFarAwayShowsAgainWhenTheBotComesBack)
{
    Enter({});
    DumbBot& bot = Make<DumbBot>(BotTemplates::Wandering(costumes));
    // Hiding deactivates the tag and does not destroy it, so the same pointer serves both checks.
    SceneObject* tag = bot.Owner().FindChild("NameTag");
    ASSERT_NE(tag, nullptr);
    const glm::vec3 near = bot.GetTransform().Position();
    // Beyond √4050 (about 64) of the camera, over the next display check.
    bot.movingModule->ForceMoveTo(near + glm::vec3(0.0f, 0.0f, 90.0f));
    // Even if the bot began 10 units away on the far side of the player, 80 units remain, and 80²
    // = 6400 is still above 4050.
    AdvanceSeconds(2.0);
    EXPECT_FALSE(tag->ActiveSelf());
    bot.movingModule->ForceMoveTo(near);
    AdvanceSeconds(2.0);
    EXPECT_TRUE(tag->ActiveSelf());
}

TEST_F(Visitors, AWanderingBotsFavouriteHeightDriftsOnlyWhileItMovesAndStaysWithinBounds)
{
    Enter({});
    DumbBot& bot = Make<DumbBot>(BotTemplates::Wandering(costumes));
    // A zero direction means that the bot stands still, so the call below must leave the height at
    // 50.
    bot.movingDirection = glm::vec2(0.0f);
    bot.favourHeight = 50;
    bot.ChangeFavourHeight();
    EXPECT_EQ(bot.favourHeight, 50);
    bot.movingDirection = {1.0f, 0.0f};
    // The bounds are checked after each step, because a value that slips outside could drift back
    // before the loop ends.
    for (int i = 0; i < 500; ++i) {
        bot.ChangeFavourHeight();
        ASSERT_GE(bot.favourHeight, DumbBot::MIN_FAVOUR_HEIGHT);
        ASSERT_LE(bot.favourHeight, DumbBot::MAX_FAVOUR_HEIGHT);
    }
}

TEST_F(Visitors, AVisitingBotSeesTheTenSpawnAreaPointsOfARegionWorldAndPlansAgainInTheNext)
{
    Enter({});
    // The points are shared by the visiting bots and may still belong to the world of an earlier
    // test, so they are dropped before being read for this one.
    ChillingBot::DropVisitPoints();
    const auto& points = ChillingBot::VisitPoints();
    ASSERT_EQ(points.size(), static_cast<size_t>(ChillingBot::SPAWN_POINTS));
    // The record's spawn point, floored to its cell.
    const float spawn = std::floor(SPAWN);
    for (const glm::vec3& p : points) {
        // The x range is half open, 20 cells down and just under 20 up from the spawn cell,
        // whereas the heights below include both ends.
        EXPECT_GE(p.x, spawn - 20.0f);
        EXPECT_LT(p.x, spawn + 20.0f);
        EXPECT_GE(p.y, 25.0f);
        EXPECT_LE(p.y, 39.0f);
    }
    // The nearest point farther than the minimum, skipping the ignored ones; 0 for none.
    const glm::vec3 first = points[0];
    // The result is an index, and 0 also stands for none. Asking from point 0 itself makes 0 wrong
    // on both counts: as the too-close point and as a failed search.
    EXPECT_NE(ChillingBot::FindNearestVisitPoint(first, 0.0f, {}), 0)
        << "a point at distance 0 is too close to be the nearest";
    std::vector<int> all(points.size());
    for (size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<int>(i);
    }
    EXPECT_EQ(ChillingBot::FindNearestVisitPoint(first, 0.0f, all), 0);

    // Opening a world drops the points; the next bot plans them around that world's spawn.
    auto next = std::make_shared<RuleOnlyStorage>(0, 0);
    // The model set below carries no position of its own, unlike the one Enter builds, so a spawn
    // at 100 has to come from this rule.
    next->worldRule.SetSpawnPoint({100, 30, 100}, 0);
    ChillingBot::DropVisitPoints();
    WorldState::SetCurrent({78, false, 10, {}}, next);
    for (const glm::vec3& p : ChillingBot::VisitPoints()) {
        EXPECT_LT(std::abs(p.x - 100.0f), 21.0f);
        EXPECT_LT(std::abs(p.z - 100.0f), 21.0f);
    }
}

TEST_F(Visitors, AStuckVisitingBotRaisesItsGoalEachHalfSecondAndDropsItOnceItMoves)
{
    Enter({});
    // A visiting bot may leave at its first point change. Its points planned afresh and the
    // generator seeded just before it comes, its draws are the same in every run: with this
    // seed it stays.
    ChillingBot::DropVisitPoints();
    Random::Global().Seed(STAYING_VISITOR_SEED);
    Ref<SceneObject> visitor =
        SceneObject::Instantiate(BotTemplates::Visiting(costumes), {}, "Bot");
    StepFrames(1);
    ASSERT_TRUE(visitor) << "the seeded bot stays past its first point change";
    ChillingBot& bot = *visitor->GetComponent<ChillingBot>();
    // The bot counts as stuck when it wants to move but has not left its last post, so the test
    // gives it a direction and sets the post to where it stands.
    bot.movingDirection = {1.0f, 0.0f};
    bot.lastPost = bot.GetTransform().Position();
    bot.avoidCollisionModY = 0.0f;
    // CheckStuck is called directly, so no half seconds have to pass. The two calls take the goal
    // from 0 to 2.
    bot.CheckStuck();
    bot.CheckStuck();
    EXPECT_EQ(bot.avoidCollisionModY, 2.0f);
    // A last post 3 units away looks like progress since the previous check. The raise then drops
    // to 0 in one call and is not stepped down.
    bot.lastPost = bot.GetTransform().Position() + glm::vec3(3.0f, 0.0f, 0.0f);
    bot.CheckStuck();
    EXPECT_EQ(bot.avoidCollisionModY, 0.0f);
}

} // namespace
} // namespace palomir
