/*
 * Exercises the start-up root and the lookups it prepares for the rest of the game. The StartUp
 * tests build a root and a loading screen, then step frames until the root wakes, loads Home and
 * later asks for costume refreshes. The WorldCaches tests age real files by moving the calendar
 * and look at which ones the clean-up deletes. The BakedLookups tests fill a palette, call a bake
 * method and read the result through static getters, so a bake has to come before the read. Much
 * of this state is static, which is why fixtures and tests reset it or bake again.
 */
#include "foundation/root/GlobalData.h"

#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalExtension.h"
#include "foundation/root/LoadingScene.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockPallete.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include "tests/support/EngineFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace palomir {
namespace {

// The table holds both sides of the steps at 2000, 3000 and 4000 megabytes, so an off-by-one
// comparison shows up: 1999 still gives 6 and 2000 gives 7. The second number is the square of the
// first (7 * 7 = 49) and has to change along with it.
TEST(ViewDistance, FollowsTheDevicesMemory)
{
    using V = GlobalData::ViewDistance;
    const std::pair<int64_t, V> table[] = {
        {0, {6, 36, 100}},    {1999, {6, 36, 100}}, {2000, {7, 49, 196}}, {2999, {7, 49, 196}},
        {3000, {8, 64, 250}}, {3999, {8, 64, 250}}, {4000, {9, 81, 500}}, {65536, {9, 81, 500}},
    };
    for (const auto& [megabytes, expected] : table) {
        EXPECT_EQ(GlobalData::ViewDistanceForMemory(megabytes), expected) << megabytes;
    }
}

// A start condition that the test opens by hand; the root polls it through IsReady.
class Condition : public GlobalData::InitConditionProvider {
public:
    bool ready = false;
    bool IsReady() const override { return ready; }
};

// Records what start-up does to the outside: how often Home was loaded, and when costume refreshes
// were requested, counted from the moment of waking. The two subscriptions capture this, so
// TearDown has to remove them before the fixture goes away.
class StartUp : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SceneManager::Register("Home", [] { SceneObject::Create("home"); });
        costumeRequests = SignalHub::OnCostumeUpdateRequest().Subscribe(
            [this] { costumeTimes.push_back(Clock::RealTime() - wokeAt); });
        homeLoads = SceneManager::OnSceneLoaded().Subscribe([this](const std::string& name) {
            if (name == "Home") {
                ++homes;
            }
        });
    }
    void TearDown() override
    {
        SignalHub::OnCostumeUpdateRequest().Unsubscribe(costumeRequests);
        SceneManager::OnSceneLoaded().Unsubscribe(homeLoads);
        EngineFixture::TearDown();
    }
    /// The first scene: the root, and a loading screen.
    void MakeRoot(Condition* condition = nullptr)
    {
        // The condition is assigned inside the set-up callback, while the object is still being
        // built, so the root has it before its first frame. A null condition leaves the provider
        // as the root made it.
        SceneObject::Create("GlobalData", {}, [&](SceneObject& o) {
            auto& root = o.AddComponent<GlobalData>();
            if (condition) {
                root.initConditionProvider = Ref<GlobalData::InitConditionProvider>(condition);
            }
        });
        SceneObject::Create("LoadingScene", {},
                            [&](SceneObject& o) { loading = &o.AddComponent<LoadingScene>(); });
    }
    // Steps until the root wakes or the frame limit runs out, so a root that never wakes does not
    // hang the test. It returns normally in both cases, and the caller has to check IsWakeUp
    // itself.
    void RunUntilWoken(int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && !GlobalData::IsWakeUp(); ++i) {
            StepFrames(1);
        }
        // Costume times are measured from here, so a test that reads them must have come through
        // this method first.
        wokeAt = Clock::RealTime();
    }

    Subscription costumeRequests;
    Subscription homeLoads;
    std::vector<double> costumeTimes;
    double wokeAt = 0.0;
    int homes = 0;
    LoadingScene* loading = nullptr;
};

TEST_F(StartUp, WakesAfterItsSettlingPausesAndLoadsHome)
{
    MakeRoot();
    const double start = Clock::RealTime();
    StepFrames(1);
    EXPECT_FALSE(GlobalData::IsWakeUp());
    RunUntilWoken();
    ASSERT_TRUE(GlobalData::IsWakeUp());
    // The clock is a sum of many small frame steps, so the lower bound allows for rounding; the
    // upper bound leaves room for the frames between the pauses.
    EXPECT_GE(Clock::RealTime() - start, 0.6 - 1e-9);
    EXPECT_LT(Clock::RealTime() - start, 0.8);
    EXPECT_EQ(homes, 1) << "Home is built at the end of the frame that woke";
    // One more frame shows that Home is not loaded a second time.
    StepFrames(1);
    EXPECT_EQ(homes, 1);
    EXPECT_TRUE(GlobalData::Instance()) << "the root survives the change to Home";
    EXPECT_GE(VoxelData::ViewDistanceInChunks, 6);
    EXPECT_LE(VoxelData::ViewDistanceInChunks, 9);
}

TEST_F(StartUp, TheLoadingScreenWaitsForTheWake)
{
    MakeRoot();
    loading->Owner().KeepAcrossScenes(); // to look at it after Home has replaced the scene
    // The reference turns false if the screen is destroyed, so the checks below never read through
    // a dead pointer.
    const Ref<LoadingScene> screen(loading);
    bool sawEarlyWake = false;
    while (!GlobalData::IsWakeUp()) {
        // The screen is looked at before the step, while the root is known to be asleep. After the
        // loop no further frame runs, so the screen must have woken within the same frame as the
        // root.
        sawEarlyWake = sawEarlyWake || (screen && screen->Woken());
        StepFrames(1);
    }
    EXPECT_FALSE(sawEarlyWake);
    EXPECT_TRUE(screen && screen->Woken());
}

TEST_F(StartUp, HoldsUntilTheStartConditionIsReady)
{
    Condition* condition = nullptr;
    SceneObject::Create("Popup", {},
                        [&](SceneObject& o) { condition = &o.AddComponent<Condition>(); });
    MakeRoot(condition);
    // Five seconds is far longer than the 0.6 s or so that an unconditional start takes, so the
    // condition alone is holding the root back.
    AdvanceSeconds(5.0);
    EXPECT_FALSE(GlobalData::IsWakeUp());
    condition->ready = true;
    RunUntilWoken();
    EXPECT_TRUE(GlobalData::IsWakeUp());
}

TEST_F(StartUp, RefreshesTheCostumeAtFourAndThirteenSecondsOfRealTime)
{
    MakeRoot();
    RunUntilWoken();
    // With game time stopped, a timer that ran on it would never fire; both requests therefore
    // have to come from real time.
    Clock::SetTimeScale(0.0f);
    AdvanceSeconds(14.0);
    // The size is asserted first because the two reads below would run past the end of a shorter
    // vector.
    ASSERT_EQ(costumeTimes.size(), 2u);
    EXPECT_NEAR(costumeTimes[0], 4.0, 0.05);
    EXPECT_NEAR(costumeTimes[1], 13.0, 0.05);
}

// Action 1 queues action 3 while the queue is being drained. By then action 2 is already waiting,
// so 3 lands behind it, and a single frame has to run all three.
TEST_F(StartUp, RunsQueuedActionsInOrderAndTheirOwnInTheSameDrain)
{
    MakeRoot();
    StepFrames(1);
    std::vector<int> ran;
    GlobalData::ExecuteOnMainThread([&] {
        ran.push_back(1);
        GlobalData::ExecuteOnMainThread([&] { ran.push_back(3); });
    });
    std::thread other([&] { GlobalData::ExecuteOnMainThread([&] { ran.push_back(2); }); });
    // Joining before the frame fixes the order, with 2 queued after 1, and means that no other
    // thread is still queueing during the drain. The vector needs no lock because the actions run
    // inside StepFrames on this thread.
    other.join();
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(StartUp, ASecondFirstSceneKeepsTheFirstRoot)
{
    MakeRoot();
    const Ref<GlobalData> first = GlobalData::Instance();
    MakeRoot();
    StepFrames(2);
    EXPECT_EQ(GlobalData::Instance(), first);
}

// Lays out a data folder with an old cache, a cache reported as unmerged and a file one folder
// deeper, so that a clean-up has one candidate to delete and two to spare.
class WorldCaches : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        folder = temp.Path() / "data";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "NeoCache" / "creatureData");
        DataFolder::SetPath(folder.string());
        for (const char* name :
             {"NeoCache/old.ss", "NeoCache/unmerged.ss", "NeoCache/creatureData/c.dat"}) {
            // The temporary stream closes at the end of the statement, so the file is complete on
            // disk before the clean-up looks at it.
            std::ofstream(folder / name) << "x";
        }
        GlobalData::SetUnmergedTest(
            [](const std::string& path) { return path.ends_with("unmerged.ss"); });
    }
    void TearDown() override
    {
        // The test function is static state of GlobalData and would otherwise carry over into
        // later tests.
        GlobalData::SetUnmergedTest({});
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }
    /// Moves the calendar so that the files, made just now, are `days` old.
    void AgeFiles(double days)
    {
        using namespace std::chrono;
        // The files carry times from the system clock, so the manual calendar has to start from
        // that clock too. For 3 days it is set 3 * 86400 * 1000 = 259,200,000 ms ahead.
        const int64_t now =
            duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        Clock::SetManual(true, now + static_cast<int64_t>(days * 86400.0 * 1000.0));
    }
    bool Exists(const char* name) { return std::filesystem::exists(folder / name); }
    TempFolder temp{"cleanup"};
    std::filesystem::path folder;
};

TEST_F(WorldCaches, OnlyOldMergedCachesDirectlyInTheFolderGo)
{
    // The limit is three days. Ten seconds on either side of it leave room for the time that
    // passes between writing the files and reading the clock.
    AgeFiles(3.0 - 10.0 / 86400.0);
    GlobalData::CleanUpData();
    EXPECT_TRUE(Exists("NeoCache/old.ss"));

    AgeFiles(3.0 + 10.0 / 86400.0);
    GlobalData::CleanUpData();
    EXPECT_FALSE(Exists("NeoCache/old.ss"));
    EXPECT_TRUE(Exists("NeoCache/unmerged.ss"));
    EXPECT_TRUE(Exists("NeoCache/creatureData/c.dat"));
}

// Without a function to tell unmerged caches apart, a file could still hold changes, so even one
// 30 days old has to stay.
TEST_F(WorldCaches, NothingGoesWhileNobodyCanTellWhatIsMerged)
{
    GlobalData::SetUnmergedTest({});
    AgeFiles(30.0);
    GlobalData::CleanUpData();
    EXPECT_TRUE(Exists("NeoCache/old.ss"));
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

// An offset is packed as x * 16 + y * 256 + z, and a quarter turn takes z to x and x to -z while y
// stays. So (1, 1, 0) gives 256 + 16 = 272, then 256 - 1 = 255, 256 - 16 = 240 and 256 + 1 = 257.
TEST(OffsetHitboxes, TurnWithTheFacing)
{
    EXPECT_EQ(GlobalData::OffsetsForFacings({0, 0, 1}), (std::array<int, 4>{1, 16, -1, -16}));
    EXPECT_EQ(GlobalData::OffsetsForFacings({0, 1, 0}), (std::array<int, 4>{256, 256, 256, 256}));
    EXPECT_EQ(GlobalData::OffsetsForFacings({1, 1, 0}), (std::array<int, 4>{272, 255, 240, 257}));
}

// The first argument is the set and the second the bits looked for. Liquid alone lacks the lava
// bit, so it does not contain the pair, while None asks for no bits and is contained in anything.
TEST(MaterialFlags, AreContainedWhenEveryBitIsSet)
{
    EXPECT_TRUE(GlobalExtension::ContainFlag(static_cast<MaterialType>(CAN_SEE_THROUGH),
                                             MaterialType::Liquid));
    EXPECT_FALSE(GlobalExtension::ContainFlag(MaterialType::Liquid,
                                              static_cast<MaterialType>(LIQUID_AND_LAVA)));
    EXPECT_TRUE(GlobalExtension::ContainFlag(MaterialType::Solid, MaterialType::None));
}

class BakedLookups : public EngineFixture {
protected:
    // The palette is attached in the set-up callback, before the root starts. The reference stays
    // good only while the scene object lives.
    GlobalData& RootWith(std::initializer_list<BlockType> types)
    {
        auto palette = std::make_shared<BlockPallete>();
        for (const BlockType& type : types) {
            palette->Put(type);
        }
        GlobalData* root = nullptr;
        SceneObject::Create("root", {}, [&](SceneObject& o) {
            root = &o.AddComponent<GlobalData>();
            root->blockPallete = palette;
        });
        return *root;
    }
    static BlockType Type(uint16_t id, bool walkThrough, int icon = -1)
    {
        BlockType type;
        type.blockId = id;
        type.canBeWalkThrough = walkThrough;
        type.icon = icon;
        return type;
    }
};

TEST_F(BakedLookups, WalkThroughIdsFollowPaletteOrder)
{
    // The types go in as 0, 3, 9, 5 but come out sorted by id, without 3, which blocks walking.
    GlobalData& root = RootWith({Type(0, true), Type(3, false), Type(9, true), Type(5, true)});
    root.BakeCanBeWalkThroughBlocks();
    EXPECT_EQ(GlobalData::CanBeWalkThroughBlockIds(), (std::vector<uint16_t>{0, 5, 9}));
}

// The outer index of the baked offsets is the facing, and the inner one matches the position in
// the id list. The door at (0, 0, 1) turns through 1, 16, -1, -16, and the tower keeps 256 because
// a turn does not change height. The button reaches only its own cell and is left out.
TEST_F(BakedLookups, BlocksWhoseBehaviourReachesAnotherCellListItTurnedByEachFacing)
{
    struct Reaching : BlockFunction {
        explicit Reaching(glm::ivec3 offset) : offset(offset) {}
        glm::ivec3 OffsetHitbox() const override { return offset; }
        glm::ivec3 offset;
    };
    BlockType door = Type(4, false);
    door.blockFunction = std::make_shared<Reaching>(glm::ivec3(0, 0, 1));
    BlockType button = Type(6, false);
    button.blockFunction = std::make_shared<Reaching>(glm::ivec3(0));
    BlockType tower = Type(8, false);
    tower.blockFunction = std::make_shared<Reaching>(glm::ivec3(0, 1, 0));
    GlobalData& root = RootWith({Type(0, true), door, button, tower, Type(9, false)});
    root.BakeOffsetBlocks();
    EXPECT_EQ(GlobalData::HaveOffsetHitboxBlocks(), (std::vector<int>{4, 8}));
    EXPECT_EQ(GlobalData::BakedOffsets()[0], (std::vector<int>{1, 256}));
    EXPECT_EQ(GlobalData::BakedOffsets()[1], (std::vector<int>{16, 256}));
    EXPECT_EQ(GlobalData::BakedOffsets()[3], (std::vector<int>{-16, 256}));
    // Baking an empty palette has to clear the earlier result; appending to the static lists would
    // leave ids 4 and 8 behind.
    root.blockPallete = std::make_shared<BlockPallete>();
    root.BakeOffsetBlocks();
    EXPECT_TRUE(GlobalData::HaveOffsetHitboxBlocks().empty());
}

// Id 0 answers -1 although its type has icon 7. Id 1 is a gap in the palette and 5000 lies beyond
// its end; both answer -1 as well.
TEST_F(BakedLookups, IconsOnlyForRealBlocks)
{
    GlobalData& root = RootWith({Type(0, true, 7), Type(2, false, 11)});
    EXPECT_EQ(root.GetIcon(2), 11);
    EXPECT_EQ(root.GetIcon(0), -1);
    EXPECT_EQ(root.GetIcon(1), -1);
    EXPECT_EQ(root.GetIcon(5000), -1);
}

} // namespace
} // namespace palomir

#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/terrain/BiomeEviromentRule.h"

namespace palomir {
namespace {

TEST_F(BakedLookups, BiomesAreFoundByTheirExactName)
{
    GlobalData& root = RootWith({});
    EXPECT_EQ(root.GetBiome("Snow"), nullptr) << "no catalogue yet";
    root.biomeEviromentRules = std::make_shared<const BiomeCatalogue>(BiomeBlocks{});
    ASSERT_NE(root.GetBiome("Snow"), nullptr);
    EXPECT_EQ(root.GetBiome("Snow")->biomeName, "Snow");
    EXPECT_EQ(root.GetBiome("snow"), nullptr);
    EXPECT_EQ(root.GetBiome("Atlantis"), nullptr);
}

} // namespace
} // namespace palomir
