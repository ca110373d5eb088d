/*
 * Draws pulsing cubes and finds the one a tap hits with its own ray test instead of physics
 * colliders. Each component enters itself in one static list on creation and leaves it on
 * destruction, and `TryTap` walks that list. The chosen box fires only after the walk, so its
 * action may create or destroy boxes without upsetting the loop.
 */
#include "actors/player/GuideBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/camera/HighLightBlock.h"
#include "platform/Render.h"
#include "platform/Time.h"

namespace palomir {

namespace {

std::vector<Ref<GuideBox>>& Boxes()
{
    static std::vector<Ref<GuideBox>> boxes;
    return boxes;
}

// With the pulse the drawn scale runs from 1.02 to 1.14, so the faces stay clear of those of a
// unit cell at the same centre.
constexpr float SIZE = 1.08f;
constexpr float PULSE = 0.06f;
constexpr float PULSES_PER_SECOND = 1.2f;
constexpr glm::vec4 GLOW{1.0f, 0.78f, 0.18f, 0.55f};
/// Bright edges, so the box reads against a bright sky as well as against grass.
constexpr glm::vec4 EDGE_COLOUR{1.0f, 0.93f, 0.55f, 1.0f};
constexpr float EDGE = 0.07f;

/// Where a ray enters a box, or a negative number when it misses.
float Enter(glm::vec3 origin, glm::vec3 direction, glm::vec3 lo, glm::vec3 hi)
{
    // `near` and `far` bound the stretch of the ray inside the slabs seen so far; each axis can
    // only narrow it.
    float near = -1e30f;
    float far = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces cannot be divided by its direction: it misses if it
        // starts outside them, and otherwise the axis sets no limit.
        if (std::abs(direction[axis]) < 1e-8f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) {
                return -1.0f;
            }
            continue;
        }
        float a = (lo[axis] - origin[axis]) / direction[axis];
        float b = (hi[axis] - origin[axis]) / direction[axis];
        if (a > b) {
            std::swap(a, b);
        }
        near = std::max(near, a);
        far = std::min(far, b);
    }
    // From inside the box `near` is negative and becomes 0, an immediate hit; a box wholly behind
    // the origin has `far` below 0 and misses.
    return near <= far && far >= 0.0f ? std::max(near, 0.0f) : -1.0f;
}

} // namespace

Ref<GuideBox> GuideBox::Create()
{
    GuideBox* made = nullptr;
    SceneObject::Create("GuideBox", {}, [&](SceneObject& o) {
        auto material = Material::Create(Shader::Find("Standard"));
        material->SetColor("uColor", GLOW);
        material->SetFloat("uShading", 0.0f);
        material->State().blend = BlendMode::Alpha;
        // Writing depth would make the see-through faces hide whatever is drawn later behind them.
        material->State().depthWrite = false;
        material->State().queue = RenderQueue::TRANSPARENT;
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.mesh = Mesh::Box(glm::vec3(1.0f));
        renderer.materials = {material};
        made = &o.AddComponent<GuideBox>();
    });
    auto edges = Material::Create(Shader::Find("Standard"));
    edges->SetColor("uColor", EDGE_COLOUR);
    edges->SetFloat("uShading", 0.0f);
    HighLightBlock::BuildFrame(Ref<SceneObject>(made->Owner()), edges, EDGE);
    return Ref<GuideBox>(made);
}

void GuideBox::OnCreate()
{
    Boxes().emplace_back(*this);
}

void GuideBox::OnDestroy()
{
    std::erase_if(Boxes(), [this](const Ref<GuideBox>& b) { return !b || b.Get() == this; });
}

void GuideBox::OnFrame()
{
    // Unscaled time keeps the pulse at its usual pace when game time is slowed.
    phase += Clock::UnscaledDeltaTime() * PULSES_PER_SECOND;
    const float scale = SIZE + PULSE * std::sin(phase * 6.2831853f);
    GetTransform().SetLocalScale(glm::vec3(scale));
}

void GuideBox::MoveTo(glm::vec3 centre)
{
    GetTransform().SetPosition(centre);
}

void GuideBox::Trigger()
{
    if (onTrigger) {
        onTrigger();
    }
}

bool GuideBox::TryTap(glm::vec3 origin, glm::vec3 direction, float distance)
{
    Ref<GuideBox> nearest;
    // Starts at the reach and shrinks with each hit. It compares ray parameters, which are world
    // distances only if `direction` has unit length.
    float best = distance;
    for (const Ref<GuideBox>& box : Boxes()) {
        GuideBox* b = box.Get();
        if (!b || !b->IsActiveAndEnabled()) {
            continue;
        }
        const glm::vec3 centre = b->GetTransform().Position();
        const float t =
            Enter(origin, direction, centre - glm::vec3(SIZE / 2), centre + glm::vec3(SIZE / 2));
        if (t >= 0.0f && t <= best) {
            best = t;
            nearest = box;
        }
    }
    if (GuideBox* b = nearest.Get()) {
        b->Trigger();
        return true;
    }
    return false;
}

} // namespace palomir
