/*
 * Switches the parts of the HUD on and off, reports overlays to the signal hub and runs the way
 * out of a world. Leaving goes from `ExitToMainMenu` to the owner's or the visitor's branch; a
 * branch that saves shows the indicator, starts the push and leaves the scene change to the
 * callback from `GoHomeOnce`. World storage and the indicator are reached only through the shared
 * `worldExit`, which can be replaced. Builder-set references are tested before use, so a HUD
 * without some of its pieces still works.
 */
#include "ui/hud/UIManager.h"

#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalData.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "ui/hud/StorageWorldExit.h"
#include "ui/hud/WorldExit.h"

#include <array>

namespace palomir {
namespace {

constexpr const char* HOME_SCENE = "Home";
constexpr const char* SAVING_MESSAGE = "Saving world...";
constexpr const char* BACKUP_MESSAGE = "Backing up world...";

/// When each made-up percentage shows, in seconds of game time, and the whole numbers it is
/// drawn from. It never reaches 98, so it cannot look finished before storage answers.
struct FakeStep {
    float at;
    int low;
    int high;
};
// The ranges rise without overlapping, so a later number is higher than an earlier one whatever is
// drawn.
constexpr std::array<FakeStep, 5> FAKE_STEPS{{
    {0.8f, 10, 19},
    {2.0f, 20, 39},
    {3.2f, 40, 59},
    {4.2f, 60, 79},
    {5.2f, 80, 97},
}};

Ref<UIManager> registered;
std::shared_ptr<WorldExit> worldExit = std::make_shared<StorageWorldExit>();

} // namespace

Ref<UIManager> UIManager::Instance()
{
    return registered;
}

void UIManager::SetWorldExit(std::shared_ptr<WorldExit> exit)
{
    worldExit = std::move(exit);
}

const std::shared_ptr<WorldExit>& UIManager::GetWorldExit()
{
    return worldExit;
}

void UIManager::OnCreate()
{
    // The first HUD created keeps the registration; a second one leaves it alone.
    if (!registered) {
        registered = Ref<UIManager>(*this);
    }
}

void UIManager::OnDestroy()
{
    // Only the registered HUD clears the entry, so the end of another one doesn't unregister it.
    if (registered.Get() == this) {
        registered = {};
    }
    // A HUD that goes while something covers its world overlays nothing any more.
    SignalHub::SetOverlayState(*this, false);
    if (Ref<GlobalData> root = GlobalData::Instance()) {
        SignalHub::SetOverlayState(*root, false);
    }
}

void UIManager::SwitchCamMode(bool isBlueprint)
{
    for (const Ref<SceneObject>& cam : worldCams) {
        if (cam) {
            cam->SetActive(!isBlueprint);
        }
    }
    if (blueprintCam) {
        blueprintCam->SetActive(isBlueprint);
    }
    if (worldUI) {
        worldUI->SetActive(!isBlueprint);
    }
}

void UIManager::SwitchMovementMode(bool isFlying)
{
    // The cached state starts as false, so the buttons keep the state they were built with until
    // the first call with true.
    if (isFlying == cachedFlyingState) {
        return;
    }
    cachedFlyingState = isFlying;
    if (jumpButton) {
        jumpButton->SetActive(!isFlying);
    }
    if (flyControlButtons) {
        flyControlButtons->SetActive(isFlying);
    }
}

void UIManager::Show()
{
    FadeGroup* group = canvasGroup.Get();
    if (!group) {
        return;
    }
    // A fade still running the other way would compete with the new one for the alpha.
    Tween::StopAll(*group);
    Tween::Fade(*group, 1.0f, FADE_SECONDS);
    group->SetInteractable(true);
    group->SetBlocksPointer(true);
}

void UIManager::Hide()
{
    FadeGroup* group = canvasGroup.Get();
    if (!group) {
        return;
    }
    Tween::StopAll(*group);
    Tween::Fade(*group, HIDDEN_ALPHA, FADE_SECONDS);
    // Input stops here and not at the end of the fade, so a fading HUD takes no more presses.
    group->SetInteractable(false);
    group->SetBlocksPointer(false);
}

void UIManager::ChangeState(bool state)
{
    state ? Show() : Hide();
}

void UIManager::ChangeStateReverted(bool state)
{
    state ? Hide() : Show();
}

void UIManager::OnTouchZoneReachableStateChange(bool state)
{
    // An unreachable zone counts as covered, hence the negation. This HUD is the owner here and
    // the root object is for a blocked zone, so clearing one state leaves the other standing.
    SignalHub::SetOverlayState(*this, !state);
}

void UIManager::OnTouchZoneBlockedStateChange(bool state)
{
    // The root object is the owner key of a blocked touch zone; nothing else reports under it.
    if (Ref<GlobalData> root = GlobalData::Instance()) {
        SignalHub::SetOverlayState(*root, state);
    }
}

void UIManager::SetMainCanvasView()
{
    if (MainCanvas) {
        MainCanvas->SetActive(!MainCanvas->ActiveSelf());
    }
}

void UIManager::ExitToMainMenu()
{
    if (isOuting) {
        return;
    }
    // Set before any work and not reset, so repeated presses can't start a second save or scene
    // load.
    isOuting = true;
    // The copy keeps this object alive and the same through the whole flow, even if `SetWorldExit`
    // replaces the shared one meanwhile.
    const std::shared_ptr<WorldExit> exit = worldExit;
    if (!exit) {
        SceneManager::Load(HOME_SCENE);
        return;
    }
    exit->MarkAsDirty();
    if (exit->IsMine()) {
        LeaveOwnWorld(exit);
    } else {
        LeaveVisitedWorld(exit);
    }
}

void UIManager::LeaveOwnWorld(const std::shared_ptr<WorldExit>& exit)
{
    // Commits before the server state is asked, so the device copy is written whether or not a
    // push follows.
    exit->CommitNow();
    StartSaveIndicator(exit);
    if (exit->IsServerMaintaining()) {
        // The world stays in the device copy and goes up at the next push.
        exit->DisposeRecord();
        exit->HideProgress(SAVE_LOCK);
        SceneManager::Load(HOME_SCENE);
        exit->ShowProgressFor(BACKUP_MESSAGE, BACKUP_NOTICE_SECONDS);
        return;
    }
    // The pending-merge backup stays: it is deleted only once a push has succeeded, and it
    // may belong to another world.
    exit->Push(GoHomeOnce(exit));
}

void UIManager::LeaveVisitedWorld(const std::shared_ptr<WorldExit>& exit)
{
    const WorldPermission permission = exit->Permission();
    const bool mayEdit = permission == WorldPermission::All ||
                         (permission == WorldPermission::ModifyByKey && exit->IsKeyValid());
    // With the limit at 3, a visitor who made 2 edits leaves at once and nothing is sent, while 3
    // edits start a push. `ModifyByKey` without an accepted key counts as no permission, however
    // many edits there are.
    if (!mayEdit || exit->ModifiedCount() < VISITOR_SAVE_EDITS) {
        exit->DisposeRecord();
        SceneManager::Load(HOME_SCENE);
        return;
    }
    StartSaveIndicator(exit);
    exit->PullThenPushSnapshot(GoHomeOnce(exit));
}

void UIManager::StartSaveIndicator(const std::shared_ptr<WorldExit>& exit)
{
    exit->ShowProgress(SAVING_MESSAGE, SAVE_LOCK);
    CreateFakeLoad(SAVING_MESSAGE, SAVE_LOCK);
}

std::function<void(bool)> UIManager::GoHomeOnce(std::shared_ptr<WorldExit> exit)
{
    // A whole-file push calls back once per attempt; only the first answer leaves.
    auto answered = std::make_shared<bool>(false);
    return [exit = std::move(exit), answered](bool) {
        if (*answered) {
            return;
        }
        *answered = true;
        exit->HideProgress(SAVE_LOCK);
        SceneManager::Load(HOME_SCENE);
        // The record is freed only after an answer, so the flow doesn't take it away while the
        // push is running.
        exit->DisposeRecord();
    };
}

void UIManager::CreateFakeLoad(const std::string& message, const std::string& lock)
{
    for (const FakeStep& step : FAKE_STEPS) {
        // The timers run independently from the moment of this call. They capture the strings by
        // value because they fire after it has returned.
        Commons::SetTimeout(
            *this,
            [message, lock, step] {
                if (const std::shared_ptr<WorldExit>& exit = worldExit) {
                    // The upper bound is exclusive, so 1 is added: the first step draws from 10 to
                    // 19 and may show "Saving world...14%".
                    const int percent = Random::Global().Range(step.low, step.high + 1);
                    exit->ChangeProgress(lock, message + std::to_string(percent) + "%");
                }
            },
            step.at);
    }
}

} // namespace palomir
