// The open world's camera rig: both views, drags, and which block a screen point targets.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>

#include "actors/camera/BlockTargeting.h"
#include "platform/Scene.h"

namespace palomir {

class BlockType;
class Camera;
class MountModel;

/// The one camera controller of the open world. Its object follows `followTarget`; under it the
/// yaw pivot (`bodyTarget`, whose forward and right steer walking), under that the pitch pivot
/// (`cam`) with the first-person camera on it and the third-person camera behind it on its z
/// axis. In third-person view the camera is pulled in front of blocks that would hide the player,
/// and shows the first-person view while they pull it within a unit of the pivot.
class CameraSystem : public Component {
public:
    /// Guide boxes answer taps this much beyond the reach.
    static constexpr float GUIDE_BOX_EXTRA_REACH = 3.0f;
    static constexpr float FIRST_PERSON_REACH = 8.0f;
    static constexpr float THIRD_PERSON_REACH = 13.0f;
    static constexpr float EYE_HEIGHT = 1.6f;

    static CameraSystem* Instance();

    // --- the rig, set by its builder ----------------------------------------------------------
    Ref<SceneObject> followTarget;
    Ref<SceneObject> bodyTarget;
    Ref<SceneObject> cam;
    Ref<Camera> firstCam;
    Ref<Camera> thirdCam;
    /// Shown only in third-person view.
    Ref<SceneObject> playerModel;
    /// The selected hotbar item, which the targeting ray does not pass through when liquid.
    std::function<int()> holdingItem;
    float sensitivity = 0.1f;
    float maxCamDistance = -4.0f;

    float Reach() const { return reach; }
    bool IsTPS() const { return isTPS; }
    /// The view shown now: false while walls force the first-person view.
    bool IsShowingTPS() const { return tempIsTPS; }
    Camera* CurrentCam() const;
    glm::vec3 RaycastStartPoint() const;
    void SetCamFOV(float fieldOfView);
    float Yaw() const { return finalX; }
    float Pitch() const { return finalY; }
    /// The cell the current hold targets; (0, 0, 0) for none.
    glm::ivec3 PointingBlock() const { return pointingBlock; }

    /// The view button: flips the view and stores the choice.
    void SwitchPOV();
    /// Shows the third-person view for true, the first-person view for false.
    void SwitchPOV(bool thirdPerson);
    /// A drag of `delta` pixels turns the view: yaw by x, pitch by y, clamped to ±90. In the
    /// vehicle view it swings the camera round the vehicle instead, which it keeps following.
    void OnCamRotate(glm::vec2 delta);
    /// Turns the view toward `position`: the yaw at once, the pitch over `duration` seconds;
    /// drags stay locked until `lockTime` seconds of game time after that.
    void CamLockTo(glm::vec3 position, float duration, float lockTime);
    bool IsCamLocking() const { return isCamLocking; }
    /// Turns the view to `yaw` and `pitch` degrees at once, e.g. when a world opens.
    void SetRotation(float yaw, float pitch);
    /// The vehicle view on a driven vehicle's middle, drags locked and view switches ignored;
    /// none gives the walking views back.
    void LockIn(Ref<SceneObject> target);
    bool IsVehicleCam() const { return static_cast<bool>(vehicleTarget); }
    /// Locks (true) or unlocks drags.
    void LockRotate(bool locked) { isCamLocking = locked; }
    /// Riding: the rig rises with the rider onto the mount's seat, and walls may pull the
    /// third-person view in only so far that it stays out of the mount; nearer, the view is the
    /// rider's own. None puts the rig back on the feet.
    void ChangeMountingCamMode(const MountModel* mount);
    /// The facing 0-3 a placed block takes from the view's yaw.
    uint8_t GetDirection() const;
    static uint8_t DirectionForYaw(float yaw);
    /// The view's yaw in two-degree steps, 0-179: how spawn points store their facing.
    uint8_t GetAccurateDirection() const;
    /// Turns the view to a yaw in two-degree steps.
    void SetAccurateDirection(uint8_t direction);
    glm::vec3 GetBodyForward() const;
    /// The direction of the current camera's ray through a screen point.
    glm::vec3 TouchPositionToRay(glm::vec2 touchPosition) const;

    /// What a tap hits: the block, the free cell before it, and whether that cell may take a
    /// block (the ray stepped before the hit).
    using PlaceCallback = std::function<void(glm::ivec3 pos, glm::ivec3 lastPos,
                                             const BlockType* type, bool canPlace)>;
    void OnClick(glm::vec2 touchPosition, const PlaceCallback& place);
    /// A hold: `targetChanged` for each new targeted cell, `hitNothing` when nothing is targeted.
    using TargetCallback = std::function<void(glm::ivec3 pos, const BlockType* type, int facing)>;
    void CheckPointingPoint(glm::vec2 touchPosition, const TargetCallback& targetChanged,
                            const std::function<void()>& hitNothing);
    void OnCancelHolding() { pointingBlock = glm::ivec3(0); }
    /// The targeting ray through a screen point.
    std::optional<TargetingResult> Target(glm::vec2 touchPosition, float limit,
                                          bool* passFirst = nullptr) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void AvoidObstacles(float dt);
    void FollowVehicle(float dt);
    int HoldingItemId() const { return holdingItem ? holdingItem() : 0; }

    float reach = THIRD_PERSON_REACH;
    bool isTPS = true;
    bool tempIsTPS = false;
    bool isCamLocking = false;
    float finalX = 0.0f;
    float finalY = 0.0f;
    glm::ivec3 pointingBlock{0};
    /// While riding: how far the mount reaches out from below the seat.
    float mountReach = 0.0f;
    Ref<SceneObject> vehicleTarget;
    /// How far drags have swung the vehicle view from behind the vehicle, in degrees.
    float orbitYaw = 0.0f;
    float orbitPitch = 0.0f;
};

} // namespace palomir
