/*
 * Keeps one model, and perhaps a second beside it, on a stage with its own camera and texture, and
 * also draws still pictures there from a temporary copy. currentObject is the shared state: while
 * it is set the stage counts as busy, and work given to ExecuteWhenFree waits in a queue that Hide
 * serves from the front. Show and BatchedCapture call Init before they activate the stage, since
 * OnEnable switches an uninitialised one off again. The two containers are siblings, so code that
 * turns the first copies the turn to the second.
 */
#include "blueprints/preview/ModelViewer.h"

#include "platform/Render.h"
#include "platform/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <utility>
#include <vector>

namespace palomir {

namespace {

/// Far below every world, so that no other camera comes near it.
constexpr glm::vec3 STAGE_POSITION{0.0f, -4000.0f, 0.0f};
/// The camera looks along +z at a figure standing on the stage's centre.
constexpr glm::vec3 CAMERA_POSITION{0.0f, 1.25f, -7.0f};
/// Still pictures are taken lower, at the height where a figure posed for a portrait (raised
/// towards the camera and tipped back) holds its head.
constexpr glm::vec3 STILL_CAMERA_POSITION{0.0f, 0.4f, -7.0f};
constexpr float CAMERA_FIELD_OF_VIEW = 24.0f;
constexpr float CAMERA_NEAR = 0.5f;
constexpr float CAMERA_FAR = 30.0f;
constexpr int CAMERA_ORDER = -100;

// Clears the caller's reference even when the object has already gone. IsBusy tests such a field,
// so clearing it is what frees the stage.
void Discard(Ref<SceneObject>& object)
{
    if (SceneObject* o = object.Get()) {
        o->SetActive(false);
        o->Destroy();
    }
    object.Reset();
}

} // namespace

std::deque<std::function<void()>>& ModelViewer::WaitingCommand()
{
    static std::deque<std::function<void()>> waiting;
    return waiting;
}

Ref<ModelViewer> ModelViewer::Create()
{
    Ref<SceneObject> stage = SceneObject::Create("ModelViewer");
    stage->GetTransform().SetPosition(STAGE_POSITION);
    Ref<SceneObject> eye = SceneObject::Create("Camera", stage, [](SceneObject& o) {
        o.SetLayer(PREVIEW_LAYER);
        o.GetTransform().SetLocalPosition(CAMERA_POSITION);
        auto& c = o.AddComponent<Camera>();
        c.fieldOfView = CAMERA_FIELD_OF_VIEW;
        c.nearPlane = CAMERA_NEAR;
        c.farPlane = CAMERA_FAR;
        c.clearColor = glm::vec4(0.0f);
        c.order = CAMERA_ORDER;
    });
    Ref<SceneObject> container = SceneObject::Create("Objects", stage);
    Ref<SceneObject> sub = SceneObject::Create("Sub", stage);
    auto& viewer = stage->AddComponent<ModelViewer>();
    viewer.camera = Ref<Camera>(eye->GetComponent<Camera>());
    viewer.objectContainer = container;
    viewer.subContainer = sub;
    viewer.renderTexture = Texture::CreateRenderTarget(TARGET_SIZE.x, TARGET_SIZE.y);
    stage->SetActive(false);
    return Ref<ModelViewer>(viewer);
}

// A second object alone does not count. While BatchedCapture runs, its copy stands in
// currentObject, so work offered from a batch callback is queued even if the stage was empty
// before.
bool ModelViewer::IsBusy()
{
    const Ref<ModelViewer> viewer = Instance();
    return viewer && viewer->currentObject;
}

void ModelViewer::ExecuteWhenFree(std::function<void()> action)
{
    if (IsBusy()) {
        WaitingCommand().push_back(std::move(action));
        return;
    }
    action();
}

void ModelViewer::Init()
{
    if (isInitiated) {
        return;
    }
    if (Camera* c = camera.Get()) {
        c->target = renderTexture;
        c->cullingMask = viewLayer;
    }
    isInitiated = true;
}

void ModelViewer::OnEnable()
{
    if (!isInitiated) {
        Owner().SetActive(false);
    }
}

void ModelViewer::OnFrame()
{
    SceneObject* container = objectContainer.Get();
    if (!isRotating || !container) {
        return;
    }
    Transform& t = container->GetTransform();
    // At 10 degrees a second a full turn takes 36 seconds, whatever the frame rate. The step is
    // multiplied on the right, so it turns about the container's own up axis even after a drag has
    // tilted it.
    const float degrees = autoRotateSpeed * Clock::DeltaTime();
    t.SetLocalRotation(t.LocalRotation() *
                       glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
    TurnSubWithObject();
}

void ModelViewer::TurnSubWithObject()
{
    SceneObject* container = objectContainer.Get();
    if (SceneObject* sub = subContainer.Get(); sub && container) {
        sub->GetTransform().SetLocalRotation(container->GetTransform().LocalRotation());
    }
}

void ModelViewer::OnDrag(glm::vec2 delta)
{
    SceneObject* container = objectContainer.Get();
    if (!container) {
        return;
    }
    Transform& t = container->GetTransform();
    // Sideways about the object's own down axis, then up and down about the world's right.
    const glm::quat sideways =
        glm::angleAxis(glm::radians(delta.x * sensitivity), glm::vec3(0, -1, 0));
    const glm::quat upDown =
        glm::angleAxis(glm::radians(delta.y * sensitivity), glm::vec3(1, 0, 0));
    // The factor on the right acts in the container's own axes, the one on the left in its
    // parent's. With sensitivity 0.5, a drag of 90 units sideways turns it 45 degrees.
    t.SetLocalRotation(upDown * (t.LocalRotation() * sideways));
    TurnSubWithObject();
}

void ModelViewer::PutOnStageLayer(SceneObject& object)
{
    object.SetLayer(camera ? camera->Owner().Layer() : PREVIEW_LAYER, true);
}

Ref<SceneObject> ModelViewer::MakeCopy(const SceneObject::Template& objTemplate,
                                       Ref<SceneObject> parent)
{
    Ref<SceneObject> copy = SceneObject::Instantiate(objTemplate, parent, "Preview");
    PutOnStageLayer(*copy);
    return copy;
}

void ModelViewer::DestroyShown()
{
    Discard(currentObject);
    Discard(subObject);
}

// An empty template still resets the turn but leaves the shown object in place. The result may be
// a wrapper made by CenterObject instead of the copy itself, so callers should move or scale what
// is returned.
Ref<SceneObject> ModelViewer::Show(const SceneObject::Template& objTemplate, glm::vec3 rotate,
                                   float scale, bool center)
{
    Init();
    if (SceneObject* container = objectContainer.Get()) {
        container->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    TurnSubWithObject();
    if (!objTemplate) {
        return {};
    }
    Owner().SetActive(true);
    DestroyShown();
    currentObject = MakeCopy(objTemplate, objectContainer);
    // Centring comes before turn and scale: it puts the middle of the parts on the object's
    // origin, and the later rotation and scaling then happen around that point.
    if (center) {
        currentObject->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        CenterObject();
    }
    // Read after centring, because CenterObject may have put a wrapper in currentObject; turn and
    // scale then go to the wrapper.
    Transform& t = currentObject->GetTransform();
    t.SetLocalEulerAngles(rotate);
    t.SetLocalScale(glm::vec3(scale));
    PutOnStageLayer(*currentObject);
    return currentObject;
}

void ModelViewer::ShowObject(const SceneObject::Template& objTemplate, glm::vec3 rotate,
                             float scale, bool center)
{
    const Ref<ModelViewer> self(this);
    ExecuteWhenFree([self, objTemplate, rotate, scale, center] {
        if (ModelViewer* viewer = self.Get()) {
            viewer->Show(objTemplate, rotate, scale, center);
        }
    });
}

void ModelViewer::ShowWhenFree(std::function<void(Ref<SceneObject>)> onDone,
                               const SceneObject::Template& objTemplate, glm::vec3 rotate,
                               float scale, bool center)
{
    const Ref<ModelViewer> self(this);
    ExecuteWhenFree([self, onDone = std::move(onDone), objTemplate, rotate, scale, center] {
        ModelViewer* viewer = self.Get();
        if (!viewer || !onDone) {
            return;
        }
        onDone(viewer->Show(objTemplate, rotate, scale, center));
    });
}

// Call it after Show, which destroys the second object along with the first. An empty template
// leaves the last one standing.
Ref<SceneObject> ModelViewer::SetSubObject(const SceneObject::Template& subObjectTemplate,
                                           glm::vec3 rotate, float scale)
{
    if (!subObjectTemplate) {
        return {};
    }
    Discard(subObject);
    subObject = MakeCopy(subObjectTemplate, subContainer);
    Transform& t = subObject->GetTransform();
    t.SetLocalEulerAngles(rotate);
    t.SetLocalScale(glm::vec3(scale));
    return subObject;
}

// The middle is the average of the mesh centres, so two meshes centred at heights 0 and 2 give 1,
// whatever their sizes.
void ModelViewer::CenterObject()
{
    SceneObject* current = currentObject.Get();
    if (!current) {
        return;
    }
    // A model without children is wrapped, so that its own position can move.
    while (current->ChildCount() == 0) {
        Ref<SceneObject> wrapper =
            SceneObject::Create("Wrapper", Ref<SceneObject>(current->Parent()));
        // The wrapper takes the scale from Show in place of the root, so the model inside goes to
        // 1 to keep the two from multiplying. The wrapper has a child, so the loop ends after one
        // round.
        current->GetTransform().SetLocalScale(glm::vec3(1.0f));
        current->SetParent(wrapper, false);
        currentObject = wrapper;
        current = wrapper.Get();
    }
    std::vector<MeshRenderer*> renderers;
    current->GetComponentsInChildren(renderers, true);
    if (renderers.empty()) {
        return;
    }
    const glm::vec3 p = current->GetTransform().Position();
    glm::vec3 c(0.0f);
    for (MeshRenderer* renderer : renderers) {
        PutOnStageLayer(renderer->Owner());
        if (renderer->mesh) {
            // The middle of a box's world bounds is its own middle moved to the world.
            const Bounds& local = renderer->mesh->LocalBounds();
            c += renderer->Owner().GetTransform().TransformPoint((local.min + local.max) * 0.5f);
        }
    }
    c /= static_cast<float>(renderers.size());
    // Moving the object to c carries its children along by c - p, and the loop moves them back, so
    // they stay put in the world while the origin shifts to their middle. With p at height 0 and c
    // at 1, a child at 0 goes to 1 and back to 0, now one below its parent; returning the parent
    // to local zero brings the middle to the container's origin.
    current->GetTransform().SetPosition(c);
    for (int i = 0; i < current->ChildCount(); ++i) {
        Transform& child = current->Child(i).GetTransform();
        child.SetPosition(child.Position() + (p - c));
    }
    current->GetTransform().SetLocalPosition(glm::vec3(0.0f));
}

void ModelViewer::Hide()
{
    auto& waiting = WaitingCommand();
    if (!waiting.empty()) {
        // Taken off the queue before it runs, so that it may itself queue or hide without meeting
        // its own entry. One Hide serves one entry: with B and C waiting behind A, the first call
        // brings B, the second C, and the third clears the stage.
        std::function<void()> next = std::move(waiting.front());
        waiting.pop_front();
        // The queued work finds the stage busy no more, and shows its own object.
        Discard(currentObject);
        next();
        return;
    }
    DestroyShown();
    Owner().SetActive(false);
}

void ModelViewer::Capture(const SceneObject::Template& objTemplate,
                          const std::function<void(SceneObject&)>& beforeCapture,
                          std::shared_ptr<Texture> target, glm::vec3 position, glm::vec3 rotation,
                          float scale)
{
    // A batch of one: the first MoveNext finds done false and returns true, the second returns
    // false. Holding beforeCapture by reference works because BatchedCapture has finished with the
    // batch before Capture returns.
    struct One : CaptureBatchAction {
        const std::function<void(SceneObject&)>& before;
        bool done = false;
        explicit One(const std::function<void(SceneObject&)>& b) : before(b) {}
        bool MoveNext() override { return !std::exchange(done, true); }
        void BeforeCapture(SceneObject& model) override
        {
            if (before) {
                before(model);
            }
        }
        void AfterCapture(SceneObject&) override {}
    } one(beforeCapture);
    BatchedCapture(objTemplate, &one, std::move(target), position, rotation, scale);
}

void ModelViewer::BatchedCapture(const SceneObject::Template& objTemplate,
                                 CaptureBatchAction* batch, std::shared_ptr<Texture> target,
                                 glm::vec3 position, glm::vec3 rotation, float scale)
{
    Init();
    Camera* eye = camera.Get();
    if (!objTemplate || !eye) {
        return;
    }
    const bool wasActive = Owner().ActiveSelf();
    const Ref<SceneObject> shown = currentObject;
    // Neither the shown object nor the one beside it belongs in the picture.
    const bool subWasActive = subObject && subObject->ActiveSelf();
    for (const Ref<SceneObject>& hidden : {shown, subObject}) {
        if (SceneObject* o = hidden.Get()) {
            o->SetActive(false);
        }
    }
    Owner().SetActive(true);
    std::shared_ptr<Texture> ownTarget = eye->target;
    // The camera is lent out for the batch: target and position are changed here and put back
    // after the last picture, so an early return in between would leave the live preview drawing
    // into the caller's texture.
    eye->target = std::move(target);
    Transform& eyePlace = eye->Owner().GetTransform();
    eyePlace.SetLocalPosition(STILL_CAMERA_POSITION);
    Ref<SceneObject> copy = MakeCopy(objTemplate, objectContainer);
    currentObject = copy;
    Transform& t = copy->GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(rotation);
    t.SetLocalScale(glm::vec3(scale));
    // The container may still hold a turn from dragging or from OnFrame, which would add to the
    // given rotation; the reset makes the pictures independent of it.
    objectContainer->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    TurnSubWithObject();
    while (batch && batch->MoveNext()) {
        batch->BeforeCapture(*copy);
        // BeforeCapture may have added or swapped parts, so the layer is set again before each
        // Render.
        PutOnStageLayer(*copy);
        eye->Render();
        batch->AfterCapture(*copy);
    }
    eye->target = std::move(ownTarget);
    eyePlace.SetLocalPosition(CAMERA_POSITION);
    Discard(copy);
    currentObject = shown;
    if (SceneObject* o = shown.Get()) {
        o->SetActive(true);
    }
    if (SceneObject* o = subObject.Get()) {
        o->SetActive(subWasActive);
    }
    Owner().SetActive(wasActive);
}

} // namespace palomir
