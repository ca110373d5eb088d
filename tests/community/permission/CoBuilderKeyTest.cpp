// The co-builder key: its check with the game's own server, where it is kept, and the role and
// rule gating of the HUD.

#include "community/permission/PermissionPopup.h"
#include "community/permission/PermissionView.h"
#include "community/permission/PermissionViewBtn.h"
#include "community/permission/RuleRestrict.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "platform/Credentials.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "tests/community/CommunityFixture.h"
#include "tests/support/UiDriver.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/NoticeMessage.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/InputPopup.h"
#include "ui/theme/Popup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

// Walks a co-builder key from the input popup or the credential store, through the server's check,
// to the role shown on the HUD. The key in use is static while the HUD is rebuilt for each entry,
// so BuildHud stands for entering a world: it drops the old key and checks a stored one.
// EnterWorld must come before it, because the role and the check depend on the current world.
// KeyedWorld and ResetKeyOnServer talk to the server directly, which lets a test change the key
// behind the HUD's back. The last cases need no key and cover role labels, popup layout and rule
// gating.
class CoBuilderKey : public CommunityFixture {
protected:
    void SetUp() override
    {
        CommunityFixture::SetUp();
        // The store is a file in the fixture's folder, so saved keys stay within one test.
        Credentials::Open(folder.String() + "/credentials.bin");
        notices = StackedNoticeController::Create();
        input = InputPopup::Create();
        // The key in use is static and outlives the HUD objects, so it is cleared both before and
        // after each test.
        PermissionViewBtn::ClearUsingKey();
        StepFrames(1);
    }
    void TearDown() override
    {
        PermissionViewBtn::ClearUsingKey();
        WorldState::ResetForTests();
        // The credentials file lies in the fixture's folder, so it is closed before the fixture is
        // torn down.
        Credentials::Close();
        CommunityFixture::TearDown();
    }

    /// The HUD's role button and popup, as a world entry builds them.
    Ref<PermissionViewBtn> BuildHud()
    {
        // A second call in one test replaces the HUD. The frame lets the old one go before the new
        // one is built, so two role buttons do not answer at once.
        if (hud) {
            hud->Destroy();
            StepFrames(1);
        }
        hud = Canvas::CreateScreen("Hud");
        const Ref<PermissionViewBtn> button = PermissionView::Build(hud, hud);
        StepFrames(1);
        return button;
    }

    /// Shares a world that takes a key and answers its id and key.
    std::pair<int, std::string> KeyedWorld()
    {
        // The 1 is the access setting that asks for a key; without it there would be no key to
        // read back.
        const int id = ShareWorld("Workshop", 1);
        std::string key;
        auto form = std::make_shared<RequestFormData>();
        form->uri = "/worlds/" + std::to_string(id);
        form->callback = [&key](const RequestFormData::Reply& reply) {
            key = Json::parse(reply.body, nullptr, false)["data"]["permission_key"];
        };
        DataCenter::CommonRequest(*root, form, 1);
        // The callback writes to a local by reference, so the function has to stay here until the
        // reply has filled the key.
        Pump([&key] { return !key.empty(); });
        return {id, key};
    }

    // Makes the server replace the world's key without telling the HUD, so a key stored on this
    // side goes stale. It waits for a reply but does not look at its status.
    void ResetKeyOnServer(int id)
    {
        bool done = false;
        auto form = std::make_shared<RequestFormData>();
        form->uri = "/worlds/reset/" + std::to_string(id);
        form->method = "post";
        form->callback = [&done](const RequestFormData::Reply&) { done = true; };
        DataCenter::CommonRequest(*root, form, 1);
        Pump([&done] { return done; });
    }

    void Settle()
    {
        Pump([] { return Http::Pending() == 0; });
        StepFrames(2);
    }

    // Looks through the notices currently held by the controller, so a negative check speaks for
    // those still listed and not for ones already gone.
    bool Toasted(const std::string& text) const
    {
        for (const auto& toast : notices->Messages()) {
            if (toast->Text() == text) {
                return true;
            }
        }
        return false;
    }

    // Reads the credential store directly. PermissionViewBtn::SavedKey would not do here, as
    // reading through it can itself move a key out of the preferences.
    static std::string Saved(int id)
    {
        return Credentials::Get(PermissionViewBtn::SAVED_KEY_PREFIX + std::to_string(id))
            .value_or("");
    }

    Ref<StackedNoticeController> notices;
    Ref<InputPopup> input;
    Ref<SceneObject> hud;
};

TEST_F(CoBuilderKey, TheRightKeyMakesACoBuilderAndIsKeptOnlyInCredentials)
{
    const auto [id, key] = KeyedWorld();
    EnterWorld(id, false, WorldPermissionSetting::ModifyByKey);
    const Ref<PermissionViewBtn> button = BuildHud();
    EXPECT_EQ(button->permissionText->Text(), "Visitor");
    EXPECT_TRUE(button->keyButton->ActiveSelf());
    EXPECT_FALSE(WorldState::CanModify());

    button->ShowInput();
    input->inputField->SetText(key);
    input->Submit();
    // The lock has to be up as soon as the key is submitted and gone once the reply is handled, so
    // the player cannot act in between.
    EXPECT_TRUE(SoftLoading::IsLockingBy(LockOwner(PermissionViewBtn::VALIDATE_LOCK)));
    Settle();
    EXPECT_FALSE(SoftLoading::IsLockingBy(LockOwner(PermissionViewBtn::VALIDATE_LOCK)));
    EXPECT_TRUE(PermissionViewBtn::IsKeyValid());
    EXPECT_TRUE(WorldState::CanModify());
    EXPECT_EQ(button->permissionText->Text(), "Co-builder");
    EXPECT_FALSE(button->keyButton->ActiveSelf());
    EXPECT_TRUE(Toasted("Access granted!"));
    // The popup needs time to close after the answer, so its state is checked a second later.
    AdvanceSeconds(1.0);
    EXPECT_FALSE(input->IsShown());
    EXPECT_EQ(Saved(id), key);
    // The same name is looked up in the plain preferences, where the key must not be written as
    // well.
    EXPECT_FALSE(Prefs::HasKey(PermissionViewBtn::SAVED_KEY_PREFIX + std::to_string(id)));
}

TEST_F(CoBuilderKey, AStoredKeyIsCheckedAtEntryAndForgottenOnceTheOwnerResetsIt)
{
    const auto [id, key] = KeyedWorld();
    // Stored before the HUD is built, since building it is what starts the check; the test never
    // calls ValidateKey.
    PermissionViewBtn::StoreKey(id, key);
    EnterWorld(id, false, WorldPermissionSetting::ModifyByKey);
    Ref<PermissionViewBtn> button = BuildHud();
    Settle();
    EXPECT_EQ(button->permissionText->Text(), "Co-builder");
    EXPECT_TRUE(Toasted("Access granted!"));

    ResetKeyOnServer(id);
    button = BuildHud(); // the next entry checks the stored key again
    Settle();
    EXPECT_FALSE(PermissionViewBtn::IsKeyValid());
    EXPECT_EQ(button->permissionText->Text(), "Visitor");
    // A refusal at entry deletes the stored key. A check that merely gets no answer keeps it, as
    // the role popup test shows.
    EXPECT_EQ(Saved(id), "");
    EXPECT_FALSE(Toasted("Cannot validate permission key!")); // a 403 refusal, not a failure
}

TEST_F(CoBuilderKey, AWrongKeyIsRefusedWithItsReason)
{
    const auto [id, key] = KeyedWorld();
    EnterWorld(id, false, WorldPermissionSetting::ModifyByKey);
    const Ref<PermissionViewBtn> button = BuildHud();
    button->ShowInput();
    // The prefix guarantees a key that differs from the real one, whatever the server generated.
    input->inputField->SetText("not-" + key);
    input->Submit();
    Settle();
    EXPECT_FALSE(PermissionViewBtn::IsKeyValid());
    EXPECT_EQ(input->errorText->Text(), "Invalid permission key!");
    // The popup stays open after a refusal, so the player can correct the key next to its error
    // text.
    EXPECT_TRUE(input->IsShown());

    input->inputField->SetText(""); // an empty key sends nothing
    input->Submit();
    EXPECT_EQ(Http::Pending(), 0);
    // An empty key must not take the lock either: with no request there would be no reply to
    // release it.
    EXPECT_FALSE(SoftLoading::IsLockingBy(LockOwner(PermissionViewBtn::VALIDATE_LOCK)));
}

TEST_F(CoBuilderKey, TheRolePopupAsksForTheKeyAndARefusalThereDeletesNothing)
{
    const auto [id, key] = KeyedWorld();
    PermissionViewBtn::StoreKey(id, "kept");
    EnterWorld(id, false, WorldPermissionSetting::ModifyByKey);
    // The stall has to begin before BuildHud, which sends the check of the stored key.
    Http::SetStalled(true); // the entry's check of the stored key hangs
    BuildHud();
    auto* popup = hud->GetComponentInChildren<PermissionPopup>(true);
    ASSERT_NE(popup, nullptr);
    popup->Open();
    EXPECT_TRUE(popup->codeBtnGr->ActiveSelf());
    EXPECT_FALSE(popup->okBtn->ActiveSelf());
    // Time runs past the answer limit while requests still hang, so the check ends through its
    // timeout. Lifting the stall earlier could let a real refusal in, which would delete the
    // stored key.
    AdvanceSeconds(PermissionViewBtn::ANSWER_TIMEOUT_SECONDS + 1.0);
    Http::SetStalled(false);
    EXPECT_TRUE(Toasted("Cannot validate permission key!"));
    EXPECT_EQ(Saved(id), "kept"); // a failed check keeps a stored key

    // A wrong key typed into the popup leaves the stored one alone, unlike a refusal of the stored
    // key at entry. The right key below then overwrites it.
    popup->RequestPassword("wrong");
    Settle();
    EXPECT_EQ(Saved(id), "kept");
    popup->RequestPassword(key);
    Settle();
    EXPECT_TRUE(PermissionViewBtn::IsKeyValid());
    EXPECT_EQ(Saved(id), key);
    EXPECT_FALSE(popup->codeBtnGr->ActiveSelf());
    // The searched text spans the end of the colour tag, so it matches only if the role name is
    // the coloured part and the sentence about modification follows it.
    EXPECT_NE(PermissionPopup::RoleText().find("Co-builder</color>. Your modification"),
              std::string::npos);
}

TEST_F(CoBuilderKey, ACheckDroppedUnderMaintenanceEndsAsAFailure)
{
    const auto [id, key] = KeyedWorld();
    EnterWorld(id, false, WorldPermissionSetting::ModifyByKey);
    const Ref<PermissionViewBtn> button = BuildHud();
    // Under maintenance the request is dropped and no reply comes back. The lock would stay up for
    // good if the answer timeout did not end the check.
    ServerStateChecker::SetServerMaintaining(true);
    button->ValidateKey(key);
    EXPECT_TRUE(SoftLoading::IsLockingBy(LockOwner(PermissionViewBtn::VALIDATE_LOCK)));
    AdvanceSeconds(PermissionViewBtn::ANSWER_TIMEOUT_SECONDS + 1.0);
    EXPECT_FALSE(SoftLoading::IsLockingBy(LockOwner(PermissionViewBtn::VALIDATE_LOCK)));
    EXPECT_TRUE(Toasted("Cannot validate permission key!"));
    EXPECT_FALSE(PermissionViewBtn::IsKeyValid());
}

TEST_F(CoBuilderKey, AKeyNeverCarriesIntoTheNextWorld)
{
    const auto [id, key] = KeyedWorld();
    EnterWorld(id, false, WorldPermissionSetting::ModifyByKey);
    BuildHud()->ValidateKey(key);
    Settle();
    ASSERT_TRUE(PermissionViewBtn::IsKeyValid());

    // The player's own world stops the check early; the key is gone all the same.
    EnterWorld(id + 1, true, WorldPermissionSetting::ModifyByKey);
    BuildHud();
    EXPECT_FALSE(PermissionViewBtn::IsKeyValid());
    // So does a world that refuses visitors its info.
    EnterWorld(id, false, WorldPermissionSetting::ModifyByKey);
    // Setting the flag withholds the world's info from visitors, the same sense as the other rule
    // flags: set means forbidden.
    WorldState::CurrentRule()->FlagSet(WorldRuleFlags::InfoQueriesPermision, true);
    PermissionViewBtn::ClearUsingKey();
    // Building clears the key, so it has to be planted after that and without a request. The next
    // BuildHud then has a key to drop, and the check below is not true from the start.
    BuildHud()->SetKeyValid(key);
    BuildHud();
    EXPECT_FALSE(PermissionViewBtn::IsKeyValid());
    EXPECT_EQ(Http::Pending(), 0);
}

TEST_F(CoBuilderKey, AKeyLeftInThePlainPreferencesMovesToCredentials)
{
    Prefs::SetString("savedkey_42", "old-place");
    // This read does the move: it finds the key in the preferences, writes it to the credentials
    // and removes the plain copy.
    EXPECT_EQ(PermissionViewBtn::SavedKey(42), "old-place");
    EXPECT_FALSE(Prefs::HasKey("savedkey_42"));
    EXPECT_EQ(Saved(42), "old-place");
    PermissionViewBtn::DeleteKey(42);
    // Still empty after the delete, so no second copy was left in the preferences to be moved over
    // again.
    EXPECT_EQ(PermissionViewBtn::SavedKey(42), "");
}

TEST_F(CoBuilderKey, TheRoleFollowsTheAccessSetting)
{
    struct Case {
        WorldPermissionSetting setting;
        const char* label;
        bool keyButton;
        bool canModify;
    };
    // The label and the right to modify are separate values. Under All the label reads
    // "Co-builder" while CanModify stays false, and the key button appears just for ModifyByKey.
    const Case cases[] = {
        {WorldPermissionSetting::ViewOnly, "Visitor", false, false},
        {WorldPermissionSetting::ModifyByKey, "Visitor", true, false},
        {WorldPermissionSetting::All, "Co-builder", false, false},
    };
    for (const Case& c : cases) {
        EnterWorld(7, false, c.setting);
        const Ref<PermissionViewBtn> button = BuildHud();
        EXPECT_EQ(button->permissionText->Text(), c.label);
        EXPECT_EQ(button->keyButton->ActiveSelf(), c.keyButton);
        EXPECT_EQ(WorldState::CanModify(), c.canModify);
    }
    // No key is stored for world 7, so even the ModifyByKey entry has nothing to check and sends
    // nothing.
    EXPECT_EQ(Http::Pending(), 0);
}

TEST_F(CoBuilderKey, TheRolePopupLaysOutCleanlyInEveryWindow)
{
    // Three shapes, 16:9, 20:9 and 4:3, each with the three access settings, give nine layouts.
    // The size is set before the HUD is built.
    for (const glm::ivec2 size :
         {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}, glm::ivec2{1024, 768}}) {
        Window::SetSize(size);
        for (const WorldPermissionSetting setting :
             {WorldPermissionSetting::ViewOnly, WorldPermissionSetting::ModifyByKey,
              WorldPermissionSetting::All}) {
            EnterWorld(7, false, setting);
            BuildHud();
            PermissionPopup& popup = *hud->GetComponentInChildren<PermissionPopup>(true);
            popup.Open();
            // A second lets the opening motion finish, since boxes measured during it would not be
            // the final ones.
            AdvanceSeconds(1.0);
            const Box icon = popup.permissionImg->Owner().GetComponent<UiRect>()->CanvasBox();
            const Box text = popup.permissionText->Owner().GetComponent<UiRect>()->CanvasBox();
            EXPECT_TRUE(icon.Intersect(text).IsEmpty()) << size.x << ": the icon clears the text";
            // One canvas unit of slack lets nearly equal edges pass.
            EXPECT_LE(icon.max.y, text.max.y + 1.0f) << size.x << ": level with the first line";
            for (const std::string& fault : UiDriver::LayoutFaults()) {
                // ADD_FAILURE does not stop the test, so one run lists the faults of every window
                // and setting.
                ADD_FAILURE() << size.x << ": " << fault;
            }
            for (const std::string& cut : UiDriver::CutOffTexts()) {
                ADD_FAILURE() << size.x << " cut off: " << cut;
            }
        }
    }
}

TEST_F(CoBuilderKey, RuleGatingShowsByTheVisitorsPermission)
{
    struct Case {
        bool mine;
        bool restricted;
        bool allowedShown;
    };
    // An owner sees the allowed object whether or not the flag is set. A visitor loses it when the
    // flag is set, which is the one case that shows the refused object.
    const Case cases[] = {
        {true, true, true},
        {true, false, true},
        {false, false, true},
        {false, true, false},
    };
    for (const Case& c : cases) {
        EnterWorld(7, c.mine, WorldPermissionSetting::ViewOnly);
        WorldState::CurrentRule()->FlagSet(WorldRuleFlags::BuildPermission, c.restricted);
        const Ref<SceneObject> holder = SceneObject::Create("Gate");
        const Ref<SceneObject> allowed = SceneObject::Create("Allowed", holder);
        const Ref<SceneObject> refused = SceneObject::Create("Refused", holder);
        auto& gate = holder->AddComponent<RuleRestrict>();
        gate.ruleFlags = WorldRuleFlags::BuildPermission;
        // Each object is paired with the permission result it is shown for, so exactly one of the
        // two is active at a time.
        gate.stateMap = {{allowed, true}, {refused, false}};
        // The component joined an active holder before its flag and map were assigned. Switching
        // the holder off and on enables it again with both in place.
        holder->SetActive(false);
        holder->SetActive(true);
        StepFrames(2);
        EXPECT_EQ(allowed->ActiveSelf(), c.allowedShown) << c.mine << c.restricted;
        EXPECT_EQ(refused->ActiveSelf(), !c.allowedShown) << c.mine << c.restricted;
        holder->Destroy();
    }
}

} // namespace
} // namespace palomir
