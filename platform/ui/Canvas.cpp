/*
 * Sizes canvases, converts between their units, the screen and the world, and lists the ones to
 * draw. Enabled canvases enter a shared list and leave it when disabled; `Active` filters and
 * sorts that list on each call. Screen canvases get their size from the window through `ScaleFor`,
 * while world canvases use their fixed size and go through `CanvasToWorld`, whose inverse
 * `RayToCanvas` uses to place a hit.
 */
#include "platform/ui/Canvas.h"

#include "platform/Window.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace palomir {
namespace {

std::vector<Ref<Canvas>>& Registered()
{
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

} // namespace

Ref<SceneObject> Canvas::CreateScreen(std::string name, int sortOrder, Ref<SceneObject> parent)
{
    return SceneObject::Create(std::move(name), parent, [&](SceneObject& o) {
        o.AddComponent<Canvas>().SetSortOrder(sortOrder);
        o.AddComponent<UiRect>();
    });
}

Ref<SceneObject> Canvas::CreateWorld(std::string name, glm::vec2 size, float worldUnit,
                                     Ref<SceneObject> parent)
{
    return SceneObject::Create(std::move(name), parent, [&](SceneObject& o) {
        o.AddComponent<Canvas>().SetWorldSpace(size, worldUnit);
        o.AddComponent<UiRect>();
    });
}

void Canvas::SetWorldSpace(glm::vec2 size, float unit)
{
    space = CanvasSpace::World;
    worldSize = size;
    worldUnit = unit;
}

glm::vec2 Canvas::Size() const
{
    if (space == CanvasSpace::World) {
        return worldSize;
    }
    // A 1920 × 1440 window has scale 1.5 and so measures 1280 × 960 units.
    return glm::vec2(ScreenSize()) / ScaleFactor();
}

float Canvas::ScaleFactor() const
{
    return space == CanvasSpace::World ? 1.0f : ScaleFor(ScreenSize());
}

float Canvas::ScaleFor(glm::ivec2 screen)
{
    // The smaller ratio wins, so the reference size fits in both directions.
    const float scale = std::min(static_cast<float>(screen.x) / REFERENCE_SIZE.x,
                                 static_cast<float>(screen.y) / REFERENCE_SIZE.y);
    // A window with no area would give 0, by which `Size` and `ScreenToCanvas` would divide.
    return scale > 0.0f ? scale : 1.0f;
}

glm::ivec2 Canvas::ScreenSize()
{
    return Window::DrawableSize();
}

glm::mat4 Canvas::CanvasToWorld() const
{
    // Canvas x runs to the object's right and y up; the origin moves to the bottom-left corner.
    glm::mat4 m = GetTransform().LocalToWorld();
    // For 400 × 200 units of 0.01, the corner moves to (-2, -1), which puts the canvas point (200,
    // 100) on the object's position.
    m = m * glm::mat4(
                glm::vec4(worldUnit, 0, 0, 0), glm::vec4(0, worldUnit, 0, 0), glm::vec4(0, 0, 1, 0),
                glm::vec4(-worldSize.x * 0.5f * worldUnit, -worldSize.y * 0.5f * worldUnit, 0, 1));
    return m;
}

std::optional<std::pair<glm::vec2, float>> Canvas::RayToCanvas(glm::vec3 origin,
                                                               glm::vec3 direction) const
{
    const Transform& t = GetTransform();
    const glm::vec3 normal = t.Forward();
    const float facing = glm::dot(direction, normal);
    // A ray running almost along the sheet has no usable crossing, and the division below would
    // blow up.
    if (std::abs(facing) < 1e-6f) {
        return std::nullopt;
    }
    // Measured in lengths of `direction`, so it is metres only for a unit vector. The hit may lie
    // outside the canvas's edges; callers compare it with the size.
    const float distance = glm::dot(t.Position() - origin, normal) / facing;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    const glm::vec3 local =
        glm::inverse(CanvasToWorld()) * glm::vec4(origin + direction * distance, 1);
    return std::make_pair(glm::vec2(local), distance);
}

Camera* Canvas::RenderCamera() const
{
    if (Camera* own = renderCamera.Get()) {
        return own;
    }
    return Camera::Main();
}

std::vector<Canvas*> Canvas::Active()
{
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : Registered()) {
        if (Canvas* canvas = ref.Get(); canvas && canvas->IsActiveAndEnabled()) {
            // A canvas nested inside another draws as part of its parent's tree.
            SceneObject* parent = canvas->Owner().Parent();
            // The search starts at the parent so that the canvas does not find itself.
            if (!parent || !parent->GetComponentInParent<Canvas>()) {
                out.push_back(canvas);
            }
        }
    }
    // Equal sort orders keep their enabling order; std::stable_sort is avoided because this
    // standard library's version warns under clang.
    std::vector<std::pair<int, size_t>> order;
    order.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        // The index breaks ties: sort orders 5, 0, 0 become (0, 1), (0, 2), (5, 0).
        order.emplace_back(out[i]->sortOrder, i);
    }
    std::sort(order.begin(), order.end());
    std::vector<Canvas*> sorted;
    sorted.reserve(order.size());
    for (const auto& [sortOrder, index] : order) {
        sorted.push_back(out[index]);
    }
    return sorted;
}

void Canvas::OnEnable()
{
    auto& all = Registered();
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    // Added at the back, so a canvas enabled again comes last among equal sort orders.
    all.push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable()
{
    std::erase_if(Registered(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

} // namespace palomir
