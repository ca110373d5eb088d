/*
 * Covers how checkpoint progress is stored per world, both in the progress files and in a block's
 * metadata. Worlds share a file by the remainder of their id divided by 4, so each record carries
 * its world id and a save must leave the other records alone. Checkpoint keeps its state in static
 * members with a cache, which the fixture clears through a hook. The final test swaps the world
 * storage for a recorder to see which bytes the number popup causes to be written.
 */
#include "blocklogic/checkpoint/Checkpoint.h"

#include <gtest/gtest.h>

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Files.h"
#include "platform/Ui.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/world/WorldState.h"
#include "tests/blocklogic/support/VisitedWorldsFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/popups/NumberSetPopup.h"
#include "ui/theme/Popup.h"

namespace palomir {
namespace {

class Checkpoints : public VisitedWorldsFixture {
protected:
    // Without this the static cache could answer for the file, and a record still on disk after a
    // reset would go unnoticed.
    void Forget() override { Checkpoint::ResetCacheData(); }
    // Decodes the file directly, past Checkpoint's cache. A missing or damaged file marks the test
    // as failed and yields an empty list, because ASSERT cannot be used in a function that returns
    // a value.
    std::vector<Checkpoint::Record> FileRecords(const std::string& name)
    {
        const auto blob = Files::Read(folder.String() + "/Progress/" + name);
        EXPECT_TRUE(blob.has_value()) << name;
        const auto payload = ByteEncoder::Decompress(blob.value_or(std::vector<uint8_t>{}));
        EXPECT_TRUE(payload.has_value());
        return Checkpoint::ReadRecords(payload.value_or(std::vector<uint8_t>{}))
            .value_or(std::vector<Checkpoint::Record>{});
    }
};

TEST_F(Checkpoints, AFreshWorldHasNone)
{
    EXPECT_EQ(Checkpoint::CheckpointData(), CheckpointProgress{});
}

TEST_F(Checkpoints, RecordsAreTwentyFourBytesLittleEndian)
{
    // The world id takes bytes 0 to 3, progress byte 4, and x, y and z four bytes each from byte
    // 5. 4800 is 0x12C0 and is stored as C0 12 00 00. That makes 17 bytes, and seven zeros fill
    // the record up to 24.
    const Checkpoint::Record record{-3, {200, {4800, 61, -2}}};
    const auto bytes = Checkpoint::WriteRecords(std::span(&record, 1));
    const std::vector<uint8_t> expected = {0xFD, 0xFF, 0xFF, 0xFF, 200, 0xC0, 0x12, 0,
                                           0,    61,   0,    0,    0,   0xFE, 0xFF, 0xFF,
                                           0xFF, 0,    0,    0,    0,   0,    0,    0};
    EXPECT_EQ(bytes, expected);
    // One byte short of a record makes the whole read fail rather than return a partial list.
    EXPECT_FALSE(Checkpoint::ReadRecords(std::span(bytes).first(23)).has_value());
}

TEST_F(Checkpoints, WorldsSharingAFileKeepTheirOwnRecords)
{
    int updates = 0;
    const Subscription counting = Checkpoint::OnCheckpointUpdated().Subscribe([&] { ++updates; });
    Checkpoint::SetCheckpointData({5, {4800, 60, 4801}});
    Enter(11); // 11 mod 4 is 3, as for 7
    EXPECT_EQ(Checkpoint::CheckpointDataFileName(), "checkpoint_3.dat");
    EXPECT_EQ(Checkpoint::CheckpointData(), CheckpointProgress{});
    Checkpoint::SetCheckpointData({9, {10, 20, 30}});
    EXPECT_EQ(FileRecords("checkpoint_3.dat").size(), 2u);

    Checkpoint::ResetCheckpoint();
    EXPECT_EQ(Checkpoint::CheckpointData(), CheckpointProgress{});
    Enter(11);
    EXPECT_EQ(Checkpoint::CheckpointData(), CheckpointProgress{}) << "gone from the file too";
    Enter(7);
    EXPECT_EQ(Checkpoint::CheckpointData(), (CheckpointProgress{5, {4800, 60, 4801}}));
    // Two saves and one reset make three. Entering a world or reading its data does not notify.
    EXPECT_EQ(updates, 3);
    // The handler refers to a local counter while the event is static, so it must be removed
    // before the test returns.
    Checkpoint::OnCheckpointUpdated().Unsubscribe(counting);
}

// The remainder in C++ takes the sign of the dividend: -6 % 4 is -2, not 2. Changing this to a
// positive remainder would make existing files of such worlds unreachable.
TEST_F(Checkpoints, ANegativeWorldIdKeepsItsSignInTheFileName)
{
    Enter(-6);
    EXPECT_EQ(Checkpoint::CheckpointDataFileName(), "checkpoint_-2.dat");
}

TEST_F(Checkpoints, ADamagedFileReadsAsNoneAndIsReplacedOnTheNextSave)
{
    Files::CreateFolder(folder.String() + "/Progress");
    Files::Write(folder.String() + "/Progress/checkpoint_3.dat", std::vector<uint8_t>(40, 7));
    EXPECT_EQ(Checkpoint::CheckpointData(), CheckpointProgress{});
    Checkpoint::SetCheckpointData({2, {1, 2, 3}});
    // The damaged content is dropped as a whole, so the file then holds just the record of world
    // 7, the current one.
    const auto records = FileRecords("checkpoint_3.dat");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].worldId, 7);
}

TEST_F(Checkpoints, ProgressIsKeptBetweenOneAnd255)
{
    const std::pair<int, int> cases[] = {{-4, 1}, {0, 1}, {1, 1}, {77, 77}, {255, 255}, {300, 255}};
    for (const auto& [typed, kept] : cases) {
        EXPECT_EQ(Checkpoint::ValidateValue(typed), kept) << typed;
    }
}

/// World storage that keeps only the metadata written, cell by cell.
class MetaRecorder : public WorldDataHandler {
public:
    MetaRecorder() : WorldDataHandler(7, 1234, "Land") {}
    void Push(std::function<void(bool)> onDone) override { onDone(true); }
    void FillChangedData(ChunkCoord, std::span<CellWord>, std::function<void()> onDone) override
    {
        onDone();
    }
    void OnBlockDataChanged(ChunkCoord, int, CellWord) override {}
    void OnBlockDataChanged(ChunkCoord, std::span<const int>, std::span<const CellWord>) override {}
    // The span only refers to the caller's bytes, so they are copied for the checks that come
    // later.
    void OnMetaDataChanged(ChunkCoord, uint16_t index, std::span<const uint8_t> data) override
    {
        written.emplace_back(index, std::vector<uint8_t>(data.begin(), data.end()));
    }
    bool IsHaveDataInManifest(ChunkCoord) const override { return true; }

    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> written;
};

TEST_F(Checkpoints, TheEditorClosedWithoutAChoiceStoresNothing)
{
    // The test keeps its own share of the storage so that it can read what was written after
    // handing it to WorldState.
    const auto storage = std::make_shared<MetaRecorder>();
    WorldState::SetCurrent({7, true, 10, {}}, storage);
    const Ref<NumberSetPopup> popup = NumberSetPopup::Create();
    StepFrames(1);
    Checkpoint checkpoint;
    const glm::ivec3 cell{4801, 60, 4803};
    ASSERT_TRUE(checkpoint.Interact(nullptr, cell, SignalType::ManualInteract, nullptr));
    ASSERT_TRUE(popup->popup->IsShown());
    popup->Close();
    EXPECT_TRUE(storage->written.empty()) << "closing keeps what the cell holds";

    checkpoint.Interact(nullptr, cell, SignalType::ManualInteract, nullptr);
    // 300 is above the upper limit, so confirming stores 255, and the cell's metadata is that
    // single byte.
    popup->inputField->SetText("300");
    popup->OnConfirm();
    ASSERT_EQ(storage->written.size(), 1u);
    EXPECT_EQ(storage->written[0].second, std::vector<uint8_t>{255});
}

} // namespace
} // namespace palomir
