// The one 3D preview stage that screens show turnable figures on.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Scene.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace palomir {

class Camera;
class Texture;

/// A camera that sees only its own layer and draws into `renderTexture`, which screens show as
/// a picture. A screen puts a model on the stage (`Show`), may add a second object beside it
/// (`SetSubObject`), lets the player turn it (`OnDrag`) and takes it away (`Hide`). Screens
/// that find the stage busy may queue their work until it is free. The stage also draws
/// throw-away copies of a model into a caller's target for still pictures (`Capture`,
/// `BatchedCapture`). Main thread only.
class ModelViewer : public Singleton<ModelViewer> {
public:
    /// A batch of pictures of one model copy.
    class CaptureBatchAction {
    public:
        virtual ~CaptureBatchAction() = default;
        /// Prepares the next picture; false when the batch is done.
        virtual bool MoveNext() = 0;
        virtual void BeforeCapture(SceneObject& model) = 0;
        /// Right after the picture was drawn, while the target is still current: read it here.
        virtual void AfterCapture(SceneObject& model) = 0;
    };

    static constexpr int PREVIEW_LAYER = 29;
    static constexpr glm::ivec2 TARGET_SIZE{512, 640};

    /// The stage, far from every world, hidden until it is first used.
    static Ref<ModelViewer> Create();

    /// An object is on the stage.
    static bool IsBusy();
    /// Runs `action` now when the stage is free, else when a later `Hide` frees it.
    static void ExecuteWhenFree(std::function<void()> action);

    void Init();
    /// Replaces whatever is shown with a copy of `objTemplate`, turned by `rotate` (Euler
    /// degrees) and scaled by `scale`; with `center` the middle of its drawn parts sits at the
    /// stage's centre. A previous turn by dragging is forgotten. Nothing for no template.
    Ref<SceneObject> Show(const SceneObject::Template& objTemplate, glm::vec3 rotate, float scale,
                          bool center);
    /// `Show`, or queued until the stage is free when another screen uses it.
    void ShowObject(const SceneObject::Template& objTemplate, glm::vec3 rotate, float scale,
                    bool center);
    /// Waits for the stage to be free, then shows the copy and hands it to `onDone`.
    void ShowWhenFree(std::function<void(Ref<SceneObject>)> onDone,
                      const SceneObject::Template& objTemplate, glm::vec3 rotate, float scale,
                      bool center);
    /// A second object beside the shown one (a mount under a figure), replacing the last. It
    /// turns with the shown object, so that a rider stays on its mount.
    Ref<SceneObject> SetSubObject(const SceneObject::Template& subObjectTemplate, glm::vec3 rotate,
                                  float scale);
    /// Moves the shown model so that the middle of its drawn parts is at the stage's centre.
    void CenterObject();
    /// Hands the stage to the oldest queued work, or clears and hides it.
    void Hide();
    /// Turns the shown object by a drag, `sensitivity` degrees a unit.
    void OnDrag(glm::vec2 delta);

    /// Draws one copy of `objTemplate`, changed by `beforeCapture`, into `target` now, and
    /// puts the stage back as it was (the shown object's turn is reset). What the stage shows,
    /// the second object too, stays out of the picture.
    void Capture(const SceneObject::Template& objTemplate,
                 const std::function<void(SceneObject&)>& beforeCapture,
                 std::shared_ptr<Texture> target, glm::vec3 position, glm::vec3 rotation,
                 float scale);
    /// As `Capture`, one picture for each step of `batch`, all of the same copy.
    void BatchedCapture(const SceneObject::Template& objTemplate, CaptureBatchAction* batch,
                        std::shared_ptr<Texture> target, glm::vec3 position, glm::vec3 rotation,
                        float scale);

    Ref<Camera> camera;
    std::shared_ptr<Texture> renderTexture;
    uint32_t viewLayer = 1u << PREVIEW_LAYER;
    Ref<SceneObject> objectContainer;
    Ref<SceneObject> subContainer;
    Ref<SceneObject> currentObject;
    bool isRotating = true;
    float sensitivity = 0.5f;
    float autoRotateSpeed = 10.0f;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    static std::deque<std::function<void()>>& WaitingCommand();
    Ref<SceneObject> MakeCopy(const SceneObject::Template& objTemplate, Ref<SceneObject> parent);
    void PutOnStageLayer(SceneObject& object);
    void DestroyShown();
    void TurnSubWithObject();

    Ref<SceneObject> subObject;
    bool isInitiated = false;
};

} // namespace palomir
