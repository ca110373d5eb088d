/*
 * Registers a few popups by name with a GlobalUI and checks which are active and how many overlays
 * SignalHub counts as they open and close. Showing a popup raises the count at once, but closing
 * one by switching its object off is only noticed by a poll, so those tests let a little time
 * pass. CloseAllPopup does not wait for the poll. The fixture registers the popups before the
 * first frame, after which they must be hidden and set up.
 */
#include "ui/popups/GlobalUI.h"
#include "foundation/hub/SignalHub.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "ui/popups/IInitializable.h"
#include "ui/settings/SettingPopup.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

// Takes the place of a popup with set-up work of its own and counts how often that is run.
struct SetUpWhileHidden : Component, IInitializable {
    void Init() override { ++inits; }
    int inits = 0;
};

class GlobalUITest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The overlay count is shared by the whole process, so one left over from another test
        // would spoil the numbers here.
        SignalHub::ClearOverlays();
        root = SceneObject::Create("GlobalUI", {}, [&](SceneObject& o) {
            ui = Ref<GlobalUI>(o.AddComponent<GlobalUI>());
        });
        changeLog = SceneObject::Create("ChangeLog", root, [&](SceneObject& o) {
            setUp = Ref<SetUpWhileHidden>(o.AddComponent<SetUpWhileHidden>());
        });
        other = SceneObject::Create("Other", root);
        ui->Register("ChangeLog", changeLog);
        ui->Register("ChangeLog", other); // the first entry of a name wins
        ui->Register("PurchasePopup", other);
        StepFrames(1);
    }
    Ref<SceneObject> root;
    Ref<SceneObject> changeLog;
    Ref<SceneObject> other;
    Ref<GlobalUI> ui;
    Ref<SetUpWhileHidden> setUp;
};

// Uses the plain engine fixture because GlobalUITest starts a registry in SetUp, which would be
// before the settings below are stored.
TEST_F(EngineFixture, TheStoredSettingsApplyWhenTheRegistryStarts)
{
    Prefs::SetInt("Setting_SFX", 0);
    Prefs::SetInt("Setting_FPS", 2);
    // The map is shared, so it is emptied: the value found in it at the end must have come from
    // the stored settings.
    SettingPopup::SettingProps().clear();
    SceneObject::Create("GlobalUI", {}, [](SceneObject& o) { o.AddComponent<GlobalUI>(); });
    StepFrames(1);
    EXPECT_EQ(AudioMixer::MasterVolume(), 0.0f) << "Home plays in silence too";
    // The stored number picks a rate and is not the rate itself: 2 gives 57.
    EXPECT_EQ(Engine::TargetFrameRate(), 57);
    EXPECT_EQ(SettingPopup::SettingProps().at("SFX"), 0);
    Prefs::DeleteKey("Setting_SFX");
    Prefs::DeleteKey("Setting_FPS");
}

TEST_F(GlobalUITest, PopupsStartHiddenAndSetUp)
{
    EXPECT_FALSE(changeLog->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    // The set-up runs exactly once even though the popup is not shown.
    EXPECT_EQ(setUp->inits, 1);
    EXPECT_EQ(ui->GetPopup("ChangeLog").Get(), changeLog.Get());
    // Names are matched with their case.
    EXPECT_FALSE(ui->GetPopup("changelog"));
}

TEST_F(GlobalUITest, OverlayStateFollowsOpenPopupsWithinAPoll)
{
    GlobalUI::ShowPopup("ChangeLog");
    EXPECT_TRUE(changeLog->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_EQ(root->Child(root->ChildCount() - 1).Name(), "ChangeLog") << "drawn on top";
    EXPECT_EQ(SignalHub::OverlayCount(), 1);
    // Long enough for several polls, none of which may drop the count while the popup is open.
    AdvanceSeconds(0.5);
    EXPECT_EQ(SignalHub::OverlayCount(), 1) << "still open";
    changeLog->SetActive(false);
    AdvanceSeconds(0.12);
    EXPECT_EQ(SignalHub::OverlayCount(), 0);
}

TEST_F(GlobalUITest, UnknownNameHoldsTheOverlayOnlyUntilThePoll)
{
    // The count goes up even though no popup has this name; the poll then finds nothing open and
    // takes it back.
    GlobalUI::ShowPopup("NoSuchPopup");
    EXPECT_EQ(SignalHub::OverlayCount(), 1);
    AdvanceSeconds(0.12);
    EXPECT_EQ(SignalHub::OverlayCount(), 0);
}

TEST_F(GlobalUITest, CloseAllDropsTheOverlayAtOnce)
{
    GlobalUI::ShowPopup("ChangeLog");
    GlobalUI::ShowPopup("PurchasePopup");
    // Both popups are open at this point, and no time passes before the count is read.
    ui->CloseAllPopup();
    EXPECT_FALSE(changeLog->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_EQ(SignalHub::OverlayCount(), 0);
}

TEST_F(GlobalUITest, AThemedPopupEasesInAgainAfterItsClosingFadedItOut)
{
    Ref<SceneObject> canvas = Canvas::CreateScreen("Popups");
    const Ref<Popup> dialog = Dialog(canvas, "Event", [](Column& body) { body.Label("Go"); });
    // Switched off by hand, so that ShowPopup is what brings it up the first time.
    dialog->Owner().SetActive(false);
    ui->Register("Themed", Ref<SceneObject>(dialog->Owner()));
    GlobalUI::ShowPopup("Themed");
    AdvanceSeconds(0.5);
    dialog->Hide();
    // Lets the fade out finish, so the second showing starts from a popup that is fully faded.
    AdvanceSeconds(0.5);
    ASSERT_FALSE(dialog->IsShown());
    GlobalUI::ShowPopup("Themed");
    AdvanceSeconds(0.5);
    EXPECT_TRUE(dialog->IsShown());
    // Activating the object alone would leave it at its faded alpha; the full value shows that it
    // eased in again.
    EXPECT_FLOAT_EQ(dialog->Owner().GetComponent<FadeGroup>()->Alpha(), 1.0f);
}

} // namespace
} // namespace palomir
