// The root of a tree of UI elements.
#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace palomir {

class Camera;

/// Where a canvas is drawn: over the screen, or as a flat sheet in the world.
enum class CanvasSpace { Screen, World };

/// The root of a tree of UI elements. A screen canvas covers the window and scales with it:
/// its units are pixels of the reference size 1280 × 720, and it is at least that large in
/// both directions, so a screen laid out for 1280 × 720 fits every window and only gains
/// room. A world canvas is a sheet of a fixed size in units, placed by its object's transform
/// (one unit is `WorldUnit` metres), drawn with the 3D scene.
///
/// Canvases draw in ascending sort order, and inside one canvas in tree order: later siblings
/// cover earlier ones.
class Canvas : public Component {
public:
    static constexpr glm::vec2 REFERENCE_SIZE{1280.0f, 720.0f};

    /// A screen canvas with its own rectangle, as a root object (or under `parent`).
    static Ref<SceneObject> CreateScreen(std::string name, int sortOrder = 0,
                                         Ref<SceneObject> parent = {});
    /// A world canvas of `size` units, one unit `worldUnit` metres.
    static Ref<SceneObject> CreateWorld(std::string name, glm::vec2 size, float worldUnit,
                                        Ref<SceneObject> parent = {});

    CanvasSpace Space() const { return space; }
    void SetWorldSpace(glm::vec2 size, float worldUnit);
    float WorldUnit() const { return worldUnit; }

    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }

    /// The canvas's size in units.
    glm::vec2 Size() const;
    /// Screen pixels per unit for a screen canvas; 1 for a world canvas.
    float ScaleFactor() const;
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / ScaleFactor(); }
    /// A world canvas: where a ray meets its sheet, in canvas units, and how far along the ray;
    /// nothing when it misses the sheet's plane or meets it from behind the ray's start.
    std::optional<std::pair<glm::vec2, float>> RayToCanvas(glm::vec3 origin,
                                                           glm::vec3 direction) const;
    /// A world canvas: from canvas units to world space. The sheet's centre is its object's
    /// position; it faces along the object's forward, readable from in front (-z).
    glm::mat4 CanvasToWorld() const;

    /// The drawable size of the window in pixels (without a window, the size it would have).
    static glm::ivec2 ScreenSize();
    /// Screen pixels per unit for a window of this size.
    static float ScaleFor(glm::ivec2 screen);

    /// The camera that draws a world canvas into its picture and whose rays reach it: the one
    /// set here while it lives, otherwise the main camera. Null when there is neither.
    Camera* RenderCamera() const;
    void SetRenderCamera(Ref<Camera> camera) { renderCamera = camera; }

    /// Active canvases in drawing order, lowest first.
    static std::vector<Canvas*> Active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasSpace space = CanvasSpace::Screen;
    glm::vec2 worldSize{0.0f};
    float worldUnit = 0.01f;
    int sortOrder = 0;
    Ref<Camera> renderCamera;
};

} // namespace palomir
