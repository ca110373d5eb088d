/*
 * Checks how a costume look becomes a portrait: a hash of the look is the key to a shared cache of
 * limited size, which both the immediate and the batched builder fill and read. The cache is
 * static, so the fixture empties it before and after each test. It also sets up the shipped
 * catalogue and a ModelViewer before a portrait is asked for. The last test follows a portrait
 * into a player panel.
 */
#include "metagame/costume/CostumeAvatarBuilder.h"

#include "blueprints/preview/ModelViewer.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "metagame/costume/CostumePartDefine.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HeldRoot.h"
#include "ui/player/PlayerInfoStream.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

// Slot values: Face 1, Head 2, Shirt 4, Pants 8, Shoes 16, Hand 32, Eyes 64, Back 128.
TEST(AvatarHash, OnlyTheSlotsThatShapeAPortraitCountAndOrderDoesNot)
{
    CompactCostumeSet base{{2, 1}, {4, 7}, {1, 42}};
    // Starting from 17, each slot in rising order does hash * 437 + slot * 23 + id. Face gives
    // 7,494, Head 3,274,925 and Shirt 1,431,142,324, which still fits the 32-bit unsigned
    // arithmetic used here.
    const uint64_t expected = ((17u * 437u + 1u * 23u + 42u) * 437u + 2u * 23u + 1u) * 437u +
                              4u * 23u + 7u; // by slot: Face, Head, Shirt
    EXPECT_EQ(CostumeAvatarBuilder::GetCostumeSetHash(base), expected);
    EXPECT_EQ(base.front(), (std::pair<uint16_t, uint16_t>{1, 42})) << "sorted in place by slot";

    const struct {
        const char* what;
        CompactCostumeSet set;
    } same[] = {
        {"other trousers, shoes and tool", {{8, 3}, {2, 1}, {16, 9}, {4, 7}, {32, 2}, {1, 42}}},
        {"another order", {{4, 7}, {1, 42}, {2, 1}}},
    };
    // Taken by value, because hashing sorts the set it is given.
    for (auto c : same) {
        EXPECT_EQ(CostumeAvatarBuilder::GetCostumeSetHash(c.set), expected) << c.what;
    }
    // Eyes (64) show in a portrait, so they change the hash, while slots 8, 16 and 32 above did
    // not.
    CompactCostumeSet glasses{{2, 1}, {4, 7}, {1, 42}, {64, 5}};
    EXPECT_NE(CostumeAvatarBuilder::GetCostumeSetHash(glasses), expected);
}

class Avatars : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        CostumeAvatarBuilder::ClearCache();
        auto catalogue = CostumeCatalogueLoader::LoadFile(
            CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
        CreateHeldRoot([&](GlobalData& root) { root.costumePartDefine = catalogue; });
        ModelViewer::Create();
        StepFrames(1);
    }
    void TearDown() override
    {
        CostumeAvatarBuilder::ClearCache();
        EngineFixture::TearDown();
    }
    // Only the head differs between looks, so each head number gives a hash of its own.
    static CompactCostumeSet Look(uint16_t head) { return {{2, head}, {4, 6}}; }
};

TEST_F(Avatars, FortyOneLooksLeaveTheThirtyFiveNewestAndRowsKeepTheirPortraits)
{
    const CostumeAvatarBuilder::Picture first = CostumeAvatarBuilder::BuildIcon(Look(0));
    ASSERT_TRUE(first);
    // Heads 1 to 40 join head 0, which makes 41 looks. With 35 kept, six have to go, and head 0 is
    // the oldest.
    for (uint16_t head = 1; head < 41; ++head) {
        CostumeAvatarBuilder::BuildIcon(Look(head));
    }
    EXPECT_EQ(CostumeAvatarBuilder::CacheSize(), 35u);
    // A named variable is needed, since the hash function sorts its argument in place and cannot
    // take a temporary.
    CompactCostumeSet oldest = Look(0);
    EXPECT_FALSE(CostumeAvatarBuilder::FindCacheAndMoveToBottom(
        CostumeAvatarBuilder::GetCostumeSetHash(oldest)));
    EXPECT_EQ(first.use_count(), 1) << "a row showing the first look still holds it";
    CompactCostumeSet newest = Look(40);
    EXPECT_TRUE(CostumeAvatarBuilder::FindCacheAndMoveToBottom(
        CostumeAvatarBuilder::GetCostumeSetHash(newest)));
}

TEST_F(Avatars, ACachedLookAnswersAtOnceAndRequestsInARowShareOneBatch)
{
    const CostumeAvatarBuilder::Picture single = CostumeAvatarBuilder::BuildIcon(Look(3));
    CostumeAvatarBuilder::Picture again;
    CostumeAvatarBuilder::BuildIconButWaitForBatch(
        Look(3), [&](CostumeAvatarBuilder::Picture p) { again = std::move(p); });
    // No frame has been stepped since the request, so the callback must have run inside the call.
    EXPECT_EQ(again, single) << "the single and the batch path share one entry";

    // Sized before the requests, because the callbacks write into these elements by reference on a
    // later frame.
    std::vector<CostumeAvatarBuilder::Picture> got(3);
    CostumeAvatarBuilder::BuildIconButWaitForBatch(Look(7), [&](auto p) { got[0] = p; });
    CostumeAvatarBuilder::BuildIconButWaitForBatch(Look(8), [&](auto p) { got[1] = p; });
    CostumeAvatarBuilder::BuildIconButWaitForBatch(Look(7), [&](auto p) { got[2] = p; });
    EXPECT_FALSE(got[0]) << "nothing is drawn before the next frame";
    StepFrames(2);
    ASSERT_TRUE(got[0] && got[1] && got[2]);
    EXPECT_EQ(got[0], got[2]) << "a look asked twice in a batch is drawn once";
    EXPECT_NE(got[0], got[1]);
    EXPECT_EQ(got[0]->Width(), CostumeAvatarBuilder::PORTRAIT_SIZE);
}

TEST_F(Avatars, APlayerPanelGivenItsPictureAfterBeingAddedShowsThePortrait)
{
    // Builders add the panel first (it is enabled at once) and hand it its picture after.
    Ref<SceneObject> panel = SceneObject::Create("Player", {});
    auto& info = panel->AddComponent<PlayerInfoStream>();
    auto& picture = panel->AddComponent<UiImage>();
    // Starts fully transparent, so the alpha of 1 at the end shows that the panel itself made the
    // picture visible.
    picture.SetColour(glm::vec4(0.0f));
    info.avatar = Ref<UiImage>(picture);
    const Ref<UiImage> face = info.avatar;
    StepFrames(3);
    ASSERT_TRUE(face.Get());
    EXPECT_TRUE(face->GetSprite());
    EXPECT_EQ(face->Colour().w, 1.0f);
}

} // namespace
} // namespace palomir
