/*
 * Keeps one stage, made on first use, where a camera of its own draws a single mesh into a
 * texture. Turning and zooming act on a container, while the mesh object below it only carries the
 * offset that puts the mesh's centre on the container's origin, so every turn is about that
 * centre. SetMesh puts a mesh on show until Hide or the next one; Capture borrows the same objects
 * for one picture and then restores them.
 */
#include "blueprints/preview/MeshViewer.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "blueprints/mesh/BlueprintMesh.h"
#include "platform/Render.h"
#include "platform/Time.h"

namespace palomir {
namespace {

/// Below every world and the model stage, so that no other camera comes near it.
constexpr glm::vec3 STAGE_POSITION{0.0f, -8000.0f, 0.0f};
/// Narrow, so a mesh four diagonals away fills most of the picture.
constexpr float CAMERA_FIELD_OF_VIEW = 17.0f;
constexpr float CAMERA_NEAR = 0.5f;
/// Past the largest blueprint's framing distance: four diagonals of 255 cells a side.
constexpr float CAMERA_FAR = 2000.0f;
constexpr int CAMERA_ORDER = -90;

} // namespace

Ref<MeshViewer> MeshViewer::Get()
{
    if (Ref<MeshViewer> live = Instance()) {
        return live;
    }
    Ref<SceneObject> stage = SceneObject::Create("MeshViewer");
    stage->GetTransform().SetPosition(STAGE_POSITION);
    stage->AddComponent<MeshViewer>();
    // The stage rests inactive until SetMesh or Capture wakes it.
    stage->SetActive(false);
    return Instance();
}

glm::vec3 MeshViewer::CardAngle(glm::ivec3 snapAngle)
{
    const glm::vec3 angle(snapAngle);
    // The angles are whole numbers, so only (0, 0, 0) falls under the limit and counts as unset;
    // (0, 45, 0) has a squared length of 2025 and is kept.
    return glm::dot(angle, angle) < 1e-10f ? DEFAULT_CARD_ANGLE : angle;
}

void MeshViewer::OnAwake()
{
    Ref<SceneObject> stage(&Owner());
    Ref<SceneObject> eye = SceneObject::Create("Camera", stage, [](SceneObject& o) {
        o.SetLayer(PREVIEW_LAYER);
        auto& c = o.AddComponent<Camera>();
        c.fieldOfView = CAMERA_FIELD_OF_VIEW;
        c.nearPlane = CAMERA_NEAR;
        c.farPlane = CAMERA_FAR;
        // Zero alpha leaves the background of the picture see-through.
        c.clearColor = glm::vec4(0.0f);
        // The camera draws this one layer, so the mesh object has to be on it or the picture stays
        // empty.
        c.cullingMask = 1u << PREVIEW_LAYER;
        c.order = CAMERA_ORDER;
        c.fog = false;
    });
    camera = Ref<Camera>(eye->GetComponent<Camera>());
    renderTexture = Texture::CreateRenderTarget(TARGET_SIZE, TARGET_SIZE);
    camera->target = renderTexture;
    container = SceneObject::Create("Container", stage);
    container->SetLayer(PREVIEW_LAYER);
    meshObject = SceneObject::Create("Mesh", container, [](SceneObject& o) {
        o.SetLayer(PREVIEW_LAYER);
        o.AddComponent<MeshRenderer>();
    });
    meshRenderer = Ref<MeshRenderer>(meshObject->GetComponent<MeshRenderer>());
}

void MeshViewer::Hide()
{
    Owner().SetActive(false);
    // Both references are dropped, so that the stage does not keep a mesh alive while hidden.
    shownMesh.reset();
    if (MeshRenderer* r = meshRenderer.Get()) {
        r->mesh.reset();
    }
}

void MeshViewer::SetMesh(std::shared_ptr<Mesh> mesh, bool resetRotation)
{
    Owner().SetActive(true);
    // Remembered apart from the renderer, because Capture swaps the renderer's mesh and puts this
    // one back.
    shownMesh = std::move(mesh);
    if (MeshRenderer* r = meshRenderer.Get()) {
        r->mesh = shownMesh;
        r->materials = BlueprintMesh::PreviewMaterials();
    }
    Show(resetRotation);
}

void MeshViewer::Show(bool resetRotation)
{
    Frame(shownMesh.get());
    // Only the turn is reset; a zoom set by OnPinch carries over to the next mesh.
    if (resetRotation && container) {
        container->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
}

void MeshViewer::Frame(const Mesh* mesh)
{
    if (!mesh || !container || !meshObject) {
        return;
    }
    // Bounds from (0, 0, 0) to (4, 4, 2) have centre (2, 2, 1) and diagonal 6, so the mesh is
    // shifted by (-2, -2, -1) and the container set four diagonals, 24, ahead. The diagonal covers
    // every angle, so turning needs no new framing.
    const Bounds& b = mesh->LocalBounds();
    const glm::vec3 centre = 0.5f * (b.min + b.max);
    const float diagonal = glm::length(b.max - b.min);
    meshObject->GetTransform().SetLocalPosition(-centre);
    meshObject->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    container->GetTransform().SetLocalPosition({0.0f, 0.0f, FRAMING_DISTANCE * diagonal});
}

void MeshViewer::Capture(std::shared_ptr<Texture> target, const std::shared_ptr<Mesh>& mesh,
                         glm::vec3 angle)
{
    Camera* eye = camera.Get();
    MeshRenderer* renderer = meshRenderer.Get();
    if (!eye || !renderer || !container || !meshObject) {
        return;
    }
    // Everything changed below is noted first, so a picture taken while a preview is on show does
    // not disturb its turn, zoom or target.
    const bool wasActive = Owner().ActiveSelf();
    Transform& box = container->GetTransform();
    Transform& model = meshObject->GetTransform();
    const glm::vec3 boxPosition = box.LocalPosition();
    const glm::quat boxRotation = box.LocalRotation();
    const glm::vec3 boxScale = box.LocalScale();
    const glm::vec3 modelPosition = model.LocalPosition();
    std::shared_ptr<Texture> ownTarget = eye->target;

    Owner().SetActive(true);
    eye->target = std::move(target);
    renderer->mesh = mesh;
    renderer->materials = BlueprintMesh::PreviewMaterials();
    Frame(mesh.get());
    box.SetLocalEulerAngles(angle);
    // Unit scale keeps the user's zoom out of the picture.
    box.SetLocalScale(glm::vec3(1.0f));
    // Draws at once, within this call, so the borrowed state can be put back straight after.
    eye->Render();

    eye->target = std::move(ownTarget);
    // Null when nothing is on show, which leaves the renderer empty again.
    renderer->mesh = shownMesh;
    box.SetLocalPosition(boxPosition);
    box.SetLocalRotation(boxRotation);
    box.SetLocalScale(boxScale);
    model.SetLocalPosition(modelPosition);
    Owner().SetActive(wasActive);
}

void MeshViewer::InstantlyRotate(glm::vec3 angles, bool worldSpace)
{
    if (!container) {
        return;
    }
    Transform& t = container->GetTransform();
    const glm::quat turn = EulerToQuat(angles);
    // Multiplying on the left turns about the world's axes, on the right about the container's
    // own.
    if (worldSpace) {
        t.SetRotation(turn * t.Rotation());
    } else {
        t.SetLocalRotation(t.LocalRotation() * turn);
    }
}

void MeshViewer::OnDrag(glm::vec2 delta)
{
    if (!container) {
        return;
    }
    Transform& t = container->GetTransform();
    const glm::quat sideways =
        glm::angleAxis(glm::radians(delta.x * DRAG_DEGREES), glm::vec3(0, -1, 0));
    const glm::quat upDown =
        glm::angleAxis(glm::radians(delta.y * DRAG_DEGREES), glm::vec3(1, 0, 0));
    // The sideways turn is applied first, about the mesh's own upright axis, and the tilt last,
    // about the stage's fixed x axis. Dragging up or down therefore tilts the same way on screen
    // however far the mesh has been spun.
    t.SetLocalRotation(upDown * (t.LocalRotation() * sideways));
}

void MeshViewer::OnPinch(float delta)
{
    if (!container) {
        return;
    }
    Transform& t = container->GetTransform();
    // The scale is uniform, so x stands for all three axes. The change is added, not multiplied,
    // and then held within the limits.
    const float scale = std::clamp(t.LocalScale().x + sensitivity * delta, MIN_SCALE, MAX_SCALE);
    t.SetLocalScale(glm::vec3(scale));
}

void MeshViewer::OnLateFrame()
{
    if (!isAutoRotate || !container) {
        return;
    }
    // Blueprint screens animate in real time: a paused game still turns its previews.
    Transform& t = container->GetTransform();
    // At 10 degrees a second a frame of 0.02 seconds turns the mesh by 0.2 degrees, so the speed
    // does not depend on the frame rate.
    const float degrees = rotateSpeed * Clock::UnscaledDeltaTime();
    t.SetLocalRotation(t.LocalRotation() *
                       glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

} // namespace palomir
