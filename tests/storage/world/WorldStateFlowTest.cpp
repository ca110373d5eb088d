// The facade's push and world switching, over a storage that records what it is asked.
#include "storage/world/WorldState.h"

#include "online/maintenance/ServerStateChecker.h"
#include "online/player/PlayerGlobalInfo.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/worlds/WorldModel.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace palomir {
namespace {

// Cells in one chunk, 32768, so a cell index runs from 0 to 32767.
constexpr int CELLS = 128 * 256;

/// A storage that keeps the push callbacks it is given, to answer them when the test says.
class RecordingStorage : public WorldDataHandler {
public:
    RecordingStorage() : WorldDataHandler(7, 1, "Land") {}

    // Nothing is answered here, so a push stays open until the test calls the stored callback, as
    // often and with whatever result it likes.
    void Push(std::function<void(bool)> onDone) override { pushes.push_back(std::move(onDone)); }
    // Leaves the cells as they are and answers before returning, so no caller waits on this
    // storage.
    void FillChangedData(ChunkCoord, std::span<CellWord>, std::function<void()> onDone) override
    {
        onDone();
    }
    void OnBlockDataChanged(ChunkCoord, int, CellWord) override {}
    void OnBlockDataChanged(ChunkCoord, std::span<const int>, std::span<const CellWord>) override {}
    void OnMetaDataChanged(ChunkCoord, uint16_t, std::span<const uint8_t>) override {}
    bool IsHaveDataInManifest(ChunkCoord) const override { return false; }

    std::vector<std::function<void(bool)>> pushes;
};

// The serialize version selects the push path: with 2 the storage's own Push is asked, with 0 it
// is not. A visitor's record gets an owner id one above the player's, which can't equal it.
std::shared_ptr<WorldModel> Record(int id, int serializeVersion, bool mine,
                                   std::shared_ptr<WorldDataHandler> storage)
{
    auto record = std::make_shared<WorldModel>();
    record->Id = id;
    record->serializeVersion = serializeVersion;
    record->OwnerId = mine ? PlayerGlobalInfo::PlayerId() : PlayerGlobalInfo::PlayerId() + 1;
    record->WorldData = std::move(storage);
    record->SessionSnapshot = std::make_shared<WorldSnapshot>();
    return record;
}

class WorldStateFlow : public ::testing::Test {
protected:
    // WorldState and the maintenance flag are static, so a world or flag left behind would leak
    // into the next test.
    void TearDown() override
    {
        WorldState::ResetForTests();
        ServerStateChecker::ResetMaintainState();
    }

    TempFolder folder;
};

TEST_F(WorldStateFlow, ARegionPushReportsOnceWhateverTheStorageAnswers)
{
    auto storage = std::make_shared<RecordingStorage>();
    WorldState::SetCurrent(Record(7, 2, true, storage));
    int pushed = 0;
    WorldState::Push([&] { ++pushed; });
    ASSERT_EQ(storage->pushes.size(), 1u);
    EXPECT_EQ(pushed, 0) << "not before the storage answers";
    // The storage answers twice, first with a failure. The failure must already release the
    // caller, and the second answer must not count again.
    storage->pushes[0](false);
    storage->pushes[0](true);
    EXPECT_EQ(pushed, 1);
}

TEST_F(WorldStateFlow, AWholeFilePushNeedsEditsAnOwnerAndTheServer)
{
    struct Case {
        const char* what;
        int edits;
        bool mine;
        bool maintaining;
        bool reportsAtOnce;
    };
    const Case cases[] = {
        {"fewer than two edits: nothing worth sending", 1, true, false, true},
        // Nothing is sent, but the leave flow waits for exactly one answer.
        {"a visitor's world is never pushed from here", 5, false, false, true},
        {"nothing goes out under maintenance", 5, true, true, true},
    };
    for (const Case& c : cases) {
        auto storage = std::make_shared<RecordingStorage>();
        WorldState::SetCurrent(Record(7, 0, c.mine, storage));
        // Each pass edits a different cell, so the number of edits is the number of changed cells.
        for (int i = 0; i < c.edits; ++i) {
            WorldState::OnBlockDataChanged({1, 1}, i, 5);
        }
        if (c.maintaining) {
            ServerStateChecker::SetServerMaintaining(true);
        }
        int pushed = 0;
        WorldState::Push([&] { ++pushed; });
        EXPECT_EQ(pushed, c.reportsAtOnce ? 1 : 0) << c.what;
        // Whole-file worlds don't go through the storage's Push, whichever reason stopped the
        // sending.
        EXPECT_TRUE(storage->pushes.empty()) << c.what;
        ServerStateChecker::ResetMaintainState();
    }
}

TEST_F(WorldStateFlow, MakingAnotherWorldCurrentWritesTheEditsOfTheOneBefore)
{
    const std::string cache = folder.String() + "/";
    // A real NeoWorldData is needed here, because the edit has to end up in a file that another
    // instance can read.
    WorldState::SetCurrent(
        Record(3, 10, true, std::make_shared<NeoWorldData>(3, 1, "Land", CELLS, cache)));
    WorldState::OnBlockDataChanged({300, 300}, 12, 9);
    WorldState::MarkAsDirty();

    // No Commit is called before this. The switch itself has to write the dirty world, or the edit
    // would be lost with its storage.
    WorldState::SetCurrent(Record(4, 10, true, std::make_shared<RecordingStorage>()));
    EXPECT_FALSE(WorldState::IsDirty()) << "the new world starts clean";
    EXPECT_EQ(WorldState::ModifiedCount(), 0);

    // A second storage over the same folder sees only what was written to the device, not the
    // first one's memory.
    const NeoWorldData reopened(3, 1, "Land", CELLS, cache);
    const auto* chunk = reopened.Pending().GetChunk(ChunkCoord(300, 300).LongIndex());
    ASSERT_NE(chunk, nullptr) << "the first world's edit reached its device copy";
    EXPECT_EQ(chunk->words[12], 9);
}

TEST_F(WorldStateFlow, PlacedBlueprintsAreKeptByTheOpenWorldsStorage)
{
    auto storage = std::make_shared<RecordingStorage>();
    WorldState::SetCurrent(Record(7, 2, true, storage));
    WorldState::AddNewBlueprint({"house", 1, {4, 5, 6}, {}}, {1, 2, 3});
    WorldState::AddNewBlueprint({"tower", 0, {7, 8, 9}, {}}, {});
    // Removal goes by position, so the tower moves from 1 to 0 and the last call below removes it
    // with index 0.
    WorldState::RemoveBlueprint(0);
    WorldState::RemoveBlueprint(5); // outside the list: nothing
    ASSERT_EQ(storage->blueprintProgressInfos.size(), 1u);
    EXPECT_EQ(storage->blueprintProgressInfos[0].blueprintID, "tower");
    WorldState::RemoveBlueprint(0);
    EXPECT_TRUE(storage->blueprintProgressInfos.empty());
}

} // namespace
} // namespace palomir
