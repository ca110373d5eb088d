// The owner's access and rule panels against the game's own server.

#include "community/permission/WorldPermissionSettingPopup.h"
#include "community/permission/WorldRuleSetting.h"
#include "community/permission/WorldSettingsView.h"
#include "online/net/DataCenter.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "tests/community/CommunityFixture.h"
#include "tests/online/ScriptedServer.h"
#include "ui/notice/NoticeMessage.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/WarningConfirmPopup.h"
#include "ui/theme/Popup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

// Operates the owner's access and rule panels and checks what reaches the world model, the server
// and the notices. An access change shows in the model at once and is confirmed, refused or timed
// out later, so tests look both before and after Settle. Rule changes go straight into the current
// WorldRule, and closing the panel marks the world as edited. Visitors can open both panels, but
// their changes spring back with a notice. The id here belongs to no shared world, so an access
// change for it is refused.
constexpr int MISSING_WORLD = 987654;

class WorldSettings : public CommunityFixture {
protected:
    void SetUp() override
    {
        CommunityFixture::SetUp();
        notices = StackedNoticeController::Create();
        warning = WarningConfirmPopup::Create();
        canvas = Canvas::CreateScreen("HudPopups");
        WorldSettingsView::Build(canvas);
        // The panels are reached through their static instances, so this has to follow Build,
        // which creates them.
        access = WorldPermissionSettingPopup::Instance();
        rules = WorldRuleSetting::Instance();
        StepFrames(1);
    }
    void TearDown() override
    {
        // Drops the static current world, together with the rule and settings a test changed in
        // it.
        WorldState::ResetForTests();
        CommunityFixture::TearDown();
    }

    void Settle()
    {
        Pump([] { return Http::Pending() == 0; });
        StepFrames(2);
    }

    std::vector<std::string> Toasts() const
    {
        std::vector<std::string> texts;
        for (const auto& toast : notices->Messages()) {
            texts.push_back(toast->Text());
        }
        return texts;
    }

    bool Toasted(const std::string& text) const
    {
        const auto texts = Toasts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    /// The server's copy of a world, as the owner reads it.
    Json ServerWorld(int id)
    {
        Json world;
        auto form = std::make_shared<RequestFormData>();
        form->uri = "/worlds/" + std::to_string(id);
        form->callback = [&world](const RequestFormData::Reply& reply) {
            // Writes to a local by reference, which holds because the pump below keeps this
            // function running until the reply is in.
            world = Json::parse(reply.body, nullptr, false)["data"];
        };
        DataCenter::CommonRequest(*root, form, 1);
        // The value starts as null and a reply without data leaves it null, so such a reply does
        // not count as an answer.
        Pump([&world] { return !world.is_null(); });
        return world;
    }

    // Answers 1 whenever the first toggle is off, without looking at the second, so it relies on
    // exactly one of the pair being on. Index 0 allows and index 1 forbids.
    int OnIndex(const std::array<Ref<Toggle>, 2>& pair) const { return pair[0]->IsOn() ? 0 : 1; }

    Ref<StackedNoticeController> notices;
    Ref<WarningConfirmPopup> warning;
    Ref<SceneObject> canvas;
    Ref<WorldPermissionSettingPopup> access;
    Ref<WorldRuleSetting> rules;
};

TEST_F(WorldSettings, AnAccessChangeTheServerTookStaysAndAnUnchangedOneSendsNothing)
{
    const int id = ShareWorld("Harbour", 0);
    const auto world = EnterWorld(id, true, WorldPermissionSetting::ViewOnly);
    access->Open();
    StepFrames(1);
    access->ApplyChangePermission(); // still view only: nothing to send
    EXPECT_EQ(Http::Pending(), 0);

    access->ShowPermissionPopup();
    // The toggles follow the order of the setting's values: 0 is view only, 1 is with a key and 2
    // is open to all. Choosing index 1 is why the server's copy reads 1 below.
    access->permissionTgls[1]->SetIsOn(true);
    access->ApplyChangePermission();
    EXPECT_EQ(world->WorldSetting, WorldPermissionSetting::ModifyByKey); // shown at once
    EXPECT_EQ(access->permissionText->Text(), "With key");
    Settle();
    EXPECT_EQ(world->WorldSetting, WorldPermissionSetting::ModifyByKey);
    // Asks the server itself, because the model already held the new value before the reply and
    // proves nothing about it.
    EXPECT_EQ(ServerWorld(id)["world_setting"], 1);
    EXPECT_FALSE(Toasted("Failed to change world permission!"));
}

TEST_F(WorldSettings, ARefusedAccessChangeIsTakenBackWithAToast)
{
    const auto world = EnterWorld(MISSING_WORLD, true, WorldPermissionSetting::All);
    access->Open();
    StepFrames(1);
    access->permissionTgls[0]->SetIsOn(true);
    access->ApplyChangePermission();
    // The refused value is visible until the reply. Afterwards the model, the toggle and the text
    // must all return to the setting held before, here from view only back to open to all.
    EXPECT_EQ(world->WorldSetting, WorldPermissionSetting::ViewOnly);
    Settle();
    EXPECT_EQ(world->WorldSetting, WorldPermissionSetting::All);
    EXPECT_TRUE(access->permissionTgls[2]->IsOn());
    EXPECT_EQ(access->permissionText->Text(), "Open to all");
    EXPECT_TRUE(Toasted("Failed to change world permission!"));
}

TEST_F(WorldSettings, AnAccessChangeWithNoAnswerIsTakenBack)
{
    const int id = ShareWorld("Harbour", 0);
    const auto world = EnterWorld(id, true, WorldPermissionSetting::ViewOnly);
    access->Open();
    StepFrames(1);
    Http::SetStalled(true);
    access->permissionTgls[1]->SetIsOn(true);
    access->ApplyChangePermission();
    // No reply can arrive while requests are stalled, so the popup's own time limit is what takes
    // the change back.
    AdvanceSeconds(WorldPermissionSettingPopup::ANSWER_TIMEOUT_SECONDS + 1.0);
    EXPECT_EQ(world->WorldSetting, WorldPermissionSetting::ViewOnly);
    EXPECT_TRUE(Toasted("Failed to change world permission!"));
}

TEST_F(WorldSettings, AVisitorSeesTheAccessButChangesNothing)
{
    const auto world = EnterWorld(MISSING_WORLD, false, WorldPermissionSetting::ModifyByKey);
    // The model does hold a key, so the popup staying closed below is due to the ownership check
    // and not to an empty key.
    world->permissionKey = "secret-key";
    access->Open();
    StepFrames(1);
    EXPECT_TRUE(access->permissionTgls[1]->IsOn());
    access->permissionTgls[0]->SetIsOn(true);
    access->ApplyChangePermission();
    EXPECT_EQ(world->WorldSetting, WorldPermissionSetting::ModifyByKey);
    EXPECT_TRUE(Toasted("Only owner can change permission!"));
    access->RequestShowKeyPopup();
    EXPECT_TRUE(Toasted("Only owner can view key!"));
    EXPECT_FALSE(access->keyPopup->Owner().ActiveSelf());
    EXPECT_EQ(Http::Pending(), 0);
}

TEST_F(WorldSettings, ChoosingEveryoneWarnsAndCancellingPutsTheStoredSettingBack)
{
    EnterWorld(MISSING_WORLD, true, WorldPermissionSetting::ModifyByKey);
    access->Open();
    StepFrames(1);
    // Turning this toggle on raises the warning by itself, before ApplyChangePermission is called.
    // Cancelling therefore has no change to take back in the model and just resets the toggles.
    access->permissionTgls[2]->SetIsOn(true);
    ASSERT_TRUE(warning->IsShown());
    warning->Cancel();
    AdvanceSeconds(1.0);
    EXPECT_TRUE(access->permissionTgls[1]->IsOn());
    EXPECT_FALSE(access->permissionTgls[2]->IsOn());
}

TEST_F(WorldSettings, ANewKeyReplacesTheOldOne)
{
    const int id = ShareWorld("Harbour", 1);
    const auto world = EnterWorld(id, true, WorldPermissionSetting::ModifyByKey);
    const std::string old = ServerWorld(id)["permission_key"];
    // The model starts without the key, so it is copied from the server for the popup to show.
    world->permissionKey = old;
    access->Open();
    access->RequestShowKeyPopup();
    EXPECT_EQ(access->keyText->Text(), old);
    access->RequestChangeKey();
    Settle();
    EXPECT_TRUE(Toasted("Key reset successfully!"));
    EXPECT_NE(world->permissionKey, old);
    // Differing from the old key is not enough. Matching the server's copy shows that the new key
    // was taken from its reply.
    EXPECT_EQ(world->permissionKey, ServerWorld(id)["permission_key"].get<std::string>());
    EXPECT_EQ(access->keyText->Text(), world->permissionKey);
}

TEST_F(WorldSettings, AKeyResetAnsweredWithoutAKeyFails)
{
    ScriptedServer scripted;
    // The status is a success but the data carries no key, so the popup has to judge the reply by
    // its content. Accepting it would replace a working key with nothing.
    scripted.SetOther(200, R"({"data":{"id":5}})");
    UseApiBase(scripted.ApiBase());
    const auto world = EnterWorld(5, true, WorldPermissionSetting::ModifyByKey);
    world->permissionKey = "old-key";
    access->Open();
    access->RequestChangeKey();
    Settle();
    EXPECT_EQ(world->permissionKey, "old-key");
    EXPECT_TRUE(Toasted("Failed to request new key!"));
    EXPECT_FALSE(Toasted("Key reset successfully!"));
}

TEST(StartTimes, ShowWholeHours)
{
    struct Case {
        float time;
        const char* text;
    };
    // Times are fractions of a day, so 0.5 of 24 hours is 12:00. The last case is a float product
    // that may land slightly off 23/24 and must still read 23:00, not 22:00.
    const Case cases[] = {
        {0.0f, "00:00"},
        {WorldRule::DEFAULT_DAY_TIME, "01:00"},
        {0.5f, "12:00"},
        {23 * WorldRuleSetting::HOUR_STEP, "23:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldRuleSetting::DayCycleTimeToString(c.time), c.text) << c.time;
    }
}

TEST_F(WorldSettings, TheOwnersRuleChangesLandInTheRule)
{
    EnterWorld(MISSING_WORLD, true, WorldPermissionSetting::ViewOnly);
    WorldRule& rule = *WorldState::CurrentRule();
    // Starts at hour 00, so that one step back has to wrap round to 23 instead of going below
    // zero.
    rule.SetStartGameDayTime(0.0f);
    rules->Open();
    StepFrames(1);
    EXPECT_EQ(OnIndex(rules->buildAllowTgl), 0);
    rules->buildAllowTgl[1]->SetIsOn(true);
    // A set flag means forbidden, so choosing index 1 sets it. The fly flag below must stay clear
    // until its own toggle is used.
    EXPECT_TRUE(rule.CheckRule(WorldRuleFlags::BuildPermission));
    EXPECT_FALSE(rule.CheckRule(WorldRuleFlags::FlyPermission));
    rules->flyAllowTgl[1]->SetIsOn(true);
    EXPECT_TRUE(rule.CheckRule(WorldRuleFlags::FlyPermission));

    rules->ChangeStartTime(-1); // hour 00 back to 23, and forward again
    EXPECT_EQ(rules->startTime->Text(), "23:00");
    rules->ChangeStartTime(1);
    EXPECT_EQ(rules->startTime->Text(), "00:00");

    // The same constant serves as toggle index and as stored time mode, so the order of the
    // toggles must match the mode values.
    rules->timeModeTgls[WorldRuleSetting::REALTIME_MODE]->SetIsOn(true);
    EXPECT_EQ(rule.TimeMode(), WorldRuleSetting::REALTIME_MODE);
    EXPECT_EQ(rules->startTime->Text(), "Realtime");
    EXPECT_FALSE(rules->startTimeUp->IsInteractable());
    EXPECT_EQ(rules->startTimefieldBg->Colour(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

    // Read after the changes above and before Close, so the +1 below is what closing adds: one
    // edit for the whole visit to the panel, not one for each change.
    const int edits = WorldState::WorldModelData()->SessionSnapshot->modified_count;
    rules->Close();
    EXPECT_TRUE(WorldState::IsDirty());
    EXPECT_EQ(WorldState::WorldModelData()->SessionSnapshot->modified_count, edits + 1);
}

TEST_F(WorldSettings, TheFirstWeatherChangeShowsHelpThenLaterOnesANotice)
{
    EnterWorld(MISSING_WORLD, true, WorldPermissionSetting::ViewOnly);
    rules->Open();
    StepFrames(1);
    rules->weatherSettingTgls[2]->SetIsOn(true);
    StepFrames(3);
    EXPECT_EQ(WorldState::CurrentRule()->WeatherSetting(), 2);
    // The help is shown once and remembered in the preferences. It takes the place of the notice,
    // which is why no toast for Snowy is expected yet.
    EXPECT_EQ(Prefs::GetInt(WorldRuleSetting::TUTORIAL_KEY), 1);
    EXPECT_FALSE(Toasted("Weather setting changed to Snowy"));
    rules->weatherSettingTgls[3]->SetIsOn(true);
    // Both changes fall in the same frame, so the notice for Rainy is replaced before it appears.
    // The three frames below outlast the two-frame wait.
    rules->weatherSettingTgls[2]->SetIsOn(true); // within two frames: one notice, the last
    StepFrames(3);
    EXPECT_TRUE(Toasted("Weather setting changed to Snowy"));
    EXPECT_FALSE(Toasted("Weather setting changed to Rainy"));
}

TEST_F(WorldSettings, AVisitorsRuleChangeSpringsBack)
{
    // Even access open to all does not let a visitor change the rules, because that right goes by
    // ownership.
    EnterWorld(MISSING_WORLD, false, WorldPermissionSetting::All);
    WorldRule& rule = *WorldState::CurrentRule();
    rules->Open();
    StepFrames(1);
    rules->destructAllowTgl[1]->SetIsOn(true);
    EXPECT_FALSE(rule.CheckRule(WorldRuleFlags::DestructPermission));
    // The rule kept its value, so the toggle has to go back to index 0 or the panel would show
    // something the world does not hold.
    EXPECT_EQ(OnIndex(rules->destructAllowTgl), 0);
    EXPECT_TRUE(Toasted("Only owner can change world setting!"));
    rules->ChangeStartTime(1);
    EXPECT_EQ(rule.StartGameDayTime(), WorldRule::DEFAULT_DAY_TIME);
    rules->Close();
    // Closing after refused changes must not mark the world as edited, in contrast to the owner's
    // case above.
    EXPECT_FALSE(WorldState::IsDirty());
}

} // namespace
} // namespace palomir
