#include "actors/camera/CameraSystem.h"

#include "actors/player/GuideBox.h"

#include <algorithm>
#include <cmath>

#include "actors/camera/IInteractable.h"
#include "actors/mounts/MountModel.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

constexpr const char* TPS_PREF = "IsTPS";
constexpr float FULL_TURN = 360.0f;
constexpr float MAX_PITCH = 90.0f;
constexpr float PULL_RATE = 10.0f;
// The camera's near plane stays this far out of the ground.
constexpr float GROUND_CLEARANCE = 0.3f;
// Closer than this to the pivot, the third-person camera would sit in the player's head.
constexpr float FIRST_PERSON_FALLBACK = -1.0f;
// Taps start half a unit ahead of the camera, past the near plane.
constexpr float RAY_START_OFFSET = 0.5f;
/// Spawn points keep their facing in two-degree steps.
constexpr float ACCURATE_STEP_DEGREES = 2.0f;
constexpr int ACCURATE_STEPS = 180;
/// A hit normal this close (squared) to straight up is an object's top face.
constexpr float UPWARD_TOLERANCE = 1e-10f;
/// The vehicle view looks down this much and turns to the vehicle's heading at this rate.
constexpr float VEHICLE_PITCH = 20.0f;
constexpr float VEHICLE_TURN_RATE = 3.0f;
constexpr float VEHICLE_FLAT_FORWARD = 0.01f;
/// Drags swing the vehicle view between just above the ground and looking straight down.
constexpr float VEHICLE_MIN_PITCH = -15.0f;
constexpr float VEHICLE_MAX_PITCH = 85.0f;

CameraSystem*& Current()
{
    static CameraSystem* instance = nullptr;
    return instance;
}

} // namespace

CameraSystem* CameraSystem::Instance()
{
    return Current();
}

void CameraSystem::OnCreate()
{
    Current() = this;
}

void CameraSystem::OnDestroy()
{
    if (Current() == this) {
        Current() = nullptr;
    }
}

void CameraSystem::OnStart()
{
    isTPS = Prefs::GetInt(TPS_PREF, 1) == 1;
    tempIsTPS = !isTPS;
    if (firstCam) {
        firstCam->SetEnabled(false);
    }
    if (thirdCam) {
        thirdCam->SetEnabled(false);
    }
    SwitchPOV(isTPS);
    if (bodyTarget) {
        finalX = bodyTarget->GetTransform().LocalEulerAngles().y;
    }
}

Camera* CameraSystem::CurrentCam() const
{
    Camera* camera = tempIsTPS ? thirdCam.Get() : firstCam.Get();
    return camera;
}

glm::vec3 CameraSystem::RaycastStartPoint() const
{
    const Camera* camera = CurrentCam();
    return camera ? camera->GetTransform().Position() : GetTransform().Position();
}

void CameraSystem::SetCamFOV(float fieldOfView)
{
    for (Camera* camera : {firstCam.Get(), thirdCam.Get()}) {
        if (camera) {
            camera->fieldOfView = fieldOfView;
        }
    }
}

void CameraSystem::SwitchPOV()
{
    isTPS = !isTPS;
    SwitchPOV(isTPS);
    Prefs::SetInt(TPS_PREF, isTPS ? 1 : 0);
}

void CameraSystem::SwitchPOV(bool thirdPerson)
{
    if (thirdPerson == tempIsTPS || vehicleTarget) {
        return;
    }
    if (Camera* old = CurrentCam()) {
        old->SetEnabled(false);
    }
    tempIsTPS = thirdPerson;
    reach = thirdPerson ? THIRD_PERSON_REACH : FIRST_PERSON_REACH;
    if (playerModel) {
        playerModel->SetActive(thirdPerson);
    }
    if (Camera* now = CurrentCam()) {
        now->SetEnabled(true);
    }
}

void CameraSystem::OnCamRotate(glm::vec2 delta)
{
    if (vehicleTarget) {
        orbitYaw = std::fmod(orbitYaw + delta.x * sensitivity, FULL_TURN);
        orbitPitch =
            std::clamp(orbitPitch - delta.y * sensitivity, VEHICLE_MIN_PITCH - VEHICLE_PITCH,
                       VEHICLE_MAX_PITCH - VEHICLE_PITCH);
        return;
    }
    if (isCamLocking) {
        return;
    }
    SetRotation(std::fmod(finalX + delta.x * sensitivity, FULL_TURN),
                finalY - delta.y * sensitivity);
}

void CameraSystem::CamLockTo(glm::vec3 position, float duration, float lockTime)
{
    Tween::StopAll(*this);
    isCamLocking = true;
    const glm::vec3 pivot = cam ? cam->GetTransform().Position() : GetTransform().Position();
    const glm::vec3 way = position - pivot;
    const float distance = glm::length(way);
    SetRotation(glm::degrees(std::atan2(way.x, way.z)), finalY);
    const float pitch = distance > 0.0f ? -glm::degrees(std::asin(way.y / distance)) : finalY;
    const Ref<CameraSystem> self(*this);
    Tween::Float(
        Ref<Object>(*this), [self] { return self ? self->finalY : 0.0f; }, pitch, duration,
        [self](float p) {
            if (CameraSystem* c = self.Get()) {
                c->SetRotation(c->finalX, p);
            }
        })
        .UseGameTime()
        .OnComplete([self, lockTime] {
            if (CameraSystem* c = self.Get()) {
                Commons::SetTimeout(*c, lockTime, [self] {
                    if (CameraSystem* locked = self.Get(); locked && !locked->vehicleTarget) {
                        locked->isCamLocking = false;
                    }
                });
            }
        });
}

void CameraSystem::SetRotation(float yaw, float pitch)
{
    finalX = yaw;
    finalY = std::clamp(pitch, -MAX_PITCH, MAX_PITCH);
    if (bodyTarget) {
        bodyTarget->GetTransform().SetLocalEulerAngles({0.0f, finalX, 0.0f});
    }
    if (cam) {
        cam->GetTransform().SetLocalEulerAngles({finalY, 0.0f, 0.0f});
    }
}

uint8_t CameraSystem::DirectionForYaw(float y)
{
    if (y < 45.0f) {
        return 2;
    }
    if (y < 135.0f) {
        return 3;
    }
    if (y < 225.0f) {
        return 0;
    }
    if (y < 315.0f) {
        return 1;
    }
    return 2;
}

uint8_t CameraSystem::GetDirection() const
{
    return DirectionForYaw(bodyTarget ? bodyTarget->GetTransform().EulerAngles().y : 0.0f);
}

uint8_t CameraSystem::GetAccurateDirection() const
{
    float yaw =
        std::fmod(bodyTarget ? bodyTarget->GetTransform().EulerAngles().y : 0.0f, FULL_TURN);
    if (yaw < 0.0f) {
        yaw += FULL_TURN;
    }
    return static_cast<uint8_t>(static_cast<int>(yaw / ACCURATE_STEP_DEGREES) % ACCURATE_STEPS);
}

void CameraSystem::SetAccurateDirection(uint8_t direction)
{
    SetRotation(ACCURATE_STEP_DEGREES * direction, finalY);
}

glm::vec3 CameraSystem::GetBodyForward() const
{
    return bodyTarget ? bodyTarget->GetTransform().Forward() : glm::vec3(0, 0, 1);
}

glm::vec3 CameraSystem::TouchPositionToRay(glm::vec2 touchPosition) const
{
    const Camera* camera = CurrentCam();
    return camera ? camera->ScreenPointToRay(touchPosition).direction : GetBodyForward();
}

std::optional<TargetingResult> CameraSystem::Target(glm::vec2 touchPosition, float limit,
                                                    bool* passFirst) const
{
    if (!World::Instance() || !World::Instance()->blocktypes) {
        return std::nullopt;
    }
    const glm::vec3 dir = TouchPositionToRay(touchPosition);
    const glm::vec3 origin = RaycastStartPoint() + dir * RAY_START_OFFSET;
    bool stepped = false;
    auto hit = BlockTargeting::BlockRayCasting(BlockTargeting::WorldCells(),
                                               *World::Instance()->blocktypes, origin, dir, limit,
                                               HoldingItemId(), stepped);
    if (passFirst) {
        *passFirst = stepped;
    }
    return hit;
}

void CameraSystem::OnClick(glm::vec2 touchPosition, const PlaceCallback& place)
{
    // Guide boxes take the tap first, within the reach and a little more.
    if (const Camera* camera = CurrentCam()) {
        const Ray ray = camera->ScreenPointToRay(touchPosition);
        if (GuideBox::TryTap(ray.origin, ray.direction, reach + GUIDE_BOX_EXTRA_REACH)) {
            return;
        }
    }
    // Interactive objects (animals) nearer than the block take the tap next.
    const glm::vec3 dir = TouchPositionToRay(touchPosition);
    const glm::vec3 origin = RaycastStartPoint() + dir * RAY_START_OFFSET;
    const auto object = Physics::Raycast(origin, dir, reach, 1u << IInteractable::INTERACT_LAYER);
    bool canPlace = false;
    const auto hit = Target(touchPosition, object ? object->distance : reach, &canPlace);
    if (hit && (!object || object->distance > hit->distance)) {
        place(hit->pos, hit->lastPos, hit->type, canPlace);
        return;
    }
    if (!object) {
        return;
    }
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    if (glm::dot(object->normal - up, object->normal - up) < UPWARD_TOLERANCE) {
        // The object's top face: what is held goes onto it, into the free cell above.
        const glm::vec3 p = object->point + object->normal * 0.5f;
        const glm::ivec3 cell = CommonMath::FloorToInt(p);
        place(cell, cell, nullptr, true);
        return;
    }
    if (Collider* collider = object->collider.Get()) {
        for (SceneObject* o = &collider->Owner(); o; o = o->Parent()) {
            if (auto* interactable = o->GetComponent<IInteractable>()) {
                interactable->Interact();
                return;
            }
        }
    }
}

void CameraSystem::CheckPointingPoint(glm::vec2 touchPosition, const TargetCallback& targetChanged,
                                      const std::function<void()>& hitNothing)
{
    const auto hit = Target(touchPosition, reach);
    if (!hit) {
        pointingBlock = glm::ivec3(0);
        hitNothing();
        return;
    }
    if (hit->pos == pointingBlock) {
        return;
    }
    pointingBlock = hit->pos;
    targetChanged(hit->pos, hit->type, hit->facing);
}

void CameraSystem::LockIn(Ref<SceneObject> target)
{
    if (!target) {
        vehicleTarget = {};
        isCamLocking = false;
        SwitchPOV(isTPS);
        return;
    }
    // The vehicle view: from behind and above, turning with the vehicle.
    Tween::StopAll(*this);
    SwitchPOV(true);
    vehicleTarget = target;
    isCamLocking = true;
    orbitYaw = 0.0f;
    orbitPitch = 0.0f;
}

void CameraSystem::ChangeMountingCamMode(const MountModel* mount)
{
    const SceneObject* seat = mount ? mount->seat.Get() : nullptr;
    const float riderRise = seat ? seat->GetTransform().LocalPosition().y : 0.0f;
    mountReach = mount ? mount->reach : 0.0f;
    if (bodyTarget) {
        bodyTarget->GetTransform().SetLocalPosition({0.0f, riderRise, 0.0f});
    }
}

void CameraSystem::FollowVehicle(float dt)
{
    const SceneObject* target = vehicleTarget.Get();
    if (!target) {
        return;
    }
    GetTransform().SetPosition(target->GetTransform().Position());
    const glm::vec3 forward = target->GetTransform().Forward();
    if (forward.x * forward.x + forward.z * forward.z < VEHICLE_FLAT_FORWARD) {
        return;
    }
    const float heading = glm::degrees(std::atan2(forward.x, forward.z)) + orbitYaw;
    const float half = FULL_TURN * 0.5f;
    const float delta = std::fmod(heading - finalX + 2.0f * FULL_TURN + half, FULL_TURN) - half;
    finalX = std::fmod(finalX + delta * std::clamp(dt * VEHICLE_TURN_RATE, 0.0f, 1.0f), FULL_TURN);
    SetRotation(finalX, VEHICLE_PITCH + orbitPitch);
}

void CameraSystem::OnLateFrame()
{
    if (vehicleTarget) {
        FollowVehicle(Clock::DeltaTime());
        AvoidObstacles(Clock::DeltaTime());
        return;
    }
    if (followTarget) {
        GetTransform().SetPosition(followTarget->GetTransform().Position());
    }
    if (!World::IsWorldReady() || !isTPS) {
        return;
    }
    AvoidObstacles(Clock::DeltaTime());
    if (thirdCam) {
        SwitchPOV(thirdCam->GetTransform().LocalPosition().z < FIRST_PERSON_FALLBACK - mountReach);
    }
}

void CameraSystem::AvoidObstacles(float dt)
{
    if (!thirdCam || !cam) {
        return;
    }
    // The probe runs back along the camera's own line from the pitch pivot: looking up, the
    // view is pulled in before it would sink into the ground behind the player.
    const glm::vec3 pivot = cam->GetTransform().Position();
    const glm::vec3 forward = cam->GetTransform().Forward();
    const float step = BlockTargeting::CHECK_INCREMENT;
    // Worlds are `ChunkHeight` high: probes up to the top cell still meet walls.
    const float top = static_cast<float>(VoxelData::ChunkHeight());
    std::optional<float> stop;
    for (float d = step; d < -maxCamDistance; d += 2.0f * step) {
        const glm::vec3 q = pivot - forward * d;
        if (q.y >= top || q.y < 0.0f) {
            continue;
        }
        const BlockType* type = World::GetBlockType(CommonMath::FloorToInt(q));
        if (type && type->Id() != 0 && !type->canBeClimbed && !type->canBeWalkThrough) {
            stop = d;
            break;
        }
    }
    // A wall or ceiling takes the camera a little inside it, where its faces turn away and
    // hide from the view. Looking up, the line back runs down into the ground, whose top seen
    // from inside would show the hollows below: there the camera stops short of it.
    float wanted = maxCamDistance;
    if (stop) {
        wanted =
            forward.y > 0.0f ? std::min(-*stop + GROUND_CLEARANCE, 0.0f) : -*stop - 2.0f * step;
    }
    Transform& t = thirdCam->GetTransform();
    const glm::vec3 now = t.LocalPosition();
    const float fraction = std::clamp(dt * PULL_RATE, 0.0f, 1.0f);
    t.SetLocalPosition(now + (glm::vec3(0, 0, wanted) - now) * fraction);
}

} // namespace palomir
