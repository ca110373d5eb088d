/*
 * Turns touches, mouse, keys and world rules into what the local player does: walking, flying,
 * placing and breaking blocks, riding and driving. It mostly directs other components: the moving
 * module takes its wanted velocity, the camera resolves screen points to cells, and the highlight
 * and animator show the outcome. A tap runs from `OnClick` to `PlaceAt`, while a long press runs
 * through `OnHolding` to a timer that ends in `DestroyBlock`. Riding hangs the figure under a
 * mount and driving hangs the whole player under a seat, so each has to be undone before the other
 * starts.
 */
#include "actors/player/Player.h"

#include "blueprints/ghost/BlueprintGhosts.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "actors/ai/BotAIBrain.h"
#include "actors/animation/CharacterAnimator.h"
#include "actors/camera/BlockBreakEffect.h"
#include "actors/camera/CameraSystem.h"
#include "actors/camera/HighLightBlock.h"
#include "actors/input/TouchZone.h"
#include "actors/inventory/Inventory.h"
#include "actors/inventory/Toolbar.h"
#include "actors/mounts/MountCatalogue.h"
#include "actors/mounts/MountModel.h"
#include "actors/movement/NeoMovingModule.h"
#include "actors/player/FallingSupport.h"
#include "actors/vehicles/InputDirectionProvider.h"
#include "actors/vehicles/PhysicsBaseMovingModule.h"
#include "actors/vehicles/VehicleVariant.h"
#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/hub/WorldEventSystem.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/mounts/MountDefine.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/player/CurrencyData.h"
#include "online/sync/CostumeData.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/ui/Joystick.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/hud/UIManager.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/widgets/FXBubbleItem.h"
#include "voxel/cell/CellIndex.h"
#include "voxel/collision/BlockbaseColliderSystem.h"
#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/palette/BlockUseServices.h"
#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

// Returns a reference to the pointer so that `OnCreate` and `OnDestroy` can write it as well as
// read it.
Player*& Current()
{
    static Player* instance = nullptr;
    return instance;
}

// Blocks may not be placed where their centre is this close (squared) to the upper body.
constexpr float BODY_CLEARANCE_SQUARED = 0.5f;
constexpr float BODY_CENTRE_HEIGHT = 1.0f;
// Input shorter than this counts as none, which also keeps `Velocity` from dividing by zero.
constexpr float DEFLECTION_EPSILON = 1e-5f;
constexpr float METRE = 1.0f;
/// The body turns to a block it places or breaks over these times.
constexpr float PLACE_TURN_SECONDS = 0.05f;
/// A developer's route to the highlighted block: bright bars a tenth of a cell thick.
constexpr glm::vec4 ROUTE_COLOUR{1.0f, 0.85f, 0.1f, 1.0f};
constexpr float ROUTE_THICKNESS = 0.1f;
constexpr float BREAK_TURN_SECONDS = 0.2f;
/// The experience bubble of a run of placed blocks rises for this long.
constexpr float REWARD_BUBBLE_SECONDS = 0.8f;

/// What the held item's use reaches: the world, the inventory, the highlight and the rewards.
class PlayerBlockUse final : public BlockUseServices {
public:
    // One object serves one use of an item, so `placed` speaks for that use alone.
    explicit PlayerBlockUse(uint8_t facing) : facing(facing) {}

    int WorldSerializeVersion() const override
    {
        const World* world = World::Instance();
        return world ? world->setup.serializeVersion : 0;
    }
    bool HasBlock(int blockId) const override { return Inventory::IsHaveBlock(blockId); }
    bool PlaceBlockAt(glm::vec3 pos, glm::ivec3 lastPos, int blockId) override
    {
        World* world = World::Instance();
        placed = world && world->PlaceBlockAt(pos, lastPos, blockId, facing);
        return placed;
    }
    void ResetHighlight() override
    {
        if (HighLightBlock* highlight = HighLightBlock::Instance()) {
            // Cell (0, 0, 0) stands for "no cell" throughout this file, for the highlight as well
            // as for the block pointed at.
            highlight->HighLight(glm::ivec3(0));
        }
    }
    void ShowNotice(const std::string& text, float seconds) override
    {
        StackedNoticeController::Push(text, seconds);
    }
    std::string RemoteText(const std::string& key, const std::string& fallback) const override
    {
        return RemoteConfigLoader::GetString(key).value_or(fallback);
    }
    int64_t RemoteLong(const std::string& key, int64_t fallback) const override
    {
        (void)fallback; // every key the block use reads has a built-in default
        return RemoteConfigLoader::GetLong(key);
    }
    void ShowRewardBubble(glm::vec3 from, glm::vec3 to, const std::string& text) override
    {
        if (FXBubbleItem* bubble = World::TakeRewardBubble()) {
            bubble->SetContent(CurrencyItem::Of(Currency::Exp).currencyIcon, text);
            bubble->Init(from, to, Ease::CubicOut, REWARD_BUBBLE_SECONDS);
        }
    }
    void AddExperience(int amount) override
    {
        CurrencyData::UpdateCurrency(Currency::Exp, amount, true);
    }

    // Stays false when the use placed nothing or the world refused the block; `PlaceAt` then
    // neither turns the body nor plays the action.
    bool placed = false;

private:
    uint8_t facing;
};

} // namespace

Player* Player::Instance()
{
    return Current();
}

void Player::OnCreate()
{
    Current() = this;
    World::SetLocalPlayer(this);
}

void Player::OnDestroy()
{
    // A new player may already have registered before the old one is destroyed; clearing without
    // this check would wipe out the newcomer.
    if (Current() == this) {
        Current() = nullptr;
    }
    if (World::LocalPlayer() == this) {
        World::SetLocalPlayer(nullptr);
    }
}

void Player::OnStart()
{
    if (movingModule) {
        movingModule->mobilityPropertiesProvider = this;
        movingModule->interactor = this;
        Ref<CameraSystem> camera = cameraSystem;
        // Holds a `Ref` to the camera instead of `this`, so a call after the camera is gone finds
        // it empty and returns nothing.
        movingModule->lookDirection = [camera]() -> std::optional<glm::vec3> {
            if (!camera || camera->IsTPS()) {
                return std::nullopt;
            }
            return camera->GetBodyForward();
        };
    }
    if (touchZone) {
        touchZone->onClick.Subscribe(*this, [this](glm::vec2 p) { OnClick(p); });
        touchZone->onLongPress.Subscribe(*this, [this](glm::vec2 p) { StartHolding(p); });
        touchZone->onHolding.Subscribe(*this, [this](glm::vec2 p) { OnHolding(p); });
        touchZone->onLongPressEnd.Subscribe(*this, [this] { CancelHolding(); });
        touchZone->onDragging.Subscribe(*this, [this](glm::vec2 p) { Tracing(p); });
        touchZone->onDelta.Subscribe(*this, [this](glm::vec2 delta) {
            if (cameraSystem) {
                cameraSystem->OnCamRotate(delta);
            }
        });
    }
    if (cameraSystem) {
        // Answers 0, the empty hand, when there is no toolbar.
        cameraSystem->holdingItem = [] {
            const Toolbar* toolbar = Toolbar::Instance();
            return toolbar ? toolbar->HoldingItemId() : 0;
        };
    }
    if (animator) {
        Ref<Player> self(*this);
        animator->ridingMount = [self]() -> MountModel* {
            return self ? self->CurrentMount() : nullptr;
        };
    }
    // Stored again, as the game has always done at start.
    SetMountingModelId(MountingModelId());
    Commons::WaitUntil(
        *this, [] { return World::IsWorldReady(); },
        [this] {
            // Read quietly: the fly switch tells a refused visitor when used.
            const WorldRule* rule = WorldState::CurrentRule();
            // A world without a rule allows flying. The result is stored, so `IsFlying` and
            // `SetFlying` do not ask the rule for it again.
            flyPermission = !rule || rule->GetPermission(WorldRuleFlags::FlyPermission, false);
        });
    // The figure follows the equipped set: the shop, gifts and the naming panel change it.
    SignalHub::OnCostumeUpdateRequest().Subscribe(*this, [this] {
        CharacterAnimator* body = animator.Get();
        if (CostumeController* rig = body ? body->costumeController.Get() : nullptr) {
            rig->LoadCostumeSet(CostumeData::CostumeSetIds());
        }
    });
}

int Player::MountingModelId()
{
    return MountDefine::MountingModelId();
}

void Player::SetMountingModelId(int prodId)
{
    MountDefine::SetMountingModelId(prodId);
}

// Null means that the chosen product has no model to ride; `ToggleMouting` then leaves the present
// mount as it is.
const SceneObject::Template* Player::SelectingMount()
{
    const int id = MountingModelId();
    const GlobalData* root = GlobalData::Instance().Get();
    if (root && root->mountDefine) {
        const ShopMountInfo* info = root->mountDefine->FindMount(id);
        return info ? MountCatalogue::Find(info->mountID) : nullptr;
    }
    // Without the shop's catalogue (tests, the developer's world view) the models' own order,
    // which is the shop's.
    const auto& mounts = MountCatalogue::Mounts();
    // An id outside the list falls back to the first mount: with 5 mounts, both -1 and 7 give
    // index 0. The sign is tested first because a negative id cast to `size_t` would be huge. The
    // list must hold at least one mount.
    const size_t index = id >= 0 && static_cast<size_t>(id) < mounts.size() ? id : 0;
    return MountCatalogue::Find(mounts[index].id);
}

VehicleVariant* Player::DrivingVehicle() const
{
    return drivingVehicle.Get();
}

namespace {

/// The walking set-up's pieces that driving turns off.
void SetWalking(SceneObject& player, bool on)
{
    // Capsule and block colliders switch together. `Drive` turns them off once the player is
    // seated, and `ExitDriving` turns them on only after the player has been put at the exit.
    if (auto* capsule = player.GetComponent<CharacterController>()) {
        capsule->SetEnabled(on);
    }
    if (auto* boxes = player.GetComponent<BlockbaseColliderSystem>()) {
        boxes->SetEnabled(on);
    }
}

void ShowDrivingControls(bool driving)
{
    UIManager* hud = UIManager::Instance().Get();
    if (!hud) {
        return;
    }
    if (SceneObject* normal = hud->normalControl.Get()) {
        normal->SetActive(!driving);
    }
    if (SceneObject* pad = hud->directionInputProvider.Get()) {
        pad->SetActive(driving);
    }
}

// Null when any link is missing: the HUD, the pad or the component on it.
InputDirectionProvider* DirectionPad()
{
    UIManager* hud = UIManager::Instance().Get();
    SceneObject* pad = hud ? hud->directionInputProvider.Get() : nullptr;
    return pad ? pad->GetComponent<InputDirectionProvider>() : nullptr;
}

} // namespace

// Works in a fixed order: drop the mount, release the previous vehicle, hand over controls and
// camera, stop walking, and only then seat the player.
void Player::Drive(VehicleVariant& vehicle)
{
    if (CurrentMount()) {
        // `Mounting` does not touch the HUD, so its toggle is switched off separately to match.
        Mounting(nullptr);
        UIManager* hud = UIManager::Instance().Get();
        if (Toggle* toggle = hud ? hud->mountToggle.Get() : nullptr) {
            toggle->SetIsOn(false, false);
        }
    }
    // When the player changes straight from one vehicle to another, the old one has to let go of
    // the pad, or both would answer it.
    if (VehicleVariant* previous = DrivingVehicle()) {
        if (PhysicsBaseMovingModule* module = previous->movingModule.Get()) {
            module->SetController(nullptr);
        }
    }
    drivingVehicle = Ref<VehicleVariant>(vehicle);
    ShowDrivingControls(true);
    if (PhysicsBaseMovingModule* module = vehicle.movingModule.Get()) {
        module->SetController(DirectionPad());
    }
    if (CameraSystem* cameras = cameraSystem.Get()) {
        cameras->LockIn(vehicle.trackingPoint);
    }
    if (movingModule) {
        // A running walking module would go on moving the player against the seat.
        // `CountWalkedDistance` also relies on this switch to ignore drivers.
        movingModule->SetEnabled(false);
    }
    Transform& t = GetTransform();
    if (vehicle.seat) {
        Owner().SetParent(vehicle.seat, false);
    }
    // Set after the reparenting, so that zero means the seat itself and not a point relative to
    // the former parent.
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    if (CharacterAnimator* body = animator.Get(); body && vehicle.drivePose) {
        body->LockAnimation(vehicle.drivePose);
    }
    SetWalking(Owner(), false);
}

void Player::ExitDriving()
{
    // A fallback one unit above the player, used when the vehicle no longer exists. It is read
    // while the player is still attached, before anything below changes the pose.
    glm::vec3 exit = GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
    if (VehicleVariant* vehicle = DrivingVehicle()) {
        if (PhysicsBaseMovingModule* module = vehicle->movingModule.Get()) {
            module->SetController(nullptr);
        }
        if (CharacterAnimator* body = animator.Get()) {
            body->UnlockAnimation();
        }
        // Asked before `drivingVehicle` is cleared, the last moment at which this method knows the
        // vehicle.
        exit = vehicle->GetAvailableExitPoint();
    }
    drivingVehicle = {};
    ShowDrivingControls(false);
    if (CameraSystem* cameras = cameraSystem.Get()) {
        cameras->LockIn({});
    }
    if (movingModule) {
        movingModule->SetEnabled(true);
    }
    Owner().SetParent({}, true);
    // The pose is written after detaching, so the seat no longer affects it. The rotation is reset
    // because a vehicle may have stood tilted or turned.
    Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetPosition(exit);
    SetWalking(Owner(), true);
    // Comes last, with module and capsule enabled again, so that both take up the exit as the
    // character's position.
    if (movingModule) {
        movingModule->ForceMoveTo(exit);
    }
}

MountModel* Player::CurrentMount() const
{
    return currentMount.Get();
}

float Player::Speed() const
{
    // The multiplier applies to whichever base speed is chosen: a base of 4 on a mount with 1.5
    // gives 6, and sprinting is scaled in the same way.
    const float speed = sprint ? sprintSpeed : walkSpeed;
    const MountModel* mount = CurrentMount();
    return mount ? speed * mount->speedMultiplier : speed;
}

// Adds a mount that flies by itself to `IsFlying`, which knows only the player's own switch and
// the falling rescue.
bool Player::IsFlyingByAnything()
{
    const MountModel* mount = CurrentMount();
    return IsFlying() || (mount && mount->IsFlying());
}

void Player::ToggleMouting(bool isOn)
{
    if (!isOn) {
        Mounting(nullptr);
        return;
    }
    const SceneObject::Template* chosen = SelectingMount();
    if (!chosen) {
        return;
    }
    Mounting(chosen);
    const MountModel* mount = CurrentMount();
    // Negative gravity marks a mount that stays on the ground, so flying ends when it is mounted.
    // The flag is cleared directly as well, because the HUD or its toggle may be missing. Without
    // this, `KeepGroundMountsOnTheGround` would take the mount away again on the next physics
    // step.
    if (mount && mount->gravity < 0.0f) {
        UIManager* hud = UIManager::Instance().Get();
        if (Toggle* fly = hud ? hud->flyToggle.Get() : nullptr) {
            fly->SetIsOn(false);
        }
        flyToggle = false;
    }
}

void Player::Mounting(const SceneObject::Template* mount)
{
    SetMount(mount);
    if (CameraSystem* cameras = cameraSystem.Get()) {
        // Reads the mount after the swap, so the camera learns of the new one, or gets null after
        // dismounting.
        cameras->ChangeMountingCamMode(CurrentMount());
    }
}

// Swaps the mount and moves the figure with it. A null template dismounts, and does nothing when
// no mount is ridden.
void Player::SetMount(const SceneObject::Template* mount)
{
    SceneObject* body = figure.Get();
    if (mount) {
        if (MountModel* old = CurrentMount()) {
            // Another mount: the body comes off the old one first.
            if (body) {
                body->SetParent(Ref<SceneObject>(Owner()), false);
            }
            // The figure has to be off the seat by now, or it would hang under an object that is
            // being destroyed.
            old->Owner().Destroy();
        }
        Ref<SceneObject> copy =
            SceneObject::Instantiate(*mount, Ref<SceneObject>(Owner()), "Mount");
        copy->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        copy->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        currentMount = Ref<MountModel>(copy->GetComponent<MountModel>());
        MountModel* ridden = CurrentMount();
        // Without a seat the figure stays under the player, yet the mount still counts as ridden.
        if (body && ridden && ridden->seat) {
            body->SetParent(ridden->seat, false);
            body->GetTransform().SetLocalPosition(glm::vec3(0.0f));
            body->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        return;
    }
    MountModel* ridden = CurrentMount();
    if (!ridden) {
        return;
    }
    if (body) {
        // Back under the player, the figure needs its local pose cleared, or it would keep an
        // offset that belonged to the seat.
        body->SetParent(Ref<SceneObject>(Owner()), false);
        body->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        body->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    ridden->Owner().Destroy();
    currentMount = {};
}

// Checked on each physics step because flight can begin after mounting, through the fly switch or
// a falling rescue. Mounts with zero or positive gravity are kept.
void Player::KeepGroundMountsOnTheGround()
{
    const MountModel* mount = CurrentMount();
    if (!IsFlying() || !mount || mount->gravity >= 0.0f) {
        return;
    }
    Mounting(nullptr);
    UIManager* hud = UIManager::Instance().Get();
    if (Toggle* toggle = hud ? hud->mountToggle.Get() : nullptr) {
        toggle->SetIsOn(false, false);
    }
}

glm::vec3 Player::Velocity()
{
    // Game key queries answer nothing while a text field has focus, so typing never walks.
    glm::vec2 input{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    if (const Joystick* stick = joystick.Get()) {
        input += stick->Value();
    }
    const float length = std::sqrt(input.x * input.x + input.y * input.y);
    if (length <= DEFLECTION_EPSILON) {
        return glm::vec3(0.0f);
    }
    // Only the direction of the input survives. Forward and right together give (1, 1), which
    // becomes about (0.71, 0.71), so walking diagonally is no faster; a half-pushed stick also
    // walks at full `Speed`.
    input /= length;
    glm::vec3 forward{0, 0, 1};
    glm::vec3 right{1, 0, 0};
    // Input is relative to the camera's body target; without one, forward is world +Z and right is
    // world +X.
    if (cameraSystem && cameraSystem->bodyTarget) {
        const Transform& body = cameraSystem->bodyTarget->GetTransform();
        forward = body.Forward();
        right = body.Right();
    }
    return Speed() * (input.y * forward + input.x * right);
}

void Player::SetFlying(bool on)
{
    // A refused request also switches off flight that was on, since the flag becomes false either
    // way.
    flyToggle = on && flyPermission;
    if (on && !flyPermission) {
        if (const WorldRule* rule = WorldState::CurrentRule()) {
            // Called only so that the rule can tell the player about the refusal; its answer is
            // already known and ignored.
            rule->GetPermission(WorldRuleFlags::FlyPermission, true);
        }
    }
}

bool Player::IsFlying() const
{
    // The permission is tested again beside the switch, while the rescue flies the player even
    // where the world forbids flying.
    return (flyToggle && flyPermission) || FallingSupport::IsFallingSupporting();
}

int Player::HeldItemId() const
{
    const Toolbar* toolbar = Toolbar::Instance();
    return toolbar ? toolbar->HoldingItemId() : 0;
}

// The modes in which the player moves up and down freely. Climbing and swimming count as well as
// flight, so a jump press is not passed on there and the vertical keys work instead.
bool Player::InFlyingMode() const
{
    const MountModel* mount = CurrentMount();
    const bool flying = IsFlying() || (mount && mount->IsFlying());
    return movingModule && (movingModule->IsClimbing() || movingModule->LastSwimState() || flying);
}

void Player::OnFrame()
{
    // No key, jump or highlight is handled before the world is ready.
    if (!World::IsWorldReady() || !movingModule) {
        return;
    }
    if (Input::GetButtonDown("Jump") && !InFlyingMode()) {
        movingModule->PerformJump();
    }
    ReadDesktopKeys();
    // A mouse shows what it points at before any press.
    if (Input::MousePresent() && touchZone && touchZone->ActivePresses() == 0 && !isHolding) {
        Tracing(Input::MousePosition());
    }
    // Runs last, so the cracks follow any break that this frame's input has begun or ended.
    ShowCracks();
}

float Player::BreakProgress() const
{
    // A negative start time means that no block is being broken; the result of -1 differs from 0,
    // which is a break that has just begun.
    if (breakStarted < 0.0) {
        return -1.0f;
    }
    const auto elapsed = static_cast<float>(Clock::GameTime() - breakStarted);
    // The clamp holds the value at 1 when a frame comes after the full time but before the timer
    // has fired.
    return std::clamp(elapsed / BREAK_SECONDS, 0.0f, 1.0f);
}

void Player::ShowCracks()
{
    if (HighLightBlock* highlight = HighLightBlock::Instance()) {
        highlight->SetCrack(BreakProgress());
    }
}

void Player::Tracing(glm::vec2 touchPosition)
{
    HighLightBlock* highlight = HighLightBlock::Instance();
    if (!highlight || !cameraSystem) {
        return;
    }
    if (const auto hit = cameraSystem->Target(touchPosition, cameraSystem->Reach())) {
        // Uses the camera's own reach, so no cell beyond it lights up; a miss clears the
        // highlight.
        highlight->HighLight(hit->pos, hit->type, hit->facing);
    } else {
        highlight->HighLight(glm::ivec3(0));
    }
}

void Player::ReadDesktopKeys()
{
    // Game key queries answer nothing while a text field has focus.
    if (InFlyingMode()) {
        // `Fly` covers one frame's time, so it is called again in each frame while the key is
        // down. Space wins when both keys are held.
        if (Input::GetKey(Key::Space)) {
            Fly(FLY_SPEED);
        } else if (Input::GetKey(Key::LeftShift)) {
            Fly(-FLY_SPEED);
        }
    }
    if (Input::GetKeyDown(Key::G)) {
        // Flips the player's own switch and not the result of `IsFlying`, which is also true
        // during a falling rescue.
        SetFlying(!flyToggle);
    }
    if (Input::GetKeyDown(Key::X)) {
        sprint = !sprint;
    }
    if (Input::GetKeyDown(Key::V) && cameraSystem) {
        cameraSystem->SwitchPOV();
    }
    // A drag with the right button only looks around.
    if (Input::GetMouseButton(MouseButton::Right) && cameraSystem &&
        !Input::GetMouseButtonDown(MouseButton::Right)) {
        cameraSystem->OnCamRotate(Input::MousePosition() - lastMouse);
    }
    // Updated in each frame, button or not, so a new drag starts from the present position and the
    // view does not jump.
    lastMouse = Input::MousePosition();
    if (Toolbar* toolbar = Toolbar::Instance()) {
        for (int slot = 0; slot < DESKTOP_SLOTS; ++slot) {
            // Slot 0 is key 1 and slot 2 is key 3; this relies on the digit keys having
            // consecutive values in `Key`.
            if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Digit1) + slot))) {
                toolbar->Select(slot);
            }
        }
    }
    // Q hides the whole HUD and brings it back; the HUD cannot read a key while it is hidden.
    if (Input::GetKeyDown(Key::Q)) {
        if (UIManager* hud = UIManager::Instance().Get()) {
            hud->SetMainCanvasView();
        }
    }
    if (Input::GetKeyDown(Key::F)) {
        LogPathToHighlight();
    }
    // The HUD reads the keys of its own buttons (E, H, M, Enter).
}

void Player::LogPathToHighlight() const
{
    const glm::vec3 feet = GetTransform().Position();
    // Floor and not a plain cast, which rounds towards zero: x = -0.5 lies in cell -1, but a cast
    // would give 0.
    const glm::ivec3 from{static_cast<int>(std::floor(feet.x)),
                          static_cast<int>(std::floor(feet.y)),
                          static_cast<int>(std::floor(feet.z))};
    const HighLightBlock* highlight = HighLightBlock::Instance();
    const glm::ivec3 to = highlight ? highlight->HighlightingPosition() : glm::ivec3(0);
    Log::Debug("Player at {} {} {}, highlighted {} {} {}", from.x, from.y, from.z, to.x, to.y,
               to.z);
    if (to == glm::ivec3(0)) {
        return;
    }
    // Both indices are taken from the same corner, so they refer to one search window and can be
    // compared.
    const glm::ivec2 corner = BotAIBrain::WindowCorner(glm::vec3(from), glm::vec3(to));
    Log::Debug("start {}", BotAIBrain::WindowIndex(from, corner));
    Log::Debug("end {}", BotAIBrain::WindowIndex(to, corner));
    const auto began = std::chrono::steady_clock::now();
    const std::vector<glm::ivec3> path = BotAIBrain::FindPath(from, to);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (path.empty()) {
        Log::Debug("No path found");
        // The route drawn earlier stays in view when the new search finds nothing.
        return;
    }
    Log::Debug("Finding path cost: {}", ms);
    for (const glm::ivec3& cell : path) {
        Log::Debug("  {} {} {}", cell.x, cell.y, cell.z);
    }
    ShowRoute(path);
}

void Player::ShowRoute(const std::vector<glm::ivec3>& path)
{
    // One route at a time: the last one asked for stays until the next.
    static Ref<SceneObject> shown;
    // The reference is empty on the first call, and also when the old route has already gone with
    // its scene.
    if (SceneObject* old = shown.Get()) {
        old->Destroy();
    }
    auto material = Material::Create(Shader::Find("Standard"));
    material->SetColor("uColor", ROUTE_COLOUR);
    material->SetFloat("uShading", 0.0f);
    shown = SceneObject::Create("Route");
    const glm::vec3 middle(0.5f);
    // Each leg joins a cell to the one before it, so a path of a single cell draws nothing.
    for (size_t i = 1; i < path.size(); ++i) {
        const glm::vec3 a = glm::vec3(path[i - 1]) + middle;
        const glm::vec3 b = glm::vec3(path[i]) + middle;
        SceneObject::Create("Leg", shown, [&](SceneObject& o) {
            auto& renderer = o.AddComponent<MeshRenderer>();
            // The absolute difference keeps the size positive when the path runs backwards. From
            // cell (0, 0, 0) to (1, 0, 0) the bar measures 1.1 by 0.1 by 0.1 around (1, 0.5, 0.5).
            renderer.mesh = Mesh::Box(glm::abs(b - a) + glm::vec3(ROUTE_THICKNESS), (a + b) * 0.5f);
            renderer.materials = {material};
        });
    }
}

void Player::OnPhysicsStep()
{
    CountWalkedDistance();
    KeepGroundMountsOnTheGround();
}

void Player::CountWalkedDistance()
{
    // A driver's module is off: its last displacement is stale and counts nothing.
    if (!movingModule || !movingModule->Enabled()) {
        return;
    }
    const glm::vec3 delta = movingModule->DeltaVelocity();
    // Adds the displacement the module asked for, without its vertical part, so falling and
    // climbing add nothing.
    moveDistance += std::sqrt(glm::dot(delta, delta));
    if (moveDistance > METRE) {
        // Counting restarts from zero: at 0.98 a step of 0.05 gives 1.03, fires the event and
        // drops the remaining 0.03.
        moveDistance = 0.0f;
        WorldEventSystem::Trigger("RunInMeter");
    }
}

void Player::Fly(float direction)
{
    if (movingModule) {
        movingModule->Fly(direction);
    }
}

void Player::ForceMoveTo(glm::vec3 position)
{
    if (movingModule) {
        movingModule->ForceMoveTo(position);
    }
}

void Player::OnClick(glm::vec2 touchPosition)
{
    if (!cameraSystem) {
        return;
    }
    cameraSystem->OnClick(touchPosition,
                          [this](glm::ivec3 pos, glm::ivec3 lastPos, const BlockType* type,
                                 bool canPlace) { PlaceAt(pos, lastPos, type, canPlace); });
}

// Tries the meanings of a tap in order: the block's own interaction, a ghost to build, a
// developer's mark, then the held item. `pos` is the tapped cell and `lastPos` the free one where
// a block would go. The interaction comes before the `canPlace` test, so a block can be used even
// where nothing may be placed.
void Player::PlaceAt(glm::ivec3 pos, glm::ivec3 lastPos, const BlockType* type, bool canPlace)
{
    if (type && type->blockFunction &&
        type->blockFunction->Interact(pos, SignalType::ManualInteract, this)) {
        if (CharacterAnimator* body = animator.Get()) {
            body->ForceFacing(glm::vec3(pos) + glm::vec3(0.5f), PLACE_TURN_SECONDS);
            body->PlayAction("place");
        }
        return;
    }
    if (!canPlace) {
        return;
    }
    const glm::vec3 centre = glm::vec3(lastPos) + glm::vec3(0.5f);
    const glm::vec3 body = GetTransform().Position() + glm::vec3(0, BODY_CENTRE_HEIGHT, 0);
    // With the feet at (0.5, 10, 0.5) the body centre is at height 11. Cell (0, 10, 0) has its
    // centre 0.5 below that, squared 0.25, and is refused; cell (1, 10, 0) gives 1.25 and is
    // allowed.
    if (glm::dot(centre - body, centre - body) < BODY_CLEARANCE_SQUARED) {
        return;
    }
    World* world = World::Instance();
    if (!world) {
        return;
    }
    const int held = HeldItemId();
    // A tap on a ghost block builds it, whatever the hand holds; an empty hand builds only
    // ghosts.
    if (held == 0 || BlueprintGhosts::FindBlueprintBlock(pos)) {
        // The ghost writes its own cell, so with an item held nothing goes to the free cell.
        const bool emptyHand = held == 0;
        const uint8_t facing = emptyHand && cameraSystem ? cameraSystem->GetDirection() : 0;
        // The id is 0 because no held block is being placed. The second position is the free cell
        // only for an empty hand; otherwise the tapped cell is passed twice.
        if (world->PlaceBlockAt(glm::vec3(pos), emptyHand ? lastPos : pos, 0, facing)) {
            if (CharacterAnimator* body = animator.Get()) {
                body->ForceFacing(glm::vec3(pos) + glm::vec3(0.5f), PLACE_TURN_SECONDS);
                body->PlayAction("place");
            }
        }
        return;
    }
    if (Settings::Developer() && Input::IsHeld(Key::LeftControl)) {
        MarkCellForTesting(pos);
        return;
    }
    const IInventoryItem* item = InventoryItems::Find(held);
    // An id without a registered item does nothing.
    if (!item) {
        return;
    }
    // Lives on the stack for this one call, so an item must not keep a reference to it after
    // `OnUse` returns.
    PlayerBlockUse services(cameraSystem ? cameraSystem->GetDirection() : 0);
    item->OnUse(glm::vec3(pos), lastPos, services);
    if (CharacterAnimator* body = animator.Get(); body && services.placed) {
        body->ForceFacing(glm::vec3(pos) + glm::vec3(0.5f), PLACE_TURN_SECONDS);
        body->PlayAction("place");
    }
}

void Player::MarkCellForTesting(glm::ivec3 cell)
{
    // A developer's aid for the cell metadata: it writes over what a block stored, so players
    // never reach it.
    static constexpr std::string_view MARK = "test";
    const ChunkCoord coord = World::GetChunkCoordFromVector3(glm::vec3(cell));
    // The metadata is addressed by chunk and by the cell's flat index within that chunk, not by
    // its world position.
    const auto index = static_cast<uint16_t>(CellIndex::ConvertTo1DIndexFromGlobal(coord, cell));
    WorldState::OnMetaDataChanged(
        coord, index, std::span(reinterpret_cast<const uint8_t*>(MARK.data()), MARK.size()));
}

void Player::StartHolding(glm::vec2 touchPosition)
{
    // Set before the call because `OnHolding` looks for a target only while this flag is on.
    isHolding = true;
    OnHolding(touchPosition);
}

void Player::OnHolding(glm::vec2 touchPosition)
{
    // The HUD draws the hold ring where the finger is.
    holdingPosition = touchPosition;
    if (isHolding && cameraSystem) {
        // The camera chooses between the two callbacks: the first starts a break on a block from
        // the beginning, the second abandons the one under way.
        cameraSystem->CheckPointingPoint(
            touchPosition,
            [this](glm::ivec3 block, const BlockType* type, int facing) {
                HoldTargetBlockChanged(block, type, facing);
            },
            [this] { CancelDestroy(); });
    }
}

void Player::CancelHolding()
{
    // From here on a late holding event still moves the stored finger position but can no longer
    // start a break.
    isHolding = false;
    if (cameraSystem) {
        cameraSystem->OnCancelHolding();
    }
    CancelDestroy();
}

void Player::HoldTargetBlockChanged(glm::ivec3 block, const BlockType* type, int facing)
{
    if (HighLightBlock* highlight = HighLightBlock::Instance()) {
        highlight->HighLight(block, type, facing);
    }
    if (CharacterAnimator* body = animator.Get()) {
        body->ForceFacing(glm::vec3(block) + glm::vec3(0.5f), BREAK_TURN_SECONDS);
        body->PlayAction("break");
    }
    // The timer of the previous block has to go first; otherwise it would fire during the new
    // break and destroy the new block too early.
    Routines::Stop(breakTimer);
    // Set together with the timer and measured against the same `BREAK_SECONDS`, so that the
    // cracks are complete about when the block goes.
    breakStarted = Clock::GameTime();
    breakTimer = Commons::SetTimeout(*this, BREAK_SECONDS, [this] {
        // Cleared before the attempt, so the cracks disappear even when the break is refused.
        breakStarted = -1.0;
        DestroyBlock();
    });
}

// Also reached when no break is under way, for instance after a hold that met no block; it then
// just leaves the same idle state.
void Player::CancelDestroy()
{
    Routines::Stop(breakTimer);
    breakTimer = {};
    breakStarted = -1.0;
    if (CharacterAnimator* body = animator.Get()) {
        body->StopBlendingInject();
    }
}

bool Player::DestroyBlock()
{
    if (!cameraSystem) {
        return false;
    }
    // Asks for the cell at the moment the timer fires instead of remembering the one that started
    // it.
    const glm::ivec3 cell = cameraSystem->PointingBlock();
    if (cell == glm::ivec3(0)) {
        return false;
    }
    return DestroyBlockAt(cell);
}

bool Player::DestroyBlockAt(glm::ivec3 cell)
{
    // A visitor's break is refused by the world's rules, which say so themselves.
    if (const WorldRule* rule = WorldState::CurrentRule();
        rule && !rule->GetPermission(WorldRuleFlags::DestructPermission, true)) {
        return false;
    }
    World* world = World::Instance();
    // No world or no chunk at this cell means there is nothing to break, and the caller gets
    // false.
    Chunk* chunk = world ? world->GetChunkFromVector3(glm::vec3(cell)) : nullptr;
    if (!chunk) {
        return false;
    }
    // The direction has to be read before the edit empties the cell. The edit hands back the old
    // block id, which the effect and the block's behaviour need afterwards.
    const int facing = chunk->GetBlockDirectionFromGlobalVector3(cell);
    const int old = chunk->EditBlock(glm::vec3(cell), 0, 0, true, false);
    if (old <= 0) {
        // The chunk refused (the bottom layer, an unknown block): nothing went, so nothing
        // counts and nothing shows.
        return false;
    }
    // Reached only when a block has really gone, so refused breaks never count towards the event.
    WorldEventSystem::Trigger("BlockDestroy");
    if (BlockBreakEffect* effect = BlockBreakEffect::Instance()) {
        effect->Play(cell, old);
    }
    if (BlockFunction* behaviour = World::Blocktypes().GetBlockSafe(old).blockFunction.get()) {
        // Runs after the cell is empty, so a behaviour that looks at the world finds its own block
        // already removed; it learns the former direction from `facing`.
        behaviour->OnDestruct(cell, facing, this);
    }
    return true;
}

} // namespace palomir
