/*
 * Tests leaving a world and the HUD's switches. For the leave flow a recording WorldExit replaces
 * the game's own, so a test decides when storage answers and then compares the calls in order.
 * Loading the Main scene builds the HUD, and with it the UIManager singleton; going Home removes
 * it again. The HUD tests build the view directly, change the manager, the input or the player,
 * and step time to see what follows.
 */
#include "ui/hud/UIManager.h"

#include "actors/input/TouchZone.h"
#include "actors/player/Player.h"

#include "foundation/hub/SignalHub.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "platform/ui/Joystick.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiDriver.h"
#include "ui/hud/HoldDownButton.h"
#include "ui/hud/HudView.h"
#include "ui/hud/WorldExit.h"
#include "ui/settings/SettingPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace palomir {
namespace {

/// Storage and the indicator as the leave flow sees them, recording every call. Storage
/// answers only when the test says so.
class RecordingExit : public WorldExit {
public:
    // The defaults describe an owner with full rights and a working server; a test changes just
    // what its case needs.
    bool mine = true;
    bool maintaining = false;
    WorldPermission permission = WorldPermission::All;
    bool keyValid = false;
    int edits = 0;

    // Calls that show or change the progress text go into shown instead, so the sequences compared
    // here hold storage steps, hides and timed notices.
    std::vector<std::string> calls;
    std::vector<std::string> shown; // every text the indicator showed, in order
    std::string progress;           // the text under the save lock now, empty when none
    // The callback from the latest push or snapshot, kept until the test answers.
    Done pending;

    bool IsMine() const override { return mine; }
    bool IsServerMaintaining() const override { return maintaining; }
    WorldPermission Permission() const override { return permission; }
    bool IsKeyValid() const override { return keyValid; }
    int ModifiedCount() const override { return edits; }
    void MarkAsDirty() override { calls.push_back("dirty"); }
    void CommitNow() override { calls.push_back("commit"); }
    void Push(Done done) override
    {
        calls.push_back("push");
        // Keeping the callback instead of calling it holds the leave flow at the point where it
        // waits for storage.
        pending = std::move(done);
    }
    void PullThenPushSnapshot(Done done) override
    {
        calls.push_back("snapshot");
        pending = std::move(done);
    }
    void DisposeRecord() override { calls.push_back("dispose"); }
    void ShowProgress(const std::string& message, const std::string& lock) override
    {
        EXPECT_EQ(lock, UIManager::SAVE_LOCK);
        progress = message;
        shown.push_back(message);
    }
    void ChangeProgress(const std::string& lock, const std::string& message) override
    {
        // A change for another lock, or one that comes when no text is up, leaves no trace, so
        // shown holds just the texts that were on screen under the save lock.
        if (lock == UIManager::SAVE_LOCK && !progress.empty()) {
            progress = message;
            shown.push_back(message);
        }
    }
    void HideProgress(const std::string&) override
    {
        calls.push_back("hide");
        progress.clear();
    }
    void ShowProgressFor(const std::string& message, float seconds) override
    {
        // std::to_string writes six decimals, so half a second is recorded as "0.500000".
        calls.push_back(message + " for " + std::to_string(seconds));
    }
    // Valid once a push or snapshot has been asked for. The callback is not cleared, so a test can
    // answer twice.
    void Answer(bool success) const { pending(success); }
};

class LeaveWorld : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SceneManager::Register("Home", [this] { ++homeLoads; });
        // The loader stores the new view, so hud refers to the latest Main scene after each load.
        SceneManager::Register("Main", [this] { hud = HudView::Build(); });
        exit = std::make_shared<RecordingExit>();
        // The exit is static, so the game's own is kept for TearDown to put back. The replacement
        // has to be in place before Main loads.
        gameExit = UIManager::GetWorldExit();
        UIManager::SetWorldExit(exit);
        SceneManager::Load("Main");
        StepFrames(1);
    }
    void TearDown() override
    {
        UIManager::SetWorldExit(gameExit);
        EngineFixture::TearDown();
    }
    // Looks the manager up on each call because a new load of Main brings a new one. It must not
    // be called after going Home, when there is no instance.
    UIManager& Manager() { return *UIManager::Instance(); }

    std::shared_ptr<RecordingExit> exit;
    std::shared_ptr<WorldExit> gameExit;
    Ref<HudView> hud;
    int homeLoads = 0;
};

TEST_F(LeaveWorld, TheOwnerCommitsPushesAndGoesHomeWhenStorageAnswers)
{
    hud->exit->Click();
    StepFrames(1);
    EXPECT_EQ(exit->calls, (std::vector<std::string>{"dirty", "commit", "push"}));
    EXPECT_EQ(exit->progress, "Saving world...");
    // Without an answer the world stays open, however far the saving has come.
    EXPECT_EQ(homeLoads, 0);

    exit->Answer(false); // a failed push still leaves
    StepFrames(1);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_TRUE(exit->progress.empty());
    EXPECT_FALSE(UIManager::Instance());
}

TEST_F(LeaveWorld, OnlyTheFirstExitAndTheFirstStorageAnswerCount)
{
    Manager().ExitToMainMenu();
    Manager().ExitToMainMenu();
    EXPECT_EQ(exit->calls, (std::vector<std::string>{"dirty", "commit", "push"}));
    // A whole-file push answers once per attempt.
    exit->Answer(false);
    // This second answer comes before any frame has passed, so the flow itself has to ignore it;
    // otherwise the record would be disposed of twice.
    exit->Answer(true);
    StepFrames(2);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(std::count(exit->calls.begin(), exit->calls.end(), "dispose"), 1);
}

TEST_F(LeaveWorld, TheOwnerInMaintenanceGoesHomeAtOnceWithABackupNotice)
{
    exit->maintaining = true;
    Manager().ExitToMainMenu();
    StepFrames(1);
    EXPECT_EQ(homeLoads, 1);
    // No push appears because the server is not asked during maintenance. The hide comes before
    // the timed notice, which would otherwise be taken down with the save text.
    EXPECT_EQ(exit->calls, (std::vector<std::string>{"dirty", "commit", "dispose", "hide",
                                                     "Backing up world... for 0.500000"}));
    EXPECT_TRUE(exit->progress.empty());
}

TEST_F(LeaveWorld, AVisitorSavesOnlyWithEditRightsAndThreeEdits)
{
    struct Case {
        WorldPermission permission;
        bool keyValid;
        int edits;
        bool saves;
    };
    // Shows which condition decides: view-only never saves, even with a valid key; the key matters
    // for ModifyByKey and not for All; and 3 edits are enough where 2 are not.
    const Case cases[] = {
        {WorldPermission::ViewOnly, true, 10, false},
        {WorldPermission::ModifyByKey, false, 10, false},
        {WorldPermission::ModifyByKey, true, 3, true},
        {WorldPermission::ModifyByKey, true, 2, false},
        {WorldPermission::All, false, 3, true},
        {WorldPermission::All, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.permission) << " key " << c.keyValid << " edits " << c.edits);
        // The case before ended at Home, so a fresh world is loaded for this one.
        SceneManager::Load("Main");
        StepFrames(1);
        homeLoads = 0;
        // The recording exit is shared by the cases, so its calls are cleared to keep the last
        // case out of the comparison.
        exit->calls.clear();
        exit->mine = false;
        exit->permission = c.permission;
        exit->keyValid = c.keyValid;
        exit->edits = c.edits;
        Manager().ExitToMainMenu();
        StepFrames(1);
        if (c.saves) {
            // A visitor's save takes a snapshot in place of the owner's commit and push, and it
            // too waits for the answer before leaving.
            EXPECT_EQ(exit->calls, (std::vector<std::string>{"dirty", "snapshot"}));
            EXPECT_EQ(homeLoads, 0);
            exit->Answer(false);
            StepFrames(1);
        } else {
            // With nothing to save, the record is dropped and Home loads without any answer from
            // storage.
            EXPECT_EQ(exit->calls, (std::vector<std::string>{"dirty", "dispose"}));
            EXPECT_TRUE(exit->shown.empty() || exit->progress.empty());
        }
        EXPECT_EQ(homeLoads, 1);
    }
}

TEST_F(LeaveWorld, TheMadeUpPercentageClimbsBelow98AndEndsAtFivePointTwoSeconds)
{
    Manager().ExitToMainMenu();
    AdvanceSeconds(5.1);
    // The plain message and four percentages; the fifth percentage arrives at 5.2 seconds, between
    // the two checks.
    ASSERT_EQ(exit->shown.size(), 5u);
    AdvanceSeconds(0.2);
    ASSERT_EQ(exit->shown.size(), 6u);
    // The percentages are checked against bands, not exact values. The bands do not overlap, so
    // staying inside them proves that the number climbs, and the last one ends at 97.
    const int lows[] = {10, 20, 40, 60, 80};
    const int highs[] = {19, 39, 59, 79, 97};
    for (int i = 0; i < 5; ++i) {
        const std::string& text = exit->shown[static_cast<size_t>(i) + 1];
        ASSERT_EQ(text.rfind("Saving world...", 0), 0u) << text;
        ASSERT_EQ(text.back(), '%');
        // Skips the 15 characters of "Saving world..." and drops the percent sign; std::stoi
        // passes over a space before the digits.
        const int percent = std::stoi(text.substr(15, text.size() - 16));
        EXPECT_GE(percent, lows[i]);
        EXPECT_LE(percent, highs[i]);
    }
}

TEST_F(LeaveWorld, AnEarlyAnswerShowsNoPercentage)
{
    Manager().ExitToMainMenu();
    // Half a second is before the first percentage. The 6 seconds that follow reach past the last
    // step at 5.2, so a timer left running would have had its chance.
    AdvanceSeconds(0.5);
    exit->Answer(true);
    AdvanceSeconds(6.0);
    EXPECT_EQ(exit->shown, (std::vector<std::string>{"Saving world..."}));
}

class Hud : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        hud = HudView::Build();
        StepFrames(1);
    }
    Ref<HudView> hud;
};

TEST_F(Hud, HidingFadesToATenthAndStopsTakingThePointerAtOnce)
{
    UIManager& manager = *hud->manager;
    manager.ChangeState(false);
    // Checked with no time passed: input is cut off at once, while the fade needs its 0.6 seconds.
    EXPECT_FALSE(manager.canvasGroup->Interactable());
    EXPECT_FALSE(manager.canvasGroup->BlocksPointer());
    AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(manager.canvasGroup->Alpha(), 0.1f);
    // Takes the opposite value, so false shows the HUD again.
    manager.ChangeStateReverted(false);
    EXPECT_TRUE(manager.canvasGroup->Interactable());
    AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(manager.canvasGroup->Alpha(), 1.0f);
}

TEST_F(Hud, FlyingSwapsTheJumpButtonForTheFlyControlsOnlyOnAChange)
{
    UIManager& manager = *hud->manager;
    EXPECT_TRUE(manager.jumpButton->ActiveSelf());
    EXPECT_FALSE(manager.flyControlButtons->ActiveSelf());
    manager.SwitchMovementMode(true);
    EXPECT_FALSE(manager.jumpButton->ActiveSelf());
    EXPECT_TRUE(manager.flyControlButtons->ActiveSelf());
    // The same value again leaves what others changed alone.
    manager.jumpButton->SetActive(true);
    manager.SwitchMovementMode(true);
    EXPECT_TRUE(manager.jumpButton->ActiveSelf());
}

TEST_F(Hud, BlueprintModeSwapsCamerasAndTheWorldHud)
{
    UIManager& manager = *hud->manager;
    Ref<SceneObject> cam = SceneObject::Create("WorldCam");
    Ref<SceneObject> blueprintCam = SceneObject::Create("BlueprintCam");
    manager.worldCams = {cam};
    manager.blueprintCam = blueprintCam;
    // The world cameras and the world HUD go off together as the blueprint camera comes on; the
    // call with false below must undo all three.
    manager.SwitchCamMode(true);
    EXPECT_FALSE(cam->ActiveSelf());
    EXPECT_TRUE(blueprintCam->ActiveSelf());
    EXPECT_FALSE(manager.worldUI->ActiveSelf());
    manager.SwitchCamMode(false);
    EXPECT_TRUE(cam->ActiveSelf());
    EXPECT_FALSE(blueprintCam->ActiveSelf());
    EXPECT_TRUE(manager.worldUI->ActiveSelf());
}

TEST_F(Hud, AnUnreachableTouchZoneCountsAsAnOverlay)
{
    // Compared with a starting count, so overlays that were already there do not matter.
    const int before = SignalHub::OverlayCount();
    hud->manager->OnTouchZoneReachableStateChange(false);
    EXPECT_EQ(SignalHub::OverlayCount(), before + 1);
    hud->manager->OnTouchZoneReachableStateChange(true);
    EXPECT_EQ(SignalHub::OverlayCount(), before);
}

TEST_F(Hud, APopupOverTheWorldCountsAsAnOverlayUntilItCloses)
{
    AdvanceSeconds(0.1);
    const int before = SignalHub::OverlayCount();
    hud->settingPopup->Open();
    // Nobody reports the zone as covered here. The open popup has to be noticed over it, which
    // needs time to pass.
    AdvanceSeconds(0.6);
    EXPECT_EQ(SignalHub::OverlayCount(), before + 1) << "the touch zone's middle is covered";
    hud->settingPopup->Hide();
    AdvanceSeconds(0.8);
    EXPECT_EQ(SignalHub::OverlayCount(), before);
}

TEST_F(Hud, TheUpAndDownControlsGiveTheFlyDirection)
{
    hud->manager->SwitchMovementMode(true);
    EXPECT_EQ(hud->FlyDirection(), 0.0f);
    hud->flyUp->SetHeldByCode(true);
    // Up counts as 1 and down as -1, and the two are added: both held give 0, and letting go of up
    // leaves -1.
    EXPECT_EQ(hud->FlyDirection(), 1.0f);
    hud->flyDown->SetHeldByCode(true);
    EXPECT_EQ(hud->FlyDirection(), 0.0f);
    hud->flyUp->SetHeldByCode(false);
    EXPECT_EQ(hud->FlyDirection(), -1.0f);
}

TEST_F(Hud, DesktopKeysWorkTheHudButNotWhileTyping)
{
    // Steps a frame after the press and another after the release, so that the two are not handled
    // in the same frame.
    auto press = [this](Key key) {
        Input::Inject(InputEvent::KeyDown(key));
        StepFrames(1);
        Input::Inject(InputEvent::KeyUp(key));
        StepFrames(1);
    };
    press(Key::H);
    EXPECT_TRUE(hud->manager->mountToggle->IsOn());

    Input::SetTextFieldFocused(true);
    press(Key::H);
    Input::SetTextFieldFocused(false);
    // Still on from the first press; a second one getting through would have flipped it off.
    EXPECT_TRUE(hud->manager->mountToggle->IsOn());
}

TEST_F(Hud, TheSwitchesAndStickDriveThePlayer)
{
    // The player appears after the HUD, and one frame must be enough for it to be given the HUD's
    // stick.
    SceneObject::Create("Player", {}, [](SceneObject& o) { o.AddComponent<Player>(); });
    Player& player = *Player::Instance();
    StepFrames(1);
    EXPECT_EQ(player.joystick.Get(), hud->joystick.Get());

    hud->manager->flyToggle->SetIsOn(true);
    hud->sprint->SetIsOn(true);
    EXPECT_TRUE(player.IsFlying());
    EXPECT_TRUE(player.IsSprinting());

    // The player's own key flips its switch; the HUD follows without raising anything.
    player.SetFlying(false);
    StepFrames(1);
    EXPECT_FALSE(hud->manager->flyToggle->IsOn());
    // Following the player's flying state must leave the sprint switch and its effect as they
    // were.
    EXPECT_TRUE(player.IsSprinting());
}

TEST_F(Hud, OnlyPressesThatNoControlTookReachTheWorld)
{
    Ref<SceneObject> zoneObject =
        SceneObject::Create("Zone", {}, [](SceneObject& o) { o.AddComponent<TouchZone>(); });
    Ref<TouchZone> zone(*zoneObject->GetComponent<TouchZone>());
    // The zone is handed over inside the creation callback, so the player has it from the start.
    SceneObject::Create("Player", {},
                        [&](SceneObject& o) { o.AddComponent<Player>().touchZone = zone; });
    StepFrames(1);
    int taps = 0;
    zone->onClick.Subscribe([&](glm::vec2) { ++taps; });
    auto clickAt = [this](glm::vec2 at) {
        // The pointer is moved there first, and frames pass between press and release, so the
        // click runs as it would from a real mouse.
        Input::Inject(InputEvent::MouseMove(at));
        Input::Inject(InputEvent::MouseDown(MouseButton::Left, at));
        StepFrames(2);
        Input::Inject(InputEvent::MouseUp(MouseButton::Left, at));
        StepFrames(2);
    };
    // A control that opens nothing over the world.
    const Box view = UiDriver::ScreenRect(*UiDriver::Find("View"));
    clickAt((view.min + view.max) * 0.5f);
    // The View button took this press. The next click, on open world, shows that the zone does
    // count taps.
    EXPECT_EQ(taps, 0);
    clickAt({640, 360}); // the middle of the window: the world
    EXPECT_EQ(taps, 1);
    // The stick's zone, low on the left, takes fingers only: the mouse taps the world there.
    const Box stick = UiDriver::ScreenRect(hud->joystick->Owner());
    clickAt((stick.min + stick.max) * 0.5f);
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(hud->joystick->IsHeld());
}

} // namespace
} // namespace palomir
