// The world info panel and the HUD's like toggle against the game's own server.

#include "actors/mounts/MountModel.h"
#include "actors/player/Player.h"
#include "blueprints/preview/ModelViewer.h"
#include "community/info/WorldInfoShow.h"
#include "community/info/WorldInfoView.h"
#include "community/info/WorldLikeBtn.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/mounts/MountDefine.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "server/Database.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "tests/community/CommunityFixture.h"
#include "tests/support/HeldRoot.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

// Puts a world into WorldState, drives the info panel and the HUD like button against it, and
// compares the model, the widgets and the locally kept like count. Most cases go through Visit,
// which makes the player a visitor, and then Settle, which lets the delayed send, the reply and
// one frame pass. The model is shared, so a test can change its owner after Visit, but must do so
// before opening the panel. The id here belongs to no shared world, so the server refuses a like
// for it.
constexpr int MISSING_WORLD = 987654;

TEST(WorldNames, AreCheckedInTheirOrder)
{
    struct Case {
        const char* name;
        std::optional<std::string> error;
    };
    // Each name breaks at most one rule, so the text shows which check fired: two characters are
    // too short and three pass, twenty pass and twenty-one are too long. "Hi!" has a valid length,
    // so it reaches the character check.
    const Case cases[] = {
        {"", "Name cannot be empty"},
        {"ab", "World name is too short"},
        {"abc", std::nullopt},
        {"Twenty characters ok", std::nullopt},
        {"Twenty-one characters", "World name is too long"},
        {"Hi!", "World name contains invalid characters"},
        {"Bo's - hut", std::nullopt},
        // Lengths are UTF-16 units: ten two-byte letters fit, and are refused as letters.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "World name contains invalid characters"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldInfoShow::NameError(c.name), c.error) << c.name;
    }
}

class WorldLikes : public CommunityFixture {
protected:
    void SetUp() override
    {
        CommunityFixture::SetUp();
        canvas = Canvas::CreateScreen("Hud");
    }
    void TearDown() override
    {
        // The current world is static state, so without this reset the world from Visit would
        // still be current in the next test.
        WorldState::ResetForTests();
        CommunityFixture::TearDown();
    }

    /// Enters another player's world with this server id.
    std::shared_ptr<WorldModel> Visit(int id)
    {
        auto world = std::make_shared<WorldModel>();
        world->Id = id;
        world->Name = "Harbour";
        // An owner other than the player makes the panel offer likes. Tests of the owner's view
        // overwrite this on the returned model, which is the same object WorldState was given.
        world->OwnerId = 424242;
        WorldState::SetCurrent(world);
        return world;
    }

    void Settle()
    {
        // Time has to pass the send delay before the pump starts. Pumping first would find no
        // request pending and return with the like still unsent.
        AdvanceSeconds(WorldLikeBtn::SEND_DELAY_SECONDS + 0.5);
        Pump([] { return Http::Pending() == 0; });
        StepFrames(1);
    }

    int LikesGiven() const { return Prefs::GetInt(WorldInfoShow::LIKED_COUNT_KEY); }

    // Builds the like button by hand, with index 0 shown while the world is not liked and index 1
    // while it is. Both are assigned before the frame is stepped, so the component's first frame
    // finds them in place.
    WorldLikeBtn& HudButton()
    {
        Ref<SceneObject> o = SceneObject::Create("Like", canvas);
        auto& button = o->AddComponent<WorldLikeBtn>();
        button.buttons = {SceneObject::Create("Like button", o),
                          SceneObject::Create("Unlike button", o)};
        StepFrames(1);
        return button;
    }

    Ref<SceneObject> canvas;
};

TEST_F(WorldLikes, ThePanelCountsALikeOnlyOnceTheServerTookIt)
{
    const auto world = Visit(ShareWorld("Harbour"));
    const Ref<WorldInfoShow> panel = WorldInfoView::Build(canvas);
    panel->Open();
    EXPECT_TRUE(panel->changeLikeStateButtons[0]->ActiveSelf());
    // Index 1 is what an owner sees on a private world, so a visitor must not get it.
    EXPECT_FALSE(panel->changePublicStateButton[1]->ActiveSelf());

    panel->SetLikeState(true);
    EXPECT_EQ(LikesGiven(), 0); // nothing is counted before the reply
    Settle();
    EXPECT_TRUE(world->IsLiked);
    EXPECT_EQ(world->LikeCount, 1);
    EXPECT_EQ(LikesGiven(), 1);
    EXPECT_TRUE(panel->changeLikeStateButtons[1]->ActiveSelf());
    EXPECT_EQ(panel->likeCount->Text(), "1");

    panel->SetLikeState(true); // liked already: nothing is sent
    // Of these two calls just this one reaches the server, so the likes go from 1 to 0 in the
    // model and in the local count alike.
    panel->SetLikeState(false);
    Settle();
    EXPECT_FALSE(world->IsLiked);
    EXPECT_EQ(world->LikeCount, 0);
    EXPECT_EQ(LikesGiven(), 0);
}

TEST_F(WorldLikes, ARefusedLikeChangesNothing)
{
    const auto world = Visit(MISSING_WORLD);
    const Ref<WorldInfoShow> panel = WorldInfoView::Build(canvas);
    panel->Open();
    panel->SetLikeState(true);
    Settle();
    EXPECT_FALSE(world->IsLiked);
    EXPECT_EQ(world->LikeCount, 0);
    EXPECT_EQ(LikesGiven(), 0);
    EXPECT_TRUE(panel->changeLikeStateButtons[0]->ActiveSelf());

    // The HUD button differs from the panel in showing the like before the reply. It therefore has
    // to restore the flag, the count and the shown button when the server refuses.
    WorldLikeBtn& hud = HudButton();
    hud.SetLikeState(true);
    EXPECT_TRUE(world->IsLiked); // shown at once
    EXPECT_TRUE(hud.buttons[1]->ActiveSelf());
    Settle();
    EXPECT_FALSE(world->IsLiked); // and taken back when refused
    EXPECT_EQ(world->LikeCount, 0);
    EXPECT_EQ(LikesGiven(), 0);
    EXPECT_TRUE(hud.buttons[0]->ActiveSelf());
}

TEST_F(WorldLikes, TheHudSendsOnlyTheFinalStateOfABurstOfTaps)
{
    const int id = ShareWorld("Harbour");
    const auto world = Visit(id);
    WorldLikeBtn& hud = HudButton();
    hud.SetLikeState(true);
    hud.SetLikeState(false); // back where the server is: nothing to send, nothing counted
    Settle();
    EXPECT_FALSE(world->IsLiked);
    EXPECT_EQ(world->LikeCount, 0);
    EXPECT_EQ(LikesGiven(), 0);

    hud.SetLikeState(true);
    // Half the delay leaves the first like still waiting when the next taps come. Liked, not
    // liked, liked again ends one step from the server's state, so the count goes from 0 to 1 and
    // not to 2.
    AdvanceSeconds(WorldLikeBtn::SEND_DELAY_SECONDS / 2);
    hud.SetLikeState(false);
    hud.SetLikeState(true);
    Settle();
    EXPECT_TRUE(world->IsLiked);
    EXPECT_EQ(world->LikeCount, 1);
    EXPECT_EQ(LikesGiven(), 1);
}

TEST_F(WorldLikes, TheOwnerSeesPublishingAndNoLikes)
{
    const auto world = Visit(ShareWorld("Mine"));
    // Ownership and the private flag are set before Open, since they decide which buttons the
    // panel shows.
    world->OwnerId = PlayerGlobalInfo::PlayerId();
    world->IsShare = false;
    const Ref<WorldInfoShow> panel = WorldInfoView::Build(canvas);
    panel->Open();
    EXPECT_TRUE(panel->changePublicStateButton[1]->ActiveSelf());
    EXPECT_FALSE(panel->changeLikeStateButtons[0]->ActiveSelf());
    EXPECT_FALSE(panel->changeLikeStateButtons[1]->ActiveSelf());
    panel->SetPublicState(true);
    Settle();
    EXPECT_TRUE(world->IsShare);
    EXPECT_TRUE(panel->changePublicStateButton[0]->ActiveSelf());
    EXPECT_FALSE(panel->changePublicStateButton[1]->ActiveSelf());
}

TEST_F(WorldLikes, TheOwnersLevelComesFromTheirRecordAndALateReplyForAnotherOwnerIsDropped)
{
    const auto world = Visit(ShareWorld("Orchard"));
    world->OwnerId = playerId;
    {
        // The owner has played a while: 150 points, 50 into the second level.
        Database db(folder.String() + "/server/server.db");
        // The lock and this database handle end with the block, before the panel asks the server
        // for the owner.
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET points = ? WHERE id = ?")
            ->Bind(1, std::string(R"([{"type": 2, "token": "t", "point": 150}])"))
            .Bind(2, int64_t{playerId})
            .Run();
    }
    PlayerGlobalInfo::SetPlayerId(playerId + 1); // looking on as someone else
    const Ref<WorldInfoShow> panel = WorldInfoView::Build(canvas);
    panel->Open();
    Settle();
    // The first level takes 100 points, so 150 points leave 50 in level 2, out of the 200 that
    // level needs.
    EXPECT_EQ(panel->ownerLevel->Text(), "Lvl 2");
    EXPECT_EQ(panel->ownerExp->Text(), "50/200");

    // Opened again for another owner before the first owner's reply: that reply is dropped.
    panel->Open();
    world->OwnerId = 424242; // no such player
    panel->Open();
    Settle();
    // Both replies are in by now. An empty text shows that the earlier owner's level was cleared
    // and that their late reply did not write it back.
    EXPECT_EQ(panel->ownerLevel->Text(), "");
}

TEST_F(WorldLikes, TheOwnerTurnsOnTheirMountInTheirCostume)
{
    CreateHeldRoot([](GlobalData& global) {
        // The mount and costume catalogues are loaded into the root first, because the figure on
        // the stage is built from their entries.
        global.mountDefine =
            MountCatalogueLoader::LoadFile(MountCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
        global.costumePartDefine = CostumeCatalogueLoader::LoadFile(
            CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
    });
    const Ref<ModelViewer> viewer = ModelViewer::Create();
    // Answers a mount id just when the stage holds exactly one child, so an old figure left beside
    // a new one reads as "none" and fails the test.
    const auto ridden = [&] {
        return viewer->subContainer->ChildCount() == 1
                   ? viewer->subContainer->Child(0).GetComponent<MountModel>()->mountID
                   : std::string("none");
    };
    const auto world = Visit(ShareWorld("Stable"));
    world->OwnerId = PlayerGlobalInfo::PlayerId();
    Player::SetMountingModelId(6); // the dragon
    const Ref<WorldInfoShow> panel = WorldInfoView::Build(canvas);
    panel->Open();
    // A single frame is enough here: the player's own mount comes from the local setting, with no
    // wait for an owner record.
    StepFrames(1);
    ASSERT_TRUE(viewer->currentObject);
    EXPECT_EQ(ridden(), "dragon");
    EXPECT_EQ(panel->figurePreview->Colour().w, 1.0f);
    const CostumeController* rig = viewer->currentObject->GetComponent<CostumeController>();
    ASSERT_TRUE(rig);

    // Another owner whose record names no mount rides the default one.
    panel->Close();
    AdvanceSeconds(1.0);
    EXPECT_FALSE(viewer->currentObject) << "the stage is freed with the panel";
    world->OwnerId = playerId + 1000;
    // This id matches neither owner used below, so both openings have to wait for the owner's
    // record from the server.
    PlayerGlobalInfo::SetPlayerId(playerId + 1);
    panel->Open();
    EXPECT_FALSE(viewer->currentObject) << "no figure before the owner's record came";
    Settle();
    EXPECT_EQ(ridden(), "none") << "a missing owner keeps the stage empty";
    world->OwnerId = playerId;
    // The panel is still open from the missing owner, so this also checks that a new owner fills a
    // stage that was left empty.
    panel->Open();
    Settle();
    EXPECT_EQ(ridden(), "horse");
}

} // namespace
} // namespace palomir
