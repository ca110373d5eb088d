/*
 * Checks the costume's byte form, the refill times of the shared inventory, and the synchroniser
 * that carries both models between memory, the device and the server. The synchroniser tests
 * follow one order: HandleData settles the first pull, Equip changes the costume, passing time
 * commits it to the device and then pushes it. The models are static, so fixtures reset them
 * around each test, and Restart resets them midway to play a new run.
 */
#include "online/sync/CostumeData.h"
#include "online/sync/DataSynchronizer.h"
#include "online/sync/SharedInventoryModel.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/settings/DataFolder.h"
#include "metagame/costume/CostumeType.h"
#include "online/net/DataCenter.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/ScriptedServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

using Bytes = std::vector<uint8_t>;

/// A record of the costume's plain form, written out by hand.
Bytes Record(uint8_t slot, std::string_view id)
{
    // A slot byte, then the id's length in four bytes, low byte first, then the id without a
    // terminator: Record(2, "hat") is 2, 3, 0, 0, 0, 'h', 'a', 't'. Only the low length byte is
    // filled, so ids here must stay under 256 characters.
    Bytes out{slot, static_cast<uint8_t>(id.size()), 0, 0, 0};
    out.insert(out.end(), id.begin(), id.end());
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

TEST(CostumeBytes, RecordsMustBeWholeAndOfKnownSlots)
{
    const Bytes hat = Record(2, "hat");
    // Valid means that whole records use up the buffer exactly, so an empty one passes. With its
    // last byte gone, "hat" still claims 3 letters but has 2; four 0xFF bytes read as a signed
    // length are -1.
    const std::vector<std::pair<Bytes, bool>> cases{
        {{}, true},
        {hat, true},
        {Join({hat, Record(4, "tee")}), true},
        {Record(3, "odd"), false},                  // 3 is no slot
        {Join({hat, Bytes{0}}), false},             // a stray byte after the last record
        {Bytes(hat.begin(), hat.end() - 1), false}, // the id runs past the end
        {Bytes{2, 0xFF, 0xFF, 0xFF, 0xFF}, false},  // a negative length
    };
    for (const auto& [bytes, valid] : cases) {
        EXPECT_EQ(CostumeData::IsValid(bytes), valid) << bytes.size();
    }
}

class Costume : public ::testing::Test {
protected:
    void SetUp() override { CostumeData::ResetForTests(); }
    void TearDown() override { CostumeData::ResetForTests(); }
};

TEST_F(Costume, EquippingANewSlotAppendsItAfterTheDefaults)
{
    CostumeData::Equip(CostumeType::Hand, "sword");
    CostumeData::Equip(CostumeType::Head, "crown");
    // The head slot is already among the defaults, so "crown" takes its place there, while "sword"
    // opens a new slot at the end although it was equipped first.
    const Bytes expected = Join({Record(4, "dShirt"), Record(8, "dPant"), Record(1, "dEyes"),
                                 Record(2, "crown"), Record(32, "sword")});
    EXPECT_EQ(CostumeData::Serialize(CostumeData::CostumeSetIds()), expected);
}

TEST_F(Costume, LoadingMergesAndAnEmptyCopyChangesNothing)
{
    const Bytes empty;
    CostumeData::LoadSet(&empty);
    EXPECT_EQ(CostumeData::CostumeSetIds(), CostumeData::DefaultSet());
    // One slot that is new and one that is already worn: "boots" is appended as the fifth entry,
    // while "stripes" replaces the shirt at index 0 and leaves the order alone.
    const Bytes shoes = Join({Record(16, "boots"), Record(4, "stripes")});
    CostumeData::LoadSet(&shoes);
    const auto& set = CostumeData::CostumeSetIds();
    ASSERT_EQ(set.size(), 5u);
    EXPECT_EQ(set[0].second, "stripes");
    EXPECT_EQ(set[4], std::make_pair(CostumeType::Shoes, std::string("boots")));
}

TEST_F(Costume, AnotherPlayersCopyKeepsRepeatedSlots)
{
    const Bytes plain = Join({Record(4, "a"), Record(4, "b")});
    const auto key = PlayerGlobalInfo::IdBytesOf(7); // 49, little-endian
    ASSERT_EQ(key, (std::array<uint8_t, 4>{49, 0, 0, 0}));
    // XOR with the same key undoes itself, so encoding the plain bytes with the key of player 7
    // gives what that player's copy would hold.
    const auto set = CostumeData::GetCostumeDataFromOtherPlayer(ByteEncoder::XOR(plain, key), 7);
    // Nothing is merged for another player: both records of slot 4 are kept in order, where the
    // player's own set would replace the first with the second.
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[1].second, "b");
    EXPECT_TRUE(CostumeData::GetCostumeDataFromOtherPlayer({}, 7).empty());
}

TEST(AutoRefill, DueAtTheFirstCheckAfterARefillHourOrOnANewDay)
{
    constexpr int64_t DAY = 86400;
    constexpr int64_t HOUR = 3600;
    constexpr int64_t MINUTE = 60;
    // Whole-number division drops the time of day: 20833 full days, or 1799971200 seconds. The
    // cases are then offsets from that midnight.
    constexpr int64_t MONDAY = 1800000000 / DAY * DAY; // a midnight
    // What counts is whether a refill hour lies between the two times, not how long they are
    // apart: 5:59 to 6:00 is due after a minute, 6:30 to 11:59 is not after more than five hours.
    // 17:00 to 18:01 passes 18:00, and the last case passes midnight.
    const struct {
        int64_t last;
        int64_t now;
        bool due;
    } cases[] = {
        {MONDAY + 5 * HOUR + 59 * MINUTE, MONDAY + 6 * HOUR, true},
        {MONDAY + 6 * HOUR + 30 * MINUTE, MONDAY + 11 * HOUR + 59 * MINUTE, false},
        {MONDAY + 12 * HOUR, MONDAY + 17 * HOUR, false},
        {MONDAY + 17 * HOUR, MONDAY + 18 * HOUR + MINUTE, true},
        {MONDAY - HOUR, MONDAY + 10 * MINUTE, true}, // yesterday 23:00, today 00:10
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SharedInventoryModel::IsRefillDue(c.last, c.now), c.due)
            << c.last << " " << c.now;
    }
}

/// The synchroniser against the game's own server, logged in as this device.
class Sync : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // Set before Init, so that the models' files go to the test's temporary folder.
        DataFolder::SetPath(folder.String());
        CostumeData::ResetForTests();
        SharedInventoryModel::ResetForTests();
        DataSynchronizer::ResetForTests();
        DataSynchronizer::Init(*root);
    }
    void TearDown() override
    {
        // The models are dropped while the root they were started with still exists; the base
        // class ends the engine part afterwards.
        DataSynchronizer::ResetForTests();
        CostumeData::ResetForTests();
        OnlineFixture::TearDown();
    }
    /// The player's record from the server, with the player's id taken from it.
    Json UserInfo()
    {
        Json data;
        bool done = false;
        auto form = std::make_shared<RequestFormData>();
        form->uri = "/users/info";
        form->callback = [&](const RequestFormData::Reply& reply) {
            data = Json::parse(reply.body)["data"];
            done = true;
        };
        DataCenter::CommonRequest(*root, form, 2);
        EXPECT_TRUE(Pump([&] { return done; }));
        // The id is in place before the record reaches HandleData, as a costume copy is encoded
        // with bytes made from a player's id.
        PlayerGlobalInfo::SetPlayerId(data["id"].get<int>());
        return data;
    }
    /// A fresh run on this device: the models are made again and pulled anew.
    void Restart()
    {
        // Only memory is cleared. The device file, Prefs and the server's copy stay, and those are
        // what the new run has to load from.
        DataSynchronizer::ResetForTests();
        CostumeData::ResetForTests();
        DataSynchronizer::Init(*root);
    }
    // The doubled slash does no harm, as the file system reads it as one.
    std::string CostumeFile() const { return DataFolder::Path() + "/" + "/Cache/u.cos"; }
    const CostumeData::CostumeSet& Worn() const { return CostumeData::CostumeSetIds(); }
};

TEST_F(Sync, WithNoCopyAnywhereTheDefaultsAreWorn)
{
    CostumeData::Equip(CostumeType::Head, "leftover");
    // Null means that there is no copy, and the leftover must give way to the defaults; an empty
    // copy, by contrast, is merged and changes nothing.
    CostumeData::LoadSet(nullptr);
    DataSynchronizer::HandleData(nullptr);
    EXPECT_EQ(Worn(), CostumeData::DefaultSet());
    // Model 0 is the costume. Finding no copy still completes the first pull, so the model does
    // not go on waiting for one.
    EXPECT_TRUE(DataSynchronizer::AssignedModels()[0]->IsFirstPulled);
}

TEST_F(Sync, AChangeReachesTheDeviceAndTheServerAndComesBackFromEither)
{
    const Json first = UserInfo();
    DataSynchronizer::HandleData(&first);
    CostumeData::Equip(CostumeType::Head, "crown");
    AdvanceSeconds(2.5); // one commit round
    ASSERT_TRUE(Files::Exists(CostumeFile()));
    // The commit's time is stored next to the file. 1 is what a missing key would read, so a
    // larger value proves that it was written.
    EXPECT_GT(Prefs::GetInt("t_costume", 1), 1);
    AdvanceSeconds(DataSynchronizer::PUSH_INTERVAL);
    ASSERT_TRUE(Pump([] { return !DataSynchronizer::IsPushing(); }));
    EXPECT_FALSE(DataSynchronizer::AssignedModels()[0]->IsDirtyRemote());

    // Without the device file, the server's copy is downloaded.
    Files::Delete(CostumeFile());
    // The time goes with the file; otherwise the device would still claim a commit whose contents
    // are gone.
    Prefs::DeleteKey("t_costume");
    Restart();
    const Json second = UserInfo();
    DataSynchronizer::HandleData(&second);
    // The copy is downloaded, so it arrives some frames later. Index 3 is the head slot, and the
    // size stays 4 because "crown" replaced a default.
    ASSERT_TRUE(Pump([&] { return Worn().size() == 4 && Worn()[3].second == "crown"; }));

    // Without the server's, the device file is read.
    CostumeData::Equip(CostumeType::Head, "tiara");
    AdvanceSeconds(2.5);
    Restart();
    // With no server record there is nothing to download, so the file is read within this call and
    // can be checked at once.
    DataSynchronizer::HandleData(nullptr);
    EXPECT_EQ(Worn()[3].second, "tiara");
}

TEST_F(Sync, ADamagedServerCopyFallsBackToTheDeviceFile)
{
    ScriptedServer files;
    files.SetOther(200, "\x03garbage");
    DataSynchronizer::HandleData(nullptr);
    CostumeData::Equip(CostumeType::Head, "crown");
    AdvanceSeconds(2.5);
    ASSERT_TRUE(Files::Exists(CostumeFile()));
    Restart();
    // The server's time is set equal to the device's, and on a tie the server's copy is the one
    // fetched. That brings the damaged bytes in before the fallback is tried.
    Json pull = {
        {"costume", {{"url", files.Url("/costume")}, {"time", Prefs::GetInt("t_costume", 1)}}}};
    DataSynchronizer::HandleData(&pull);
    // Both conditions are needed: before the download starts, nothing is pending either.
    ASSERT_TRUE(Pump([&] { return !files.Requests().empty() && Http::Pending() == 0; }));
    StepFrames(2);
    EXPECT_EQ(Worn()[3].second, "crown");
}

TEST_F(Sync, APushSendsOnlyWhatTheServerLacksAndKeepsWhatChangedMeanwhile)
{
    ScriptedServer api;
    UseApiBase(api.ApiBase());
    DataSynchronizer::HandleData(nullptr);
    DataSynchronizer::Push();
    ASSERT_TRUE(Pump([] { return Http::Pending() == 0; }));
    EXPECT_TRUE(api.Requests().empty()); // nothing committed, nothing sent

    CostumeData::Equip(CostumeType::Head, "crown");
    // Holds the upload open, so that the second change surely falls between its start and its end.
    Http::SetStalled(true);
    DataSynchronizer::Push();
    CostumeData::Equip(CostumeType::Head, "tiara");
    DataSynchronizer::CommitAll(); // committed again while the upload is out
    Http::SetStalled(false);
    ASSERT_TRUE(Pump([] { return !DataSynchronizer::IsPushing(); }));
    // The upload that finished carried "crown". Clearing the mark on its success would lose
    // "tiara", so a model changed meanwhile must still count as unsent.
    EXPECT_TRUE(DataSynchronizer::AssignedModels()[0]->IsDirtyRemote());
    // The item counts are committed but never uploaded.
    EXPECT_FALSE(DataSynchronizer::AssignedModels()[1]->IsDirtyRemote());
}

TEST_F(Sync, ALateSecondRecordDoesNotPullAgain)
{
    // Settles the first pull, even though there was no record.
    DataSynchronizer::HandleData(nullptr);
    CostumeData::Equip(CostumeType::Head, "crown");
    Json pull = {{"costume", {{"url", "http://127.0.0.1:9/never"}, {"time", 1 << 30}}}};
    DataSynchronizer::HandleData(&pull);
    StepFrames(5);
    // The first pull is already done, so the later record is passed over and the costume changed
    // since then is kept.
    EXPECT_EQ(Worn()[3].second, "crown");
    EXPECT_EQ(Http::Pending(), 0);
}

} // namespace
} // namespace palomir
