/*
 * Runs the tutorial's place-and-break exercise and its opening and closing. OnStart decides
 * whether the tutorial runs at all; TutorialPlace then shows a guide box, whose trigger calls
 * PlaceBlockToDestroy, and physics steps watch the placed block until its cell is empty. Skip and
 * Finish differ only in what they log before Close. The guide box is an object of its own, so the
 * flow has to destroy it on each way out.
 */
#include "ui/tutorial/MainTutorialFlow.h"

#include "actors/camera/CameraSystem.h"
#include "actors/player/GuideBox.h"
#include "actors/player/Player.h"
#include "foundation/math/CommonMath.h"
#include "online/services/ServiceManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

MainTutorialFlow*& Current()
{
    static MainTutorialFlow* instance = nullptr;
    return instance;
}

// A cell's integer position is its low corner: cell (3, 4, 5) has its centre at (3.5, 4.5, 5.5).
constexpr glm::vec3 CELL_CENTRE{0.5f, 0.5f, 0.5f};
/// How far below the box the third-person view aims, in units.
constexpr float HEAD_CLEARANCE = 0.8f;

// Adds a fixed offset in world axes to the player's position and rounds to a cell; the player's
// rotation plays no part. Without a player it starts from the origin.
glm::ivec3 AheadOfPlayer()
{
    const Player* player = Player::Instance();
    const glm::vec3 feet = player ? player->GetTransform().Position() : glm::vec3(0.0f);
    return CommonMath::RoundToInt(feet + MainTutorialFlow::BLOCK_OFFSET);
}

} // namespace

MainTutorialFlow* MainTutorialFlow::Instance()
{
    return Current();
}

bool MainTutorialFlow::IsRunning()
{
    const MainTutorialFlow* flow = Current();
    return flow && flow->Owner().ActiveInHierarchy();
}

// Hands out the shared value itself, so callers can write it as well as read it; it starts at 1.
int& MainTutorialFlow::PriceMultiplier()
{
    static int multiplier = 1;
    return multiplier;
}

void MainTutorialFlow::OnCreate()
{
    Current() = this;
}

void MainTutorialFlow::OnDestroy()
{
    if (Current() == this) {
        Current() = nullptr;
    }
    if (GuideBox* box = guideBox.Get()) {
        box->Owner().Destroy();
    }
}

void MainTutorialFlow::OnStart()
{
    const bool mine = isMine ? isMine() : WorldState::IsMine();
    // Leaving here does not set the flag, so a visit to someone else's world does not use up the
    // tutorial.
    if (!mine || Prefs::GetInt(KEY_TUTORIAL_COMPLETED) != 0) {
        Owner().SetActive(false);
        return;
    }
    // Marked as completed when it starts, so a player who quits halfway does not get it again.
    Prefs::SetInt(KEY_TUTORIAL_COMPLETED, 1);
    if (auto* fade = Owner().GetComponent<FadeGroup>()) {
        fade->SetAlpha(0.0f);
        Tween::Fade(*fade, 1.0f, FADE_SECONDS);
    }
    guideBox = GuideBox::Create();
    guideBox->Owner().SetActive(false);
    ServiceManager::TryLog("tut_start");
}

// Expects a cell's low corner and adds the centre itself. For cell (3, 10, 5) it aims at height
// 10.5, or 9.7 in third person.
void MainTutorialFlow::LookAt(glm::vec3 point)
{
    CameraSystem* cameras = CameraSystem::Instance();
    if (!cameras) {
        return;
    }
    // The third-person view looks over the player's head, which would hide a box straight
    // ahead: it aims a little below, so that the box shows above the head.
    const glm::vec3 below =
        cameras->IsShowingTPS() ? glm::vec3(0, HEAD_CLEARANCE, 0) : glm::vec3(0);
    cameras->CamLockTo(point + CELL_CENTRE - below, LOOK_SECONDS, LOOK_HOLD_SECONDS);
}

void MainTutorialFlow::TutorialPlace()
{
    const glm::ivec3 cell = AheadOfPlayer();
    if (GuideBox* box = guideBox.Get()) {
        box->Owner().SetActive(true);
        box->MoveTo(glm::vec3(cell) + CELL_CENTRE);
        // The box could outlive the flow, so its trigger holds a reference that it checks first.
        box->onTrigger = [ref = Ref<MainTutorialFlow>(*this)] {
            if (MainTutorialFlow* flow = ref.Get()) {
                flow->PlaceBlockToDestroy();
            }
        };
    }
    LookAt(glm::vec3(cell));
}

void MainTutorialFlow::PlaceBlockToDestroy()
{
    // Where the player stands now, not where the box was put.
    const glm::ivec3 cell = AheadOfPlayer();
    World* world = World::Instance();
    const BlockPallete* palette = world && world->blocktypes ? world->blocktypes.get() : nullptr;
    const int stone = palette && palette->stone ? palette->stone->blockId : 0;
    // On failure the box, its trigger and the current step stay as they are, so the trigger can
    // try again.
    if (!world || !world->PlaceBlockFree(cell, stone, 0)) {
        Log::Warning("The tutorial's block could not be placed at {} {} {}", cell.x, cell.y,
                     cell.z);
        return;
    }
    placedLocation = cell;
    // Set only once the block is in place, because OnPhysicsStep takes block id 0 in that cell for
    // a broken block.
    waitingForBreak = true;
    LookAt(glm::vec3(cell));
    if (GuideBox* box = guideBox.Get()) {
        box->onTrigger = nullptr;
        box->Owner().SetActive(false);
    }
    if (placeStep) {
        placeStep->SetActive(false);
    }
    if (destroyStep) {
        destroyStep->SetActive(true);
    }
}

// Polls the cell, so it does not matter how the block went; another block put in its place does
// not count as a break.
void MainTutorialFlow::OnPhysicsStep()
{
    if (!waitingForBreak || World::GetBlockId(placedLocation) != 0) {
        return;
    }
    // Cleared before the event is raised, so one break is reported once.
    waitingForBreak = false;
    onDestroyBlock.Raise();
    if (GuideBox* box = guideBox.Get()) {
        box->Owner().Destroy();
    }
    guideBox.Reset();
    if (destroyStep) {
        destroyStep->SetActive(false);
    }
}

// Gives the name of the first active child after the welcome: with children 0 and 2 active, that
// of child 2. It is empty when only the welcome shows, and Skip then logs nothing.
std::string MainTutorialFlow::CurrentStep() const
{
    const SceneObject* list = steps.Get();
    if (!list) {
        return {};
    }
    // The first step is the welcome and never counts.
    for (int i = 1; i < list->ChildCount(); ++i) {
        if (list->Child(i).ActiveSelf()) {
            return list->Child(i).Name();
        }
    }
    return {};
}

void MainTutorialFlow::Skip()
{
    if (const std::string step = CurrentStep(); !step.empty()) {
        ServiceManager::TryLog("tut_skip", "step", step);
    }
    Close();
}

void MainTutorialFlow::Finish()
{
    ServiceManager::TryLog("tut_finish");
    Close();
}

void MainTutorialFlow::Close()
{
    waitingForBreak = false;
    if (GuideBox* box = guideBox.Get()) {
        box->Owner().Destroy();
    }
    guideBox.Reset();
    // The flow is switched off, not destroyed: Instance still returns it, while IsRunning answers
    // false.
    Owner().SetActive(false);
}

} // namespace palomir
