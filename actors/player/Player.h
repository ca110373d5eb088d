// The one local player of the open world.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "actors/movement/IMobilityPropertiesProvider.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "voxel/palette/SignalType.h"

namespace palomir {

class BlockType;
class CharacterAnimator;
class CameraSystem;
class Joystick;
class MountModel;
class VehicleVariant;
class NeoMovingModule;
class TouchZone;

/// Turns the keys (and the on-screen joystick) into a wanted velocity for its movement module,
/// answers the module's questions, and edits the world: a tap places the held block, a hold
/// breaks the targeted block after `BREAK_SECONDS`, and holding on breaks one block after
/// another. Block behaviours hear it as their interactor: a tap is offered to the tapped
/// block's behaviour first, and a broken block's behaviour hears it go.
class Player : public Component, public IMobilityPropertiesProvider, public IInteractor {
public:
    static constexpr float JUMP_FORCE = 2.0f;
    static constexpr float GRAVITY = -19.0f;
    static constexpr float BREAK_SECONDS = 0.5f;
    /// Units a second up or down while flying, swimming or climbing.
    static constexpr float FLY_SPEED = 5.0f;
    /// Slots the number keys choose.
    static constexpr int DESKTOP_SLOTS = 8;

    static Player* Instance();

    // --- set by the builder ---------------------------------------------------------------------
    Ref<NeoMovingModule> movingModule;
    Ref<CameraSystem> cameraSystem;
    Ref<TouchZone> touchZone;
    /// The HUD's on-screen stick, when there is a HUD.
    Ref<Joystick> joystick;
    /// The visible body, turned toward where the player walks.
    Ref<SceneObject> figure;
    /// Plays the figure's clips.
    Ref<CharacterAnimator> animator;
    float walkSpeed = 3.0f;
    float sprintSpeed = 6.0f;
    /// The world's rules allow flying; read once the world is ready.
    bool flyPermission = true;

    // --- IMobilityPropertiesProvider ------------------------------------------------------------
    glm::vec3 Velocity() override;
    float JumpForce() override { return JUMP_FORCE; }
    float Gravity() override { return GRAVITY; }
    bool IsFlyingByAnything() override;
    bool AllowAutoJump() override { return true; }

    // --- IInteractor: a character sends from no cell ---------------------------------------------
    glm::ivec3 CastBlock() const override { return glm::ivec3(0); }

    /// Flying by the switch where the world allows it, or held by the fall rescue.
    bool IsFlying() const;
    /// The fly switch. Where the world's rules forbid flying it stays off, and the rules say so.
    void SetFlying(bool on);
    bool IsSprinting() const { return sprint; }
    void SetSprinting(bool on) { sprint = on; }
    /// Walking or sprinting, times the ridden mount's multiplier.
    float Speed() const;
    /// Up/down controls show in place of jump: climbing, swimming or flying.
    bool InFlyingMode() const;
    /// The item the hotbar holds; 0 for an empty hand.
    int HeldItemId() const;
    /// Metres walked and not yet counted.
    float MoveDistance() const { return moveDistance; }

    // --- the touch area's gestures
    // ----------------------------------------------------------------
    void OnClick(glm::vec2 touchPosition);
    void StartHolding(glm::vec2 touchPosition);
    void OnHolding(glm::vec2 touchPosition);
    void CancelHolding();
    /// Moves the block highlight to what a screen point targets.
    void Tracing(glm::vec2 touchPosition);
    bool IsHolding() const { return isHolding; }
    /// Where the holding finger is, in screen pixels.
    glm::vec2 HoldingPosition() const { return holdingPosition; }
    /// How far the break under the finger has come, 0 to 1; below 0 when nothing is breaking.
    float BreakProgress() const;

    // --- mounts ------------------------------------------------------------------------------
    /// The chosen mount's product id: the preference "MountingModelId", 3 on a fresh install.
    static int MountingModelId();
    /// Chooses a mount (the mount shop does); ridden from the next time riding is switched on.
    static void SetMountingModelId(int prodId);
    /// The chosen mount's template; none when the catalogue has no model for it.
    static const SceneObject::Template* SelectingMount();
    /// The mount copy ridden now, or none.
    MountModel* CurrentMount() const;
    /// The HUD's mount switch: off dismounts; on rides the chosen mount, and a ground mount
    /// turns the fly switch off.
    void ToggleMouting(bool isOn);
    /// Rides a copy of `mount` (none dismounts), with the camera told first.
    void Mounting(const SceneObject::Template* mount);
    /// A copy of `mount` under the player with the body on its seat; none puts the body back.
    void SetMount(const SceneObject::Template* mount);

    // --- vehicles -----------------------------------------------------------------------------
    /// The vehicle driven now, or none.
    VehicleVariant* DrivingVehicle() const;
    /// Takes the driver's seat: the HUD's direction pad steers the vehicle, the camera follows
    /// it, and walking, collisions and the animation states stop.
    void Drive(VehicleVariant& vehicle);
    /// Leaves the vehicle at its free exit point (or stands up one unit when not driving).
    void ExitDriving();

    void Fly(float direction);
    void ForceMoveTo(glm::vec3 position);

    /// Places the held item as a tap on `pos` with the free cell `lastPos` would.
    void PlaceAt(glm::ivec3 pos, glm::ivec3 lastPos, const BlockType* type, bool canPlace);
    /// Breaks the block the hold targets now. True when a block went.
    bool DestroyBlock();
    /// Breaks the block at a cell. Only when a block went does it count for quests and show.
    bool DestroyBlockAt(glm::ivec3 cell);
    /// Stops breaking: the hold's progress and cracks go.
    void CancelDestroy();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    void ReadDesktopKeys();
    void HoldTargetBlockChanged(glm::ivec3 block, const BlockType* type, int facing);
    void CountWalkedDistance();
    void ShowCracks();
    /// Left Control + tap, for developers only: marks the cell's metadata as "test".
    static void MarkCellForTesting(glm::ivec3 cell);
    /// Developers: logs the way a bot would walk from the player to the highlighted block.
    void LogPathToHighlight() const;
    /// Draws a found route in the world, a thin bar from each cell's middle to the next's.
    static void ShowRoute(const std::vector<glm::ivec3>& path);

    void KeepGroundMountsOnTheGround();

    Ref<MountModel> currentMount;
    Ref<VehicleVariant> drivingVehicle;
    bool flyToggle = false;
    bool sprint = false;
    bool isHolding = false;
    glm::vec2 holdingPosition{0.0f};
    RoutineHandle breakTimer;
    double breakStarted = -1.0;
    float moveDistance = 0.5f;
    glm::vec2 lastMouse{0.0f};
};

} // namespace palomir
