/*
 * Runs placement mode: a ghost of the chosen blueprint starts at the player's cell, is moved and
 * turned, and ends as a stored guided build or as finished blocks paid for in coins. Open
 * activates the screen and InitVisualizer makes the ghost. Each move or turn tests it against the
 * world again and passes the answer to SetCanPlace, whose flag Place and InstantBuild read. Both
 * ways out take what they need from the ghost before CancelViewMode destroys it, and move the
 * player only after that.
 */
#include "blueprints/placement/BlueprintUI.h"

#include "actors/player/Player.h"
#include "blueprints/capture/BoxOrbitCamera.h"
#include "blueprints/ghost/BlueprintGhosts.h"
#include "blueprints/ghost/BlueprintGroupVisualizer.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/math/CommonMath.h"
#include "foundation/settings/Settings.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "storage/world/BlueprintProgressInfo.h"
#include "storage/world/WorldState.h"
#include "ui/hud/UIManager.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/GlobalUI.h"
#include "voxel/cell/CellWord.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

// Added to the ghost's centre to give the orbit camera its second starting point: 50 up against 10
// along x and z, so the first view is steep.
constexpr glm::vec3 CAMERA_OFFSET{10.0f, 50.0f, 10.0f};
/// The column scan for the teleport after an instant build starts here, whatever the world's
/// height.
constexpr int TELEPORT_SCAN_TOP = 89;
constexpr glm::vec4 PRICE_SHORT{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 PRICE_OK{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float QUARTER_DEGREES = 90.0f;

const char* const COBUILDER_TEXT = "Only Instantly build is allowed in co-builder mode";
const char* const COLLIDING_TEXT = "Buildings are colliding with other blocks";
const char* const OUTSIDE_TEXT = "Buildings are outside the world";

/// The player's cell. Standing on a block lower than a whole cell (settled snow, a slab) puts
/// the feet inside that block's cell: the ghost then starts on top of it, or its bottom layer
/// would collide with the very ground under the player.
glm::ivec3 StartCell(glm::vec3 feet)
{
    // Flooring keeps negative coordinates in the right cell: feet at x = -0.3 are in cell -1,
    // where a plain cast would give 0.
    glm::ivec3 cell = CommonMath::FloorToInt(feet);
    const BlockType* ground = World::GetBlockType(cell);
    // Feet at y = 64.5 on a half-high slab floor to 64, the slab's own cell, so the start becomes
    // 65. An empty cell, a full cube or no block type leaves the cell as it is.
    if (ground && ground->isNonCube && !World::IsEmptyHere(cell)) {
        cell.y += 1;
    }
    return cell;
}

// A turn about the vertical axis, in degrees. Plus 90 carries +z to +x and +x to -z, which is the
// sense Move and BasePosition rely on.
glm::quat Yaw(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

void LogBlueprint(const std::string& name, const char* action)
{
    const AnalyticsParameter parameters[] = {{"name", name}, {"action", std::string(action)}};
    ServiceManager::TryLog("blueprint", parameters);
}

} // namespace

// The manager, its placement screen and the component on it may each be absent; then nothing is
// activated and the caller gets false.
bool BlueprintUI::Open(const std::string& bluePrintUniqueId)
{
    UIManager* manager = UIManager::Instance().Get();
    SceneObject* screen = manager ? manager->blueprintUI.Get() : nullptr;
    BlueprintUI* ui = screen ? screen->GetComponent<BlueprintUI>() : nullptr;
    if (!ui) {
        return false;
    }
    // Activation comes before InitVisualizer, which expects a live screen; OnEnable is also where
    // the price starts to follow the player's coins.
    screen->SetActive(true);
    ui->InitVisualizer(bluePrintUniqueId);
    return true;
}

BlueprintGroupVisualizer* BlueprintUI::Visualizer() const
{
    return visualizer.Get();
}

// Both halves count: a visible screen without a ghost is not open, and neither is a ghost whose
// screen or any parent of it is hidden.
bool BlueprintUI::IsOpen() const
{
    return Owner().ActiveInHierarchy() && visualizer;
}

void BlueprintUI::OnEnable()
{
    // The signal's arguments are ignored, because CheckPrice reads the balance afresh.
    SignalHub::OnCurrencyChange().Subscribe(*this, [this](Currency, int) { CheckPrice(); });
}

void BlueprintUI::OnDisable()
{
    // Subscriptions bound to this screen end with it; while hidden the price is not shown.
}

void BlueprintUI::InitVisualizer(const std::string& bluePrintUniqueId)
{
    // CancelViewMode makes the opposite call, so entering and leaving must stay paired or the HUD
    // keeps the wrong camera.
    if (UIManager* manager = UIManager::Instance().Get()) {
        manager->SwitchCamMode(true);
    }
    blueprintId = bluePrintUniqueId;
    // Without a world or a player the ghost starts from the origin.
    glm::ivec3 p{0};
    if (const World* world = World::Instance(); world && world->player) {
        p = StartCell(world->player->GetTransform().Position());
    }
    // Only high starts are changed: a player at y = 120 gets a ghost at 85, one at 64 gets it at
    // 64.
    p.y = std::min(p.y, MAX_START_HEIGHT);
    BlueprintProgressInfo info;
    info.blueprintID = blueprintId;
    info.position = p;
    // Choosing another blueprint while one is open comes through here. The old ghost has to go
    // before the reference is overwritten, as this screen could not reach it afterwards.
    if (BlueprintGroupVisualizer* old = visualizer.Get()) {
        old->Owner().Destroy();
    }
    visualizer = BlueprintGroupVisualizer::Create();
    BlueprintGroupVisualizer* ghost = visualizer.Get();
    ghost->Init(info, {}, true);
    // UpdateBlockState answers true when something is in the way, hence the negation here and at
    // its other calls.
    SetCanPlace(!ghost->UpdateBlockState());
    if (BoxOrbitCamera* orbit = Orbit()) {
        orbit->Begin(ghost->Center(), ghost->Center() + CAMERA_OFFSET);
    }
    if (Toggle* toggle = teleportToggle.Get()) {
        // A player who has never saved a choice gets the teleport switched on.
        toggle->SetIsOn(Prefs::GetInt(TELEPORT_KEY, 1) == 1, false);
    }
    if (UiText* text = instantlyPlacePrice.Get()) {
        text->SetText(std::to_string(Price()));
    }
    // Runs after the ghost exists, since the price is read from it.
    CheckPrice();
}

// Zero without a ghost, so callers need no check of their own before comparing it with the
// balance.
int BlueprintUI::Price() const
{
    const BlueprintGroupVisualizer* ghost = visualizer.Get();
    return ghost ? ghost->GetRequirePrice() : 0;
}

void BlueprintUI::CheckPrice()
{
    // Strictly less: exactly 100 coins for a price of 100 is enough. InstantBuild uses the same
    // comparison, so the colour and the refusal agree.
    priceShort = CurrencyData::GetCurrency(Currency::Coin) < Price();
    if (UiText* text = instantlyPlacePrice.Get()) {
        text->SetColour(priceShort ? PRICE_SHORT : PRICE_OK);
    }
}

// Only the place button follows the flag. The instant button stays usable on a collision, because
// InstantBuild can ask the player whether to build anyway.
void BlueprintUI::SetCanPlace(bool value)
{
    canPlace = value;
    if (Selectable* button = placeButton.Get()) {
        button->SetInteractable(value);
    }
}

// Looked up at each use and not kept, so every caller has to allow for null.
BoxOrbitCamera* BlueprintUI::Orbit() const
{
    return BoxOrbitCamera::Find().Get();
}

void BlueprintUI::OnDelta(float dx, float dy)
{
    if (BoxOrbitCamera* orbit = Orbit(); orbit && visualizer) {
        orbit->OnDelta({dx, dy});
        CheckPrice();
    }
}

void BlueprintUI::OnPinch(float delta)
{
    if (BoxOrbitCamera* orbit = Orbit(); orbit && visualizer) {
        orbit->OnPinch(delta);
    }
}

// Developer keys only. After X the ghost is tested again so that the place button follows the
// changed world; C builds without payment and leaves the screen open.
void BlueprintUI::OnFrame()
{
    if (visualizer && Settings::Developer()) {
        if (Input::GetKeyDown(Key::X)) {
            visualizer->ClearOverlapSpace();
            SetCanPlace(!visualizer->UpdateBlockState());
        }
        if (Input::GetKeyDown(Key::C)) {
            InstantBuildWithoutExit();
        }
    }
}

void BlueprintUI::Move(glm::ivec3 delta)
{
    BlueprintGroupVisualizer* ghost = visualizer.Get();
    if (!ghost) {
        return;
    }
    BoxOrbitCamera* orbit = Orbit();
    const float yaw = orbit ? orbit->Yaw() : 0.0f;
    // The step is turned into the camera's view and rounded back to whole cells. At yaw 90 a
    // forward step (0, 0, 1) becomes (1, 0, 0); at 20 it is about (0.34, 0, 0.94) and rounds to
    // (0, 0, 1). Vertical steps pass unchanged, since the turn is about the vertical axis.
    const glm::ivec3 d = CommonMath::RoundToInt(Yaw(yaw) * glm::vec3(delta));
    // A step that would put the ghost's origin above the chunk height is dropped whole, sideways
    // part included. With a height of 128, going from 127 to 128 passes and from 128 to 129 does
    // not.
    if (ghost->GetTransform().Position().y + static_cast<float>(d.y) >
        static_cast<float>(VoxelData::ChunkHeight())) {
        return;
    }
    ghost->Move(d);
    // The camera follows after the move, so that Center already gives the new place.
    if (orbit) {
        orbit->Follow(ghost->Center());
    }
    CheckPrice();
    SetCanPlace(!ghost->UpdateBlockState());
}

void BlueprintUI::Rotate()
{
    if (BlueprintGroupVisualizer* ghost = visualizer.Get()) {
        // A turned building covers other cells, so the earlier collision result no longer holds
        // and is taken again.
        ghost->Rotate(1);
        SetCanPlace(!ghost->UpdateBlockState());
    }
}

glm::ivec3 BlueprintUI::BasePosition() const
{
    const BlueprintGroupVisualizer* ghost = visualizer.Get();
    if (!ghost) {
        return glm::ivec3(0);
    }
    // The ghost turns about its centre, which carries its origin round with it; this undoes the
    // turns. With one turn, centre (12, 5, 11) and origin (10, 5, 13), the offset (-2, 0, 2)
    // turned by -90 degrees is (-2, 0, -2), giving (10, 5, 9).
    const glm::vec3 p = ghost->GetTransform().Position();
    const glm::vec3 c = ghost->Center();
    const glm::vec3 turned =
        c + Yaw(-QUARTER_DEGREES * static_cast<float>(ghost->Rotation())) * (p - c);
    // Rounding, not flooring: float error in the turn could leave 9.9999, which must still become
    // 10.
    return CommonMath::RoundToInt(turned);
}

// The live switch wins; the saved value, on by default, stands in only when the screen has no
// switch.
bool BlueprintUI::TeleportOn() const
{
    const Toggle* toggle = teleportToggle.Get();
    return toggle ? toggle->IsOn() : Prefs::GetInt(TELEPORT_KEY, 1) == 1;
}

// Called by Place and BuildNow but not by CancelViewMode, so closing the screen without building
// leaves the saved choice alone.
void BlueprintUI::StoreToggle() const
{
    Prefs::SetInt(TELEPORT_KEY, TeleportOn() ? 1 : 0);
}

void BlueprintUI::Place()
{
    BlueprintGroupVisualizer* ghost = visualizer.Get();
    if (!ghost) {
        return;
    }
    // Ownership is asked about only inside a world; elsewhere this test lets the call through.
    if (WorldState::IsInWorld() && !WorldState::IsMine()) {
        StackedNoticeController::Push(COBUILDER_TEXT, TOAST_SECONDS);
        return;
    }
    // The button is disabled in this state too, but Place is public and can be reached without it.
    if (!canPlace) {
        StackedNoticeController::Push(COLLIDING_TEXT, TOAST_SECONDS);
        return;
    }
    BlueprintProgressInfo info;
    info.blueprintID = blueprintId;
    // The unturned cell is stored because the rotation is stored beside it; the ghost's own origin
    // already includes the turn and would shift the building.
    info.position = BasePosition();
    info.rotation = static_cast<uint8_t>(ghost->Rotation());
    // Copied now, because the log line is written after the ghost has been destroyed.
    const std::string name = ghost->Blueprint() ? ghost->Blueprint()->blueprintName : "";
    BlueprintGhosts::PlaceBluePrint(info);
    const bool teleport = TeleportOn();
    CancelViewMode();
    if (Player* player = Player::Instance(); player && teleport) {
        // One cell above the base: a build stored at (10, 5, 9) puts the player at (10, 6, 9).
        player->ForceMoveTo(glm::vec3(info.position + glm::ivec3(0, 1, 0)));
    }
    StoreToggle();
    LogBlueprint(name, "place");
}

void BlueprintUI::InstantBuild()
{
    BlueprintGroupVisualizer* ghost = visualizer.Get();
    if (!ghost) {
        return;
    }
    // The checks run in a fixed order: coins, unloaded chunks, then collisions, so a player who
    // cannot pay is never asked about colliding blocks.
    if (CurrencyData::GetCurrency(Currency::Coin) < Price()) {
        GlobalUI::ShowPopup("PurchasePopup");
        return;
    }
    // Blocks that cannot be written must not be paid for.
    if (ghost->AnyBlockInUnloadedChunk()) {
        StackedNoticeController::Push(OUTSIDE_TEXT, TOAST_SECONDS);
        return;
    }
    if (canPlace) {
        BuildNow(true);
        return;
    }
    // The player may agree to build over other blocks but not beyond the world, so that case is
    // ruled out before the question is put.
    if (ghost->AnyBlockOutsideWorld()) {
        StackedNoticeController::Push(OUTSIDE_TEXT, TOAST_SECONDS);
        return;
    }
    ConfirmPopup* popup = ConfirmPopup::Instance().Get();
    if (!popup) {
        return;
    }
    // The answer arrives later, so the callback holds a reference it can test, not a bare pointer.
    // The screen may be gone by then, or closed, which leaves it without a ghost.
    const Ref<BlueprintUI> self(*this);
    popup->Show("Warning",
                "Some blocks are colliding with other blocks, do you want to build anyway?", "No",
                "Yes", [self](bool yes) {
                    BlueprintUI* ui = self.Get();
                    if (!yes || !ui || !ui->visualizer) {
                        return;
                    }
                    // The coins or the loaded chunks may have changed while the question stood.
                    if (CurrencyData::GetCurrency(Currency::Coin) < ui->Price()) {
                        GlobalUI::ShowPopup("PurchasePopup");
                        return;
                    }
                    if (ui->visualizer->AnyBlockInUnloadedChunk()) {
                        StackedNoticeController::Push(OUTSIDE_TEXT, TOAST_SECONDS);
                        return;
                    }
                    // With false, the player is taken to just above the base cell, without the
                    // search for the column's top.
                    ui->BuildNow(false);
                });
}

// Does not check the balance: InstantBuild and its callback do so just before calling. An invalid
// ghost returns before anything is charged.
void BlueprintUI::BuildNow(bool teleportOnTop)
{
    BlueprintGroupVisualizer* ghost = visualizer.Get();
    if (!ghost || !ghost->IsValid()) {
        return;
    }
    const glm::ivec3 base = BasePosition();
    // Shared ownership keeps the blueprint alive for the completion signal, whatever becomes of
    // the ghost.
    const std::shared_ptr<const BluePrint> blueprint = ghost->BakedData().SharedBlueprint();
    CurrencyData::UpdateCurrency(Currency::Coin, -Price(), true);
    ghost->FinishAll();
    SignalHub::OnBlueprintComplete().Raise(*blueprint);
    const bool teleport = TeleportOn();
    CancelViewMode();
    if (teleport) {
        // A build on free ground puts the player on top of the base cell's column; one confirmed
        // over collisions uses the cell above the base.
        if (teleportOnTop) {
            TeleportToHighestBlock(base);
        } else if (Player* player = Player::Instance()) {
            player->ForceMoveTo(glm::vec3(base + glm::ivec3(0, 1, 0)));
        }
    }
    StoreToggle();
}

void BlueprintUI::TeleportToHighestBlock(glm::ivec3 base) const
{
    Player* player = Player::Instance();
    if (!player) {
        return;
    }
    // Stays the answer when the chunk has no maps or the scan finds nothing above the base.
    glm::ivec3 target = base + glm::ivec3(0, 1, 0);
    // The building stands by the player, so its column's chunk is loaded; should it not be,
    // the player goes to the base.
    if (const Chunk* chunk = World::GetBlockChunkUnsafe(base); chunk && chunk->HasMaps()) {
        // The smaller limit keeps the reads inside the chunk: a height of 64 starts the scan at
        // 63, a height of 128 at 89.
        const int top = std::min(TELEPORT_SCAN_TOP, VoxelData::ChunkHeight() - 1);
        if (base.y >= TELEPORT_SCAN_TOP) {
            target = {base.x, top + 1, base.z};
        } else {
            // Going down, the first occupied cell is the highest. With the base at 64 and the top
            // block at 70, the scan stops at 70 and the player goes to 71. The base cell itself is
            // not read.
            for (int y = top; y > base.y; --y) {
                const glm::ivec3 cell{base.x, y, base.z};
                if ((chunk->GetBlockUshortInfoFromGlobalVector3(cell) & Cell::EMPTY_TEST_MASK) !=
                    0) {
                    target = cell + glm::ivec3(0, 1, 0);
                    break;
                }
            }
        }
    }
    player->ForceMoveTo(glm::vec3(target));
}

// Serves the close button and is also the way out of Place and BuildNow. Nothing may use the ghost
// after it, and hiding the screen ends its price subscription.
void BlueprintUI::CancelViewMode()
{
    if (UIManager* manager = UIManager::Instance().Get()) {
        manager->SwitchCamMode(false);
    }
    if (BlueprintGroupVisualizer* ghost = visualizer.Get()) {
        ghost->Owner().Destroy();
    }
    visualizer = {};
    Owner().SetActive(false);
}

// Takes no coins and raises no completion signal. The ghost stays where it is, so its state and
// the collision result are both refreshed against the blocks just written.
void BlueprintUI::InstantBuildWithoutExit()
{
    if (BlueprintGroupVisualizer* ghost = visualizer.Get()) {
        ghost->FinishAll();
        ghost->UpdateState();
        SetCanPlace(!ghost->UpdateBlockState());
    }
}

} // namespace palomir
