/*
 * Takes region worlds through recording, committing to device files, pushing and reopening, also
 * when replies fail, get lost or the process ends. Some tests talk to the fixture's own server,
 * others to a scripted one whose status and body they set. An accepted push moves edits from the
 * pending snapshot to the outdated one, and a refused push leaves them pending. Replies take
 * frames to arrive, so the helpers pump until a callback has run. Pushes are tracked outside the
 * handler, so tear-down and simulated kills have to clear them.
 */
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/math/CommonMath.h"
#include "foundation/settings/DataFolder.h"
#include "online/net/DataCenter.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "storage/legacy/WorldData.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/ScriptedServer.h"
#include "tests/support/Bytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>

namespace palomir {

namespace {

constexpr int CELLS = 128 * 256;

/// A region world of the signed-in player on the game's own server, its device caches in the
/// test's folder.
class RegionPush : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        DataFolder::SetPath(folder.String());
    }
    void TearDown() override
    {
        // Stalling, the current world and the tracked pushes outlive the fixture object, so a test
        // that stopped at an ASSERT would otherwise hand them to the next one.
        Http::SetStalled(false);
        WorldState::SetCurrent({}, nullptr);
        NeoWorldData::ForgetPushesForTests();
        OnlineFixture::TearDown();
    }

    std::string Caches() const { return folder.String() + "/NeoCache/"; }

    /// Creates a region world through the server and answers its id.
    int CreateWorld(int version = 12) { return CreateServerWorld("Harbour", "1234", version); }

    /// The handler as opening the world builds it, after its manifest has been read.
    std::shared_ptr<NeoWorldData> Open(int id)
    {
        auto handler = std::make_shared<NeoWorldData>(id, 1234, "Land", CELLS, Caches());
        bool opened = false;
        // Opening also pushes what an earlier run left pending on the device, so the handler
        // returned here may already have an empty Pending().
        handler->Open([&] { opened = true; });
        EXPECT_TRUE(Pump([&] { return opened; }));
        return handler;
    }

    bool PushNow(NeoWorldData& handler)
    {
        // True also comes back when there was nothing to send. A push that never answers fails the
        // expectation and then counts as refused.
        std::optional<bool> result;
        handler.Push([&](bool accepted) { result = accepted; });
        EXPECT_TRUE(Pump([&] { return result.has_value(); }));
        return result.value_or(false);
    }

    std::vector<CellWord> Build(NeoWorldData& handler, ChunkCoord coord)
    {
        // 1 stands for the generated cell. The region may have to be downloaded first, so this
        // waits for done instead of expecting it at once.
        std::vector<CellWord> map(CELLS, 1);
        bool done = false;
        handler.FillChangedData(coord, map, [&] { done = true; });
        EXPECT_TRUE(Pump([&] { return done; }));
        return map;
    }

    std::vector<CellMeta> Meta(NeoWorldData& handler, ChunkCoord coord)
    {
        // The handler goes on changing the list it hands out, so the caller gets a copy. An empty
        // result means no metadata, or no answer, which has then failed the expectation as well.
        std::shared_ptr<std::vector<CellMeta>> list;
        handler.GetMetaData(coord, [&](const auto& l) { list = l; });
        EXPECT_TRUE(Pump([&] { return list != nullptr; }));
        return list ? *list : std::vector<CellMeta>();
    }
};

} // namespace

TEST_F(RegionPush, PushedEditsAreBackFromTheServerOnceTheDeviceCachesAreGone)
{
    const int id = CreateWorld();
    auto handler = Open(id);
    const ChunkCoord harbour(300, 300);
    const ChunkCoord far(-9, 17); // another region
    handler->OnBlockDataChanged(harbour, 5, 7);
    // Dug: air. (The very last cell of a full chunk does not fit a region file.)
    handler->OnBlockDataChanged(harbour, CELLS - 2, 0);
    // 0x4003 is (1 << 14) | 3: the top two bits of a word have to survive the trip along with the
    // block.
    handler->OnBlockDataChanged(far, 0, 0x4003);
    handler->OnMetaDataChanged(harbour, 5, test::BytesOf("Welcome!"));
    handler->OnMetaDataChanged(far, 0, test::BytesOf("checkpoint"));

    ASSERT_TRUE(PushNow(*handler));
    EXPECT_TRUE(handler->Pending().IsEmpty());
    EXPECT_FALSE(Files::Exists(handler->PendingPath()));
    EXPECT_TRUE(Files::Exists(handler->OutdatedPath()));

    // With the device files gone, the cells and signs found below can only have come from the
    // server.
    std::filesystem::remove_all(Caches());
    auto reopened = Open(id);
    EXPECT_TRUE(reopened->Outdated().IsEmpty());
    EXPECT_TRUE(reopened->IsHaveDataInManifest(harbour));
    EXPECT_TRUE(reopened->IsHaveDataInManifest(far));
    const auto cells = Build(*reopened, harbour);
    EXPECT_EQ(cells[5], 7);
    EXPECT_EQ(cells[CELLS - 2], 0x8000);
    EXPECT_EQ(cells[6], 1);
    EXPECT_EQ(Build(*reopened, far)[0], 0x4003);
    const auto sign = Meta(*reopened, harbour);
    ASSERT_EQ(sign.size(), 1u);
    EXPECT_EQ(sign[0].index, 5);
    EXPECT_EQ(sign[0].data, test::BytesOf("Welcome!"));
    ASSERT_EQ(Meta(*reopened, far).size(), 1u);
    // Chunks 300 and 301 lie in the same region, since both give 37 when divided by 8. Its
    // metadata is there, but holds no record for this chunk.
    EXPECT_TRUE(Meta(*reopened, ChunkCoord(301, 300)).empty());
}

TEST_F(RegionPush, AFailedPushKeepsEveryEditPendingAndTheRuleChanged)
{
    ScriptedServer scripted;
    UseApiBase(scripted.ApiBase());
    // The manifest has to be read successfully before the server goes down, because a rule that
    // was never read is not sent, and the request below must carry it.
    scripted.SetOther(200, R"({"data":{"regions":[]}})");
    auto handler = Open(77);
    ASSERT_TRUE(handler->IsRuleRead());
    handler->OnBlockDataChanged(ChunkCoord(1, 1), 3, 9);
    handler->worldRule.SetTimeMode(2);
    // PrepareCommit answers a function, and the second pair of parentheses runs it. The pending
    // file is up to date after that.
    handler->PrepareCommit()();

    scripted.SetOther(500, R"({"message":"down"})");
    EXPECT_FALSE(PushNow(*handler));
    // A refusal clears nothing: the edit in memory, the rule's dirty flag and the file on the
    // device all stay, so a later push can send them again.
    ASSERT_NE(handler->Pending().GetChunk(ChunkCoord(1, 1).LongIndex()), nullptr);
    EXPECT_TRUE(handler->worldRule.IsDirty());
    const auto onDisk = NeoSnapshot::LoadLocal(handler->PendingPath(), CELLS);
    ASSERT_NE(onDisk.GetChunk(ChunkCoord(1, 1).LongIndex()), nullptr);
    EXPECT_EQ(onDisk.GetChunk(ChunkCoord(1, 1).LongIndex())->words[3], 9);
    const auto sent = scripted.Requests().back();
    EXPECT_EQ(sent.path, "/api/v1/worlds/merge/region/77");
    // The rule travels as a part of its own beside the edits, here because SetTimeMode made it
    // dirty.
    EXPECT_EQ(sent.formNames, (std::vector<std::string>{"file", "world_rule"}));
}

TEST_F(RegionPush, EditsMadeWhileAPushIsOutStayPendingAndOnTheDevice)
{
    auto handler = Open(CreateWorld());
    handler->OnBlockDataChanged(ChunkCoord(2, 2), 1, 5);
    // Holding the reply back opens the gap between sending and acceptance, and the edit of cell 2
    // falls into it. Clearing the whole pending snapshot on acceptance would lose that edit.
    Http::SetStalled(true);
    std::optional<bool> first;
    handler->Push([&](bool accepted) { first = accepted; });
    handler->OnBlockDataChanged(ChunkCoord(2, 2), 2, 6);
    // A second push of the same world waits for the first before it sends anything.
    std::optional<bool> second;
    int secondCalls = 0;
    handler->Push([&](bool accepted) {
        EXPECT_TRUE(first.has_value());
        second = accepted;
        ++secondCalls;
    });
    StepFrames(3);
    EXPECT_EQ(Http::Pending(), 1);
    // The device commit meanwhile holds both the edit in flight and the later one.
    handler->PrepareCommit()();
    const auto both = NeoSnapshot::LoadLocal(handler->PendingPath(), CELLS);
    ASSERT_NE(both.GetChunk(ChunkCoord(2, 2).LongIndex()), nullptr);
    EXPECT_EQ(both.GetChunk(ChunkCoord(2, 2).LongIndex())->words[1], 5);
    EXPECT_EQ(both.GetChunk(ChunkCoord(2, 2).LongIndex())->words[2], 6);

    Http::SetStalled(false);
    ASSERT_TRUE(Pump([&] { return first.has_value() && second.has_value(); }));
    EXPECT_TRUE(*first);
    EXPECT_TRUE(*second);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_TRUE(handler->Pending().IsEmpty());
    // Cell 1 went out with the first push and cell 2 with the second, so acceptance has to add to
    // the outdated snapshot rather than replace it.
    const auto* outdated = handler->Outdated().GetChunk(ChunkCoord(2, 2).LongIndex());
    ASSERT_NE(outdated, nullptr);
    EXPECT_EQ(outdated->words[1], 5);
    EXPECT_EQ(outdated->words[2], 6);
}

TEST_F(RegionPush, TheManifestMergesRepeatedRegionsAndItsRuleIsSentOnlyOnceRead)
{
    ScriptedServer scripted;
    UseApiBase(scripted.ApiBase());
    // Blocks and metadata are compared by time separately. For blocks 7 beats 5 and "b" wins; for
    // metadata 9 beats 3 and "m1" stays. The merged entry therefore mixes the two records.
    scripted.SetOther(200, R"({"data":{"world_rule":"not base64!","creature":{"url":"http://c"},
        "regions":[{"id":4,"region":{"url":"a","time":5},"metadata":{"url":"m1","time":9}},
                   {"id":4,"region":{"url":"b","time":7},"metadata":{"url":"m2","time":3}}]}})");
    auto handler = Open(78);
    ASSERT_EQ(handler->Manifest().size(), 1u);
    const auto& region = handler->Manifest().at(4);
    EXPECT_EQ(region.blockDataUrl, "b");
    EXPECT_EQ(region.blockTimestamp, 7);
    EXPECT_EQ(region.metaDataUrl, "m1");
    EXPECT_EQ(region.metaDataTimestamp, 9);
    EXPECT_EQ(handler->creatureDataUrl, "http://c");
    // An unreadable rule is the default one, read and unchanged: nothing to send.
    EXPECT_TRUE(handler->IsRuleRead());
    EXPECT_FALSE(handler->worldRule.IsDirty());
    const size_t before = scripted.Requests().size();
    // With no edits and a clean rule the push reports success without a request, which the
    // unchanged request count shows.
    EXPECT_TRUE(PushNow(*handler));
    EXPECT_EQ(scripted.Requests().size(), before);

    // A body that is no JSON object is an empty manifest with the default rule.
    scripted.SetOther(200, "<html>busy</html>");
    auto empty = Open(80);
    EXPECT_TRUE(empty->Manifest().empty());
    EXPECT_TRUE(empty->IsRuleRead());
    EXPECT_TRUE(empty->creatureDataUrl.empty());

    // A manifest that was refused leaves the rule unread: a change to it is never sent.
    scripted.SetOther(500, R"({"message":"down"})");
    auto unread = Open(79);
    EXPECT_FALSE(unread->IsRuleRead());
    // The server's rule is unknown here, so sending this change would overwrite settings the
    // handler has never seen.
    unread->worldRule.SetTimeMode(1);
    const size_t later = scripted.Requests().size();
    EXPECT_TRUE(PushNow(*unread));
    EXPECT_EQ(scripted.Requests().size(), later);
}

TEST_F(RegionPush, OpeningClearsTheTwoCellsAboveTheStoredPosition)
{
    ScriptedServer scripted;
    UseApiBase(scripted.ApiBase());
    struct Case {
        glm::vec3 stored;
        ChunkCoord chunk;
        std::vector<int> cleared;
    };
    // A chunk is 16 by 16 cells with 256 cells to a layer, indexed x * 16 + z + 256 * y. Position
    // 100.5 is chunk 6, cell 4, and 200.9 is chunk 12, cell 8, so the column is 4 * 16 + 8 = 72.
    // At height 40.2 layers 41 and 42 are cleared: 72 + 256 * 41 = 10568 and 72 + 256 * 42 =
    // 10824. At height 68 the expected list has layer 69 alone, and at height 0 layer 2 alone.
    const Case cases[] = {
        {{100.5f, 40.2f, 200.9f}, {6, 12}, {10568, 10824}},
        {{100.5f, 68.0f, 200.9f}, {6, 12}, {4 * 16 + 8 + 256 * 69}},
        {{100.5f, 0.0f, 200.9f}, {6, 12}, {4 * 16 + 8 + 256 * 2}},
    };
    // Each case gets its own world id, so no stored position or cache file carries over from the
    // case before.
    int id = 90;
    for (const Case& c : cases) {
        Prefs::SetString("spawnPosition" + std::to_string(id),
                         CommonMath::ToStringBase64(c.stored));
        auto handler = Open(id++);
        const auto* chunk = handler->Outdated().GetChunk(c.chunk.LongIndex());
        ASSERT_NE(chunk, nullptr) << c.stored.y;
        std::vector<int> cleared;
        // A word of 0 is a cell without an edit. Scanning the whole chunk also catches a cell that
        // was cleared by mistake elsewhere.
        for (int i = 0; i < CELLS; ++i) {
            if (chunk->words[static_cast<size_t>(i)] != 0) {
                EXPECT_EQ(chunk->words[static_cast<size_t>(i)], 0x8000);
                cleared.push_back(i);
            }
        }
        EXPECT_EQ(cleared, c.cleared) << c.stored.y;
    }
}

TEST_F(RegionPush, RandomEditsCommitsFailedAndLostRepliesAndKillsEndWithTheCommittedEdits)
{
    // The fixed seed makes each run take the same steps, so a failing step number can be
    // reproduced.
    std::mt19937 random(20261229);
    const int id = CreateWorld();
    // The first two chunks share region (37, 37) and the third lies in region (12, 52), so pushes
    // cover one region with two chunks as well as two regions at once.
    const ChunkCoord chunks[] = {{300, 300}, {301, 300}, {100, 420}};
    using Cells = std::map<std::pair<int, int>, CellWord>;
    Cells recorded; // every edit the running game holds
    Cells durable;  // what survives a kill: on the device or accepted by the server

    auto handler = Open(id);
    auto kill = [&] {
        // The process ends: its requests and timers go with it, answered or not.
        rootObject->Destroy();
        // The owner has to be gone, and a frame passed, before the stalled requests are let go.
        // Released earlier, their callbacks could still run for a process that is meant to be
        // dead.
        StepFrames(1);
        Http::SetStalled(false);
        StepFrames(1);
        // Otherwise the reopened world's push would wait for an earlier one whose answer never
        // comes.
        NeoWorldData::ForgetPushesForTests();
        rootObject = SceneObject::Create("root");
        root = &rootObject->AddComponent<RootOwner>();
        DataCenter::SetPersistentOwner(*root);
        // Edits that were neither committed nor accepted end with the process, so the model
        // forgets them too.
        recorded = durable;
        handler = Open(id);
    };
    for (int step = 0; step < 160; ++step) {
        // Of 20 draws, 11 edit, 2 commit, 2 push, 2 push offline, 2 lose the reply and 1 kills. A
        // lost reply drawn with nothing pending becomes a plain kill.
        const int action = static_cast<int>(random() % 20);
        if (action < 11) {
            const int c = static_cast<int>(random() % 3);
            const int index = static_cast<int>(random() % 400);
            const auto word = static_cast<CellWord>(random() % 4);
            handler->OnBlockDataChanged(chunks[c], index, word);
            // The model keeps the word a rebuilt chunk will show, so digging is noted as 0x8000
            // and not as the 0 that was passed in.
            recorded[{c, index}] = word == 0 ? 0x8000 : word;
        } else if (action < 13) {
            handler->PrepareCommit()();
            durable = recorded;
        } else if (action < 15) {
            ASSERT_TRUE(PushNow(*handler)) << "step " << step;
            durable = recorded;
        } else if (action < 17) {
            // With nothing pending nothing is sent, and that counts as done.
            const bool sends = !handler->Pending().IsEmpty();
            // durable is left alone here: a refused push does not count as saving edits that no
            // commit has written.
            Http::SetOffline(true);
            EXPECT_EQ(PushNow(*handler), !sends) << "step " << step;
            Http::SetOffline(false);
        } else if (action < 19 && !handler->Pending().IsEmpty()) {
            // Leaving commits and pushes; the server takes the merge, but its answer never
            // reaches the device.
            handler->PrepareCommit()();
            Http::SetStalled(true);
            handler->Push([](bool) { ADD_FAILURE() << "an answer of a killed process"; });
            StepFrames(1);
            // The request must be on its way before the kill, or no reply could get lost.
            // Afterwards the edits are on the server and still pending on the device, so they may
            // be merged twice. Words are absolute values, so the second merge changes nothing.
            ASSERT_TRUE(Http::WaitForInFlight(5.0)) << "step " << step;
            durable = recorded;
            kill();
        } else {
            kill();
        }
    }
    kill();
    for (int c = 0; c < 3; ++c) {
        // The last kill leaves just the device files and the server to answer. A cell missing from
        // durable must be 1, so an uncommitted edit that comes back fails the test just as a lost
        // one does.
        const auto map = Build(*handler, chunks[c]);
        for (int i = 0; i < 400; ++i) {
            const auto found = durable.find({c, i});
            const CellWord expected = found == durable.end() ? 1 : found->second;
            ASSERT_EQ(map[static_cast<size_t>(i)], expected) << "chunk " << c << " cell " << i;
        }
    }
}

TEST_F(RegionPush, AMigratedWorldIsTheSameCellForCellAlsoWhenItsFirstPushFails)
{
    const int id = CreateWorld(0);
    auto session = std::make_shared<WorldSnapshot>();
    WorldData legacy(id, 1234, "Land", session);
    // The first value goes into the top two bits, the second is the cell, the third the block:
    // cell 20 becomes (1 << 14) | 5 = 16389. The next line has 0 for both, which has to arrive as
    // 0x8000, because a stored 0 would bring the generated cell back.
    legacy.OnBlockDataChanged(ChunkCoord(300, 300), SporadicBlock{1, 20, 5}, 0);
    legacy.OnBlockDataChanged(ChunkCoord(300, 300), SporadicBlock{0, 21, 0}, 0);
    legacy.OnBlockDataChanged(ChunkCoord(-3, 40), SporadicBlock{3, 300, 12}, 0);
    legacy.worldRule.SetTimeMode(2);

    Http::SetOffline(true);
    ExpectErrors(1); // "World Migration failed"
    bool done = false;
    // Migrate returns its handler before the push is answered, so the file can be checked while
    // the outcome is still open.
    auto failed = NeoWorldData::Migrate(legacy, CELLS, Caches(), [&] { done = true; });
    // The imported cells are on the device before the push has an answer.
    const auto onDisk = NeoSnapshot::LoadLocal(failed->PendingPath(), CELLS);
    ASSERT_NE(onDisk.GetChunk(ChunkCoord(300, 300).LongIndex()), nullptr);
    ASSERT_TRUE(Pump([&] { return done; }));
    Http::SetOffline(false);
    // The mark is set although the push failed: by then the imported cells are on the device, and
    // opening the world normally is enough to send them.
    EXPECT_EQ(Prefs::GetInt("world_fixed_" + std::to_string(id)), 1);
    EXPECT_FALSE(failed->Pending().IsEmpty());

    // The next opening pushes the migrated cells; without any device cache they come back.
    auto reopened = Open(id);
    EXPECT_TRUE(reopened->Pending().IsEmpty());
    std::filesystem::remove_all(Caches());
    auto fromServer = Open(id);
    const auto harbour = Build(*fromServer, {300, 300});
    EXPECT_EQ(harbour[20], (1 << 14) | 5);
    EXPECT_EQ(harbour[21], 0x8000);
    EXPECT_EQ(harbour[22], 1);
    EXPECT_EQ(Build(*fromServer, {-3, 40})[300], (3 << 14) | 12);
    // The rule takes the same way as the cells: it outlasts the failed push, goes out with the
    // next opening and comes back from the server.
    EXPECT_EQ(fromServer->worldRule.TimeMode(), 2);
}

TEST_F(RegionPush, MigratingAgainKeepsTheEditsMadeSinceTheFirstMigration)
{
    // The server never heard of the first migration (it was down): the world list still says
    // whole-file, so the next opening migrates the same old world once more.
    const int id = CreateWorld(0);
    auto session = std::make_shared<WorldSnapshot>();
    WorldData legacy(id, 1234, "Land", session);
    legacy.OnBlockDataChanged(ChunkCoord(300, 300), SporadicBlock{0, 20, 5}, 0);
    legacy.OnBlockDataChanged(ChunkCoord(300, 300), SporadicBlock{0, 21, 6}, 0);
    Http::SetOffline(true);
    ExpectErrors(2); // "World Migration failed", twice
    bool done = false;
    auto first = NeoWorldData::Migrate(legacy, CELLS, Caches(), [&] { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    // Cell 20 overwrites an imported value, cell 30 and chunk (40, 40) are new, and cell 21 stays
    // as imported. The second migration meets each of these cases.
    first->OnBlockDataChanged(ChunkCoord(300, 300), 20, 9);
    first->OnBlockDataChanged(ChunkCoord(300, 300), 30, 11);
    first->OnBlockDataChanged(ChunkCoord(40, 40), 1, 12);
    first->PrepareCommit()();

    done = false;
    // The old world is laid under the pending edits found on the device: its 5 for cell 20 must
    // not replace the later 9, while its 6 for cell 21 still comes through.
    auto again = NeoWorldData::Migrate(legacy, CELLS, Caches(), [&] { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    Http::SetOffline(false);
    // Memory and file are both checked, since after a kill the file is all that remains of the
    // merge.
    for (const auto& pending :
         {again->Pending(), NeoSnapshot::LoadLocal(again->PendingPath(), CELLS)}) {
        const auto* harbour = pending.GetChunk(ChunkCoord(300, 300).LongIndex());
        ASSERT_NE(harbour, nullptr);
        EXPECT_EQ(harbour->words[20], 9);
        EXPECT_EQ(harbour->words[21], 6);
        EXPECT_EQ(harbour->words[30], 11);
        ASSERT_NE(pending.GetChunk(ChunkCoord(40, 40).LongIndex()), nullptr);
        EXPECT_EQ(pending.GetChunk(ChunkCoord(40, 40).LongIndex())->words[1], 12);
    }
}

TEST_F(RegionPush, WhicheverFileOperationOfAnAcceptedPushFailsTheDeviceStillHoldsItsEdits)
{
    const int id = CreateWorld();
    const ChunkCoord harbour(300, 300);
    // n picks the file operation that fails and also the cell that is edited, so an edit from an
    // earlier round cannot pass for this one.
    for (int n = 1;; ++n) {
        std::filesystem::remove_all(Caches());
        auto handler = Open(id);
        handler->OnBlockDataChanged(harbour, n, 7);
        handler->PrepareCommit()();
        const int errorsBefore = Log::ErrorCount();
        // Armed after the commit, so the pending file is complete and the failure can only strike
        // during the push.
        Files::FailAtOperation(n);
        std::optional<bool> result;
        handler->Push([&](bool accepted) { result = accepted; });
        ASSERT_TRUE(Pump([&] { return result.has_value(); })) << "operation " << n;
        // Fewer than n operations means that the failure never struck. If a push had four, rounds
        // 1 to 4 would each break one of them, and round 5 would run undisturbed and end the loop.
        const bool failed = Files::OperationCount() >= n;
        Files::FailAtOperation(0);
        // How many errors are logged depends on the operation that broke, so whatever number came
        // is accepted.
        ExpectErrors(Log::ErrorCount() - errorsBefore);
        // What a kill now leaves: the cell in one of the two files.
        bool onDevice = false;
        // Acceptance moves the edit from the pending file to the outdated one. Whichever step
        // breaks, one of the two must still hold it, so the old copy may not go before the new one
        // is written.
        for (const auto& path : {handler->PendingPath(), handler->OutdatedPath()}) {
            const auto file = NeoSnapshot::LoadLocal(path, CELLS);
            const auto* chunk = file.GetChunk(harbour.LongIndex());
            onDevice = onDevice || (chunk && chunk->words[static_cast<size_t>(n)] == 7);
        }
        EXPECT_TRUE(onDevice) << "operation " << n;
        if (!failed) {
            break; // every operation of the push has had its turn
        }
    }
}

TEST_F(RegionPush, ARefusedPresetIsKeptAsTheWorldsPendingEdits)
{
    ScriptedServer scripted;
    UseApiBase(scripted.ApiBase());
    scripted.SetOther(500, R"({"message":"down"})");
    WorldState::SetCurrent({61, true, 12, {}}, nullptr);
    NeoSnapshot city(CELLS);
    city.OnBlockChanged(ChunkCoord(305, 302).LongIndex(), 7, 44);
    // The same edits are needed in two forms: the file bytes for the device cache and the
    // compressed commit for the request.
    const auto compressed = city.ToFileBytes();
    const auto commit = ByteEncoder::Compress(city.GenCommitBytes());
    ExpectErrors(1); // the thumbnail's refused upload
    bool done = false;
    NeoWorldData::ForcePushFromSnapshot(
        61, commit, compressed, nullptr, [&] { done = true; }, Caches());
    ASSERT_TRUE(Pump([&] { return done; }));
    // The file is byte for byte the snapshot passed in, under the name of the world's pending
    // edits, so the refused preset is not lost.
    EXPECT_EQ(*Files::Read(Caches() + "61.ss"), compressed);
    // The position lies in the edited chunk (305, 302): 4880 = 305 * 16 and 4841 = 302 * 16 + 9.
    EXPECT_EQ(CommonMath::ToVector3(Prefs::GetString("spawnPosition61")),
              glm::vec3(4880, 20, 4841));
    ASSERT_TRUE(Pump([&] { return scripted.Requests().size() >= 3; }));
    // The thumbnail's refusal is logged when its reply comes, which may be after the request.
    ASSERT_TRUE(Pump([&] { return Log::ErrorCount() >= 1; }));
    // Keyed by path, so the order in which the requests arrive does not matter. Of several to one
    // path the last one counts.
    std::map<std::string, std::vector<std::string>> forms;
    for (const auto& request : scripted.Requests()) {
        forms[request.path] = request.formNames;
    }
    // No manifest was read for this world, and the merge carries the edits without a world_rule
    // part.
    EXPECT_EQ(forms["/api/v1/worlds/merge/region/61"], (std::vector<std::string>{"file"}));
    // No picture was passed, so the spawn point goes alone. The next test passes one and finds a
    // thumbnail part beside it.
    EXPECT_EQ(forms["/api/v1/worlds/update/61"], (std::vector<std::string>{"spawn_point"}));
}

TEST_F(RegionPush, APlainPictureIsUploadedAsTheThumbnailAndTheRecordKeepsACopy)
{
    ScriptedServer scripted;
    UseApiBase(scripted.ApiBase());
    // The reply calls the address "small", while the record shows it as ThumbnailMediumUrl.
    scripted.SetOther(200, R"({"data":{"id":62,"thumbnail":{"url":{"small":"http://t/62.jpg"}}}})");
    WorldState::SetCurrent({62, true, 12, {}}, nullptr);
    Image picture(4, 2);
    picture.pixels[0] = 200; // one red pixel in the corner
    auto texture = Texture::Create(picture);
    NeoWorldData::PushThumbnail(62, texture);
    // Answers a copy of the request, so it stays valid while more requests come in, and nothing as
    // long as none has arrived.
    const auto update = [&]() -> std::optional<ScriptedServer::Seen> {
        for (const auto& request : scripted.Requests()) {
            if (request.path == "/api/v1/worlds/update/62") {
                return request;
            }
        }
        return std::nullopt;
    };
    ASSERT_TRUE(Pump([&] { return update().has_value(); }));
    std::vector<std::string> parts = update()->formNames;
    // The order of the parts does not matter, so they are sorted before the comparison.
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(parts, (std::vector<std::string>{"spawn_point", "thumbnail"}));
    const auto& kept = WorldState::WorldModelData()->cacheThumbnail;
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, texture) << "the caller disposes of its own picture";
    // Let go before the pixels are read, so they must belong to the record's own texture. The
    // comparison also has to come before the last wait, because the record drops that texture once
    // the server has taken the upload.
    texture.reset();
    EXPECT_EQ(kept->ReadPixels().pixels, picture.pixels);
    // Once taken, the record shows the server's copy too, after its own is let go.
    EXPECT_TRUE(
        Pump([] { return WorldState::WorldModelData()->ThumbnailMediumUrl == "http://t/62.jpg"; }));
}

TEST_F(RegionPush, PlacedBlueprintsAreWrittenWithTheEditsAndReadBackOnOpening)
{
    ScriptedServer scripted;
    UseApiBase(scripted.ApiBase());
    scripted.SetOther(200, R"({"data":{"regions":[]}})");
    auto handler = Open(64);
    BlueprintProgressInfo house;
    house.blueprintID = "house";
    house.rotation = 1;
    house.position = {4800, 20, 4810};
    house.progress = {1, 0, 1};
    handler->blueprintProgressInfos.push_back(house);
    // The commit is the only thing that saves the blueprint here, as no push is made. The scripted
    // manifest names no regions either, so the reopened list must come from the device.
    handler->PrepareCommit()();

    auto reopened = Open(64);
    ASSERT_EQ(reopened->blueprintProgressInfos.size(), 1u);
    // Compares the whole record, so a lost rotation, position or progress entry fails as well as a
    // wrong id.
    EXPECT_EQ(reopened->blueprintProgressInfos[0], house);
}

} // namespace palomir
