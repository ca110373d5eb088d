// The stage that shows a blueprint's mesh, live or as a still picture.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "foundation/lifetime/Singleton.h"
#include "platform/Scene.h"

namespace palomir {

class Camera;
class Mesh;
class MeshRenderer;
class Texture;

/// One camera stage for blueprint meshes. Live, it shows one mesh in `renderTexture`, which
/// screens put in a picture; the player turns it by dragging and scales it by pinching, and it
/// may turn by itself. `Capture` draws another mesh once into a caller's target for a list
/// card and puts the stage back exactly as it was. The stage owns the mesh it shows; a mesh
/// handed to `Capture` is let go after the picture. Meshes are framed by their bounds: centred
/// on the turning container, which stands four bounds diagonals in front of the camera.
/// Main thread only.
class MeshViewer : public Singleton<MeshViewer> {
public:
    static constexpr int PREVIEW_LAYER = 27;
    /// The live preview's picture: enough for a 256-unit picture on the largest screens.
    static constexpr int TARGET_SIZE = 384;
    /// List cards' pictures, square.
    static constexpr int CARD_PICTURE_SIZE = 256;
    /// The angle of cards whose blueprint has no snap angle of its own.
    static constexpr glm::vec3 DEFAULT_CARD_ANGLE{350.0f, 40.0f, 350.0f};
    static constexpr float DRAG_DEGREES = 0.3f;
    static constexpr float MIN_SCALE = 0.1f;
    static constexpr float MAX_SCALE = 10.0f;
    /// The container stands this many bounds diagonals from the camera.
    static constexpr float FRAMING_DISTANCE = 4.0f;

    /// The stage, made on first use, hidden until it shows something.
    static Ref<MeshViewer> Get();
    /// A blueprint's card angle: its snap angle, or the default one when that is zero.
    static glm::vec3 CardAngle(glm::ivec3 snapAngle);

    /// Hides the stage and lets go of the shown mesh.
    void Hide();
    /// Shows `mesh` in place of the last one, framed; the container's turn is kept unless
    /// `resetRotation`.
    void SetMesh(std::shared_ptr<Mesh> mesh, bool resetRotation = true);
    /// Frames the shown mesh again; see `SetMesh`.
    void Show(bool resetRotation);
    /// Draws `mesh` once into `target` seen at Euler `angle` (degrees), then restores the shown
    /// mesh, its turn and scale, the camera's target and whether the stage was active.
    void Capture(std::shared_ptr<Texture> target, const std::shared_ptr<Mesh>& mesh,
                 glm::vec3 angle);
    /// Turns the container by Euler `angles` in world space, or in its own.
    void InstantlyRotate(glm::vec3 angles, bool worldSpace);
    /// Sideways about the container's own down axis, up and down about the world's right.
    void OnDrag(glm::vec2 delta);
    /// Scales the container by `sensitivity` a unit, within `MIN_SCALE` and `MAX_SCALE`.
    void OnPinch(float delta);

    const std::shared_ptr<Mesh>& ShownMesh() const { return shownMesh; }
    bool IsShowing() const { return Owner().ActiveSelf(); }

    Ref<Camera> camera;
    Ref<SceneObject> container;
    Ref<SceneObject> meshObject;
    Ref<MeshRenderer> meshRenderer;
    std::shared_ptr<Texture> renderTexture;
    float sensitivity = 0.1f;
    bool isAutoRotate = false;
    /// Degrees a second about the container's own up axis.
    float rotateSpeed = 10.0f;

protected:
    void OnAwake() override;
    void OnLateFrame() override;

private:
    /// Centres `mesh` on the container and puts the container at the framing distance.
    void Frame(const Mesh* mesh);

    std::shared_ptr<Mesh> shownMesh;
};

} // namespace palomir
