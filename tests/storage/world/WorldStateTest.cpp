/*
 * Drives the static WorldState over a real NeoWorldData in a temporary folder and checks what
 * reaches the device. Edits go into memory, Commit writes them to the world's .ss file if the
 * world is dirty and belongs to the player, and a fresh Open reads them back. The tests rely on
 * block edits needing a MarkAsDirty call before a commit, and on CompleteCommit before the file is
 * read after a commit that did not wait. Further tests cover push rights and the spawn point, and
 * a random run combines edits, failed commits and kills.
 */
#include "storage/world/WorldState.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Files.h"
#include "storage/world/NeoWorldData.h"
#include "storage/worlds/WorldModel.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace palomir {

namespace {

constexpr int CELLS = 128 * 256;
constexpr int WORLD_ID = 42;

/// A world of one owner whose change caches live in a test's own folder.
class WorldStateTest : public ::testing::Test {
protected:
    // Lets go of the storage before the folder it writes to is removed, and leaves no current
    // world for the next test.
    void TearDown() override { WorldState::SetCurrent({}, nullptr); }

    /// Opens the world as a fresh start of the game would, from what is on the device.
    void Open(bool isMine = true)
    {
        // The new storage is built from the same id and folder each time, so its only link to an
        // earlier Open is the file on the device.
        WorldState::SetCurrent(
            {WORLD_ID, isMine, 10, {}},
            std::make_shared<NeoWorldData>(WORLD_ID, 1, "Land", CELLS, folder.String() + "/"));
    }

    /// The chunk's cells as the world would build them over generated terrain of word 1.
    static std::vector<CellWord> Build(ChunkCoord coord)
    {
        // Terrain word 1 differs from 0 and from the edited words the restart test looks for, so
        // an untouched cell is easy to tell.
        std::vector<CellWord> map(CELLS, 1);
        bool done = false;
        WorldState::FillChangedData(coord, map, [&] { done = true; });
        EXPECT_TRUE(done);
        return map;
    }

    TempFolder folder;
};

} // namespace

TEST_F(WorldStateTest, CommittedEditsAreBackAfterARestart)
{
    Open();
    WorldState::OnBlockDataChanged({300, 300}, 10, 7);
    // Word 0 empties the cell. In a snapshot 0 means that the cell has no edit, so the emptying is
    // kept as 0x8000 and is found as such after the restart below.
    WorldState::OnBlockDataChanged({300, 300}, 11, 0);
    const std::vector<int> indexes{20, 21};
    const std::vector<CellWord> words{3, 4};
    WorldState::OnBlockDataChanged({-1, 2}, indexes, words);
    // Two single edits and a batch of two: each cell counts, not each call.
    EXPECT_EQ(WorldState::ModifiedCount(), 4);
    WorldState::MarkAsDirty();
    WorldState::Commit(true);
    EXPECT_FALSE(WorldState::IsDirty());

    Open();
    EXPECT_TRUE(WorldState::IsReady());
    // Edits read back from the device are not counted as modifications of the new session.
    EXPECT_EQ(WorldState::ModifiedCount(), 0);
    const auto chunk = Build({300, 300});
    EXPECT_EQ(chunk[10], 7);
    EXPECT_EQ(chunk[11], 0x8000);
    // The neighbour of two edited cells still shows the terrain.
    EXPECT_EQ(chunk[12], 1);
    const auto other = Build({-1, 2});
    EXPECT_EQ(other[20], 3);
    EXPECT_EQ(other[21], 4);
}

TEST_F(WorldStateTest, OnlyTheOwnersDirtyWorldIsCommitted)
{
    int raised = 0;
    // Counts how often a commit gets as far as its event; a refused commit must stop before
    // raising it.
    const auto subscription = WorldState::OnReadyToCommit().Subscribe([&] { ++raised; });

    // A visitor's world is dirty here, so ownership alone is what stops the commit.
    Open(false);
    WorldState::OnBlockDataChanged({0, 0}, 1, 5);
    WorldState::MarkAsDirty();
    WorldState::Commit(true);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(Files::Exists(folder.String() + "/42.ss"));

    Open();
    WorldState::OnBlockDataChanged({0, 0}, 1, 5);
    WorldState::Commit(true); // never marked dirty
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(Files::Exists(folder.String() + "/42.ss"));

    // The handler captures a local counter by reference, so it must not outlive this test.
    WorldState::OnReadyToCommit().Unsubscribe(subscription);
}

TEST_F(WorldStateTest, EditsMadeDuringTheCommitEventBelongToItAndLaterOnesWaitForTheNext)
{
    Open();
    // The handler edits cell 2 while the commit is being prepared. The event is raised before the
    // edits are copied for writing, so this cell belongs to the same commit as cell 1.
    const auto subscription = WorldState::OnReadyToCommit().Subscribe(
        [] { WorldState::OnBlockDataChanged({0, 0}, 2, 6); });
    WorldState::OnBlockDataChanged({0, 0}, 1, 5);
    WorldState::MarkAsDirty();
    WorldState::Commit(false);
    // Removed now, or the second commit below would make the edit again.
    WorldState::OnReadyToCommit().Unsubscribe(subscription);
    // Made while the job may still be writing: not part of its copy.
    WorldState::OnBlockDataChanged({0, 0}, 3, 7);
    // Joins the writing job, so that the file is complete when it is read.
    WorldState::CompleteCommit();

    auto onDisk = NeoSnapshot::LoadLocal(folder.String() + "/42.ss", CELLS);
    ASSERT_NE(onDisk.GetChunk(ChunkCoord(0, 0).LongIndex()), nullptr);
    const auto& words = onDisk.GetChunk(ChunkCoord(0, 0).LongIndex())->words;
    EXPECT_EQ(words[1], 5);
    EXPECT_EQ(words[2], 6);
    // Zero in a snapshot means no edit: cell 3 was changed after the copy was taken.
    EXPECT_EQ(words[3], 0);

    // The edit of cell 3 does not make the world dirty by itself, so without this call the next
    // commit would skip it.
    WorldState::MarkAsDirty();
    WorldState::Commit(false);
    WorldState::Commit(true); // not dirty: joins nothing new, writes nothing
    WorldState::CompleteCommit();
    onDisk = NeoSnapshot::LoadLocal(folder.String() + "/42.ss", CELLS);
    EXPECT_EQ(onDisk.GetChunk(ChunkCoord(0, 0).LongIndex())->words[3], 7);
}

TEST_F(WorldStateTest, ASignsTextWrittenAfterTheLastCommitIsCommittedAndBackAfterARestart)
{
    Open();
    WorldState::OnBlockDataChanged({300, 300}, 40, 9); // the sign's board
    WorldState::MarkAsDirty();
    WorldState::Commit(true);
    // Typing the text changes no cell; the next commit (a minute's, or the quit's) writes it.
    const std::string text = "Welcome!";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    WorldState::OnMetaDataChanged({300, 300}, 40, bytes);
    // Unlike a block edit, a metadata change marks the world dirty itself; no MarkAsDirty call is
    // made here.
    EXPECT_TRUE(WorldState::IsDirty());
    WorldState::Commit(true);

    Open();
    std::shared_ptr<std::vector<CellMeta>> list;
    // The list is checked right after this call, so the storage has to answer before it returns.
    WorldState::WorldData()->GetMetaData({300, 300}, [&](const auto& l) { list = l; });
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].index, 40);
    EXPECT_EQ((*list)[0].data, bytes);
}

TEST_F(WorldStateTest, ACommitTheDiskRefusesIsWrittenByTheNextOne)
{
    const std::string path = folder.String() + "/42.ss";
    auto onDisk = [&] {
        const auto file = NeoSnapshot::LoadLocal(path, CELLS);
        const auto* chunk = file.GetChunk(ChunkCoord(300, 300).LongIndex());
        return chunk != nullptr && chunk->words[10] == 7;
    };
    // Fails the first file operation of a commit, then the second, and so on, until a round
    // finishes with fewer operations than n. If a commit takes four, round 5 meets no failure and
    // ends the loop.
    for (int n = 1;; ++n) {
        // Each round starts without the file, so a copy from the round before can't pass for this
        // one's.
        Files::Delete(path);
        Open();
        WorldState::OnBlockDataChanged({300, 300}, 10, 7);
        WorldState::MarkAsDirty();
        Files::FailAtOperation(n);
        WorldState::Commit(true);
        // Whether the failure was reached is read before it is switched off for the retry.
        const bool failed = Files::OperationCount() >= n;
        Files::FailAtOperation(0);
        // Some failures may still leave the new file in place. Only when the edit is missing must
        // the world stay dirty, because otherwise the retry would write nothing.
        if (!onDisk()) {
            EXPECT_TRUE(WorldState::IsDirty()) << "operation " << n;
            WorldState::Commit(true);
        }
        EXPECT_TRUE(onDisk()) << "operation " << n;
        if (!failed) {
            break;
        }
    }
}

TEST_F(WorldStateTest, EditsAreSentByTheOwnerAndByAnyVisitorOfAWorldOpenToAll)
{
    struct Case {
        bool isMine;
        WorldPermissionSetting setting;
        bool canPush;
    };
    const Case cases[] = {
        {true, WorldPermissionSetting::ViewOnly, true},
        {false, WorldPermissionSetting::ViewOnly, false},
        // No co-builder key is valid yet.
        {false, WorldPermissionSetting::ModifyByKey, false},
        {false, WorldPermissionSetting::All, true},
    };
    for (const Case& c : cases) {
        auto record = std::make_shared<WorldModel>();
        record->Id = WORLD_ID;
        record->OwnerId =
            c.isMine ? PlayerGlobalInfo::PlayerId() : PlayerGlobalInfo::PlayerId() + 1;
        record->WorldSetting = c.setting;
        // Passing only the record makes WorldState work out ownership from OwnerId and the rights
        // from WorldSetting.
        WorldState::SetCurrent(record);
        EXPECT_EQ(WorldState::CanPush(), c.canPush) << static_cast<int>(c.setting);
    }
}

TEST_F(WorldStateTest, SpawnPointFallsBackToTheRecordThenTheWorldsMiddle)
{
    struct Case {
        glm::vec3 record;
        glm::vec3 expected;
    };
    // Coordinates are rounded down to whole cells, so -3.5 becomes -4 and not -3. The check for an
    // unset point comes after rounding: 0.2, 0.9 and 0.5 become 0, 0, 0 and give the default, as a
    // plain zero does.
    const Case cases[] = {
        {{0, 0, 0}, {4800, 25, 4800}},
        {{10.7f, 30.2f, -3.5f}, {10, 30, -4}},
        {{0.2f, 0.9f, 0.5f}, {4800, 25, 4800}},
    };
    for (const auto& c : cases) {
        // Without a storage there is no world rule, so its spawn cell can't take precedence.
        WorldState::SetCurrent({WORLD_ID, true, 10, c.record}, nullptr);
        EXPECT_EQ(WorldState::SpawnPoint(), c.expected);
    }
}

TEST_F(WorldStateTest, RandomEditsCommitsFailuresAndKillsEndWithTheCommittedEdits)
{
    // A fixed seed gives the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(20261228);
    // Two neighbours and a chunk with a negative coordinate, so that mixed-up keys would show.
    const ChunkCoord chunks[] = {{300, 300}, {301, 300}, {-5, 7}};
    using Cells = std::map<std::pair<int, int>, CellWord>;
    Cells recorded;  // every edit the running game holds
    Cells committed; // what the device holds

    // Collects the nonzero words of the file, keyed by position in the chunk list and cell index,
    // so the result compares directly with the two maps above.
    auto onDisk = [&] {
        Cells cells;
        const auto snapshot = NeoSnapshot::LoadLocal(folder.String() + "/42.ss", CELLS);
        for (int c = 0; c < 3; ++c) {
            if (const auto* chunk = snapshot.GetChunk(chunks[c].LongIndex())) {
                for (int i = 0; i < CELLS; ++i) {
                    if (chunk->words[static_cast<size_t>(i)] != 0) {
                        cells[{c, i}] = chunk->words[static_cast<size_t>(i)];
                    }
                }
            }
        }
        return cells;
    };

    Open();
    for (int step = 0; step < 400; ++step) {
        // Of the 20 values, 0 to 13 edit a cell, 14 to 17 commit with a possible failure, 18 kills
        // the game, and 19 commits and reopens.
        const int action = static_cast<int>(random() % 20);
        if (action < 14) {
            const int c = static_cast<int>(random() % 3);
            const int index = static_cast<int>(random() % 600);
            const auto word = static_cast<CellWord>(random() % 4);
            WorldState::OnBlockDataChanged(chunks[c], index, word);
            WorldState::MarkAsDirty();
            // Recorded in stored form, so an emptied cell compares equal to the 0x8000 in the
            // file.
            recorded[{c, index}] = word == 0 ? 0x8000 : word;
        } else if (action < 18) {
            const bool fail = random() % 2 == 0;
            if (fail) {
                Files::FailAtOperation(1 + static_cast<int>(random() % 8));
            }
            WorldState::Commit(random() % 2 == 0);
            // The job must end while the failure is still armed and before the file is read;
            // otherwise the result would depend on timing.
            WorldState::CompleteCommit();
            Files::FailAtOperation(0);
            const auto cells = onDisk();
            // A commit writes the whole new cache or leaves the old one.
            ASSERT_TRUE(cells == recorded || cells == committed) << "step " << step;
            committed = cells;
            if (cells != recorded) {
                WorldState::MarkAsDirty(); // the game commits again a minute later
            }
        } else if (action == 18) {
            // Killed: whatever was not committed is gone; the next start reads the device.
            recorded = committed;
            // Drops the running world without a commit, as a kill would; the uncommitted edits
            // must not reach the file.
            WorldState::ResetForTests();
            Open();
        } else {
            WorldState::Commit(true);
            recorded = committed = onDisk();
            Open();
        }
    }

    Open();
    for (int c = 0; c < 3; ++c) {
        const auto map = Build(chunks[c]);
        // Edits use indexes below 600, so the cells beyond hold nothing to compare.
        for (int i = 0; i < 600; ++i) {
            const auto found = committed.find({c, i});
            // The comparison is with the committed edits, not the recorded ones. A cell without
            // one shows the terrain word 1, and an emptied cell shows 0x8000.
            const CellWord expected = found == committed.end() ? 1 : found->second;
            ASSERT_EQ(map[static_cast<size_t>(i)], expected) << "chunk " << c << " cell " << i;
        }
    }
}

} // namespace palomir
