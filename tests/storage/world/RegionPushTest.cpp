#include "foundation/math/CommonMath.h"
#include "online/net/DataCenter.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldState.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/ScriptedServer.h"
#include "tests/support/Bytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace palomir {

namespace {

constexpr int CELLS = 128 * 256;

/// A region world of the signed-in player on the game's own server, its device caches in the
/// test's folder.
class RegionPush : public OnlineFixture {
protected:
    void TearDown() override
    {
        Http::SetStalled(false);
        WorldState::SetCurrent({}, nullptr);
        NeoWorldData::ForgetPushesForTests();
        OnlineFixture::TearDown();
    }

    std::string Caches() const { return folder.String() + "/NeoCache/"; }

    /// Creates a region world through the server and answers its id.
    int CreateWorld()
    {
        int id = 0;
        auto form = std::make_shared<RequestFormData>();
        form->uri = "/worlds";
        form->method = "post";
        form->formData = std::vector<HttpFormPart>{{"name", "Harbour", {}, {}},
                                                   {"biome_name", "Land", {}, {}},
                                                   {"seed", "1234", {}, {}},
                                                   {"serialize_version", "12", {}, {}}};
        form->callback = [&](const RequestFormData::Reply& reply) {
            Json body;
            ASSERT_TRUE(JsonText::Parse(reply.body, body)) << reply.body;
            id = body["data"]["id"].get<int>();
        };
        DataCenter::CommonMultipartFormRequest(*root, form, 1);
        EXPECT_TRUE(Pump([&] { return id != 0; }));
        return id;
    }

    /// The handler as opening the world builds it, after its manifest has been read.
    std::shared_ptr<NeoWorldData> Open(int id)
    {
        auto handler = std::make_shared<NeoWorldData>(id, 1234, "Land", CELLS, Caches());
        bool opened = false;
        handler->Open([&] { opened = true; });
        EXPECT_TRUE(Pump([&] { return opened; }));
        return handler;
    }

    bool PushNow(NeoWorldData& handler)
    {
        std::optional<bool> result;
        handler.Push([&](bool accepted) { result = accepted; });
        EXPECT_TRUE(Pump([&] { return result.has_value(); }));
        return result.value_or(false);
    }

    std::vector<CellWord> Build(NeoWorldData& handler, ChunkCoord coord)
    {
        std::vector<CellWord> map(CELLS, 1);
        bool done = false;
        handler.FillChangedData(coord, map, [&] { done = true; });
        EXPECT_TRUE(Pump([&] { return done; }));
        return map;
    }

    std::vector<CellMeta> Meta(NeoWorldData& handler, ChunkCoord coord)
    {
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
    handler->OnBlockDataChanged(far, 0, 0x4003);
    handler->OnMetaDataChanged(harbour, 5, test::BytesOf("Welcome!"));
    handler->OnMetaDataChanged(far, 0, test::BytesOf("checkpoint"));

    ASSERT_TRUE(PushNow(*handler));
    EXPECT_TRUE(handler->Pending().IsEmpty());
    EXPECT_FALSE(Files::Exists(handler->PendingPath()));
    EXPECT_TRUE(Files::Exists(handler->OutdatedPath()));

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
    EXPECT_TRUE(Meta(*reopened, ChunkCoord(301, 300)).empty());
}

} // namespace palomir
