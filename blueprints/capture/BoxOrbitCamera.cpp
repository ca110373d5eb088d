/*
 * Serves one shared camera to the screens and turns their input into a target position that a
 * tween glides to. Drags and box moves both pass through `Orbit`, which measures from the stored
 * target and not from where the camera is on screen, so quick drags add up in mid-glide. `Begin`
 * sets the centre and offset that later drags, pinches and follows build on.
 */
#include "blueprints/capture/BoxOrbitCamera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/Render.h"
#include "platform/Tween.h"
#include "ui/hud/UIManager.h"

namespace palomir {
namespace {

/// Above the player's cameras, which stay on under the screens that switch to this one.
constexpr int CAMERA_ORDER = 50;
constexpr float CAMERA_FAR = 600.0f;

Ref<BoxOrbitCamera>& Shared()
{
    static Ref<BoxOrbitCamera> shared;
    return shared;
}

} // namespace

Ref<BoxOrbitCamera> BoxOrbitCamera::Find()
{
    if (Shared()) {
        return Shared();
    }
    Ref<SceneObject> holder = SceneObject::Create("BlueprintCam");
    auto& orbit = holder->AddComponent<BoxOrbitCamera>();
    holder->SetActive(false);
    // A HUD that already has a blueprint camera keeps it.
    if (Ref<UIManager> hud = UIManager::Instance(); hud && !hud->blueprintCam) {
        hud->blueprintCam = holder;
    }
    Shared() = Ref<BoxOrbitCamera>(orbit);
    return Shared();
}

Ref<BoxOrbitCamera> BoxOrbitCamera::SwitchTo()
{
    const Ref<BoxOrbitCamera> orbit = Find();
    if (Ref<UIManager> hud = UIManager::Instance()) {
        hud->SwitchCamMode(true);
    }
    orbit->Owner().SetActive(true);
    return orbit;
}

void BoxOrbitCamera::SwitchBack(const Ref<BoxOrbitCamera>& orbit)
{
    if (Ref<UIManager> hud = UIManager::Instance()) {
        hud->SwitchCamMode(false);
    }
    if (BoxOrbitCamera* o = orbit.Get()) {
        o->Owner().SetActive(false);
    }
}

void BoxOrbitCamera::OnCreate()
{
    auto& c = Owner().AddComponent<Camera>();
    c.order = CAMERA_ORDER;
    c.farPlane = CAMERA_FAR;
    c.fieldOfView = fov;
    c.clearColor = glm::vec4(0.55f, 0.75f, 0.95f, 1.0f);
    camera = Ref<Camera>(c);
}

void BoxOrbitCamera::Begin(glm::vec3 boxCenter, glm::vec3 cameraPosition)
{
    center = boxCenter;
    currentCamPos = cameraPosition;
    Owner().GetTransform().SetPosition(cameraPosition);
    Owner().GetTransform().LookAt(center);
    // A zero drag turns nothing: it records the offset that `Follow` needs and stops a glide left
    // from the last use.
    Orbit(glm::vec2(0.0f), false);
    fov = START_FIELD_OF_VIEW;
    OnPinch(0.0f);
}

void BoxOrbitCamera::Orbit(glm::vec2 delta, bool noTurn)
{
    const glm::vec3 right = Owner().GetTransform().Rotation() * glm::vec3(1, 0, 0);
    // Tilts about the camera's own right axis first, then turns about the world's vertical, which
    // keeps the horizon level. At sensitivity 0.1 a drag of 90 units turns 9 degrees.
    const glm::quat q = glm::angleAxis(glm::radians(delta.x * sensitivity), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(-delta.y * sensitivity), right);
    currentCamPos = center + q * (currentCamPos - center);
    vectorToCam = currentCamPos - center;
    SceneObject& eye = Owner();
    // An older glide would go on pulling toward its outdated target.
    Tween::StopAll(eye);
    const glm::vec3 from = eye.GetTransform().Position();
    const glm::vec3 to = currentCamPos;
    const glm::vec3 look = center;
    if (noTurn) {
        // Facing already the way it will face once the glide ends.
        eye.GetTransform().LookAt(look - (to - from));
        // Needs no step handler: the offset from the centre stays the same, so the heading does
        // too.
        Tween::Move(eye, to, FOLLOW_SECONDS);
        return;
    }
    Tween::Move(eye, to, GLIDE_SECONDS).OnStep([ref = Ref<SceneObject>(&eye), look] {
        if (SceneObject* o = ref.Get()) {
            o->GetTransform().LookAt(look);
        }
    });
}

void BoxOrbitCamera::OnPinch(float delta)
{
    // `fov` is the goal, not the lens's present value, so pinches add up during a zoom. From 55, a
    // delta of 100 gives 45.
    fov = std::clamp(fov - PINCH_DEGREES * delta, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
    Camera* c = camera.Get();
    if (!c) {
        return;
    }
    Tween::StopAll(*c);
    Tween::Float(
        Ref<Object>(c), [c] { return c->fieldOfView; }, fov, ZOOM_SECONDS,
        [c](float v) { c->fieldOfView = v; });
}

void BoxOrbitCamera::Follow(glm::vec3 boxCenter)
{
    center = boxCenter;
    currentCamPos = center + vectorToCam;
    Orbit(glm::vec2(0.0f), true);
}

float BoxOrbitCamera::Yaw() const
{
    // Read from the transform, so during a glide this is the heading on screen, not the final one.
    const glm::vec3 euler = QuatToEuler(Owner().GetTransform().Rotation());
    return euler.y;
}

} // namespace palomir
