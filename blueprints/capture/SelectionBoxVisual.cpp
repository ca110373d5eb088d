/*
 * Draws a selection as two marker cubes and a tinted box under one holder object, which `Show`
 * turns on and off. `Place` copies the selection's corners, centre and size into their transforms
 * and names the marker to pulse. `OnFrame` then scales that marker. `pulsing` links the two: it
 * holds the marker's index, or -1 when none pulses, so after hiding, a new `Place` is needed to
 * start the pulse again.
 */
#include "blueprints/capture/SelectionBoxVisual.h"

#include "blueprints/capture/RegionSelection.h"
#include <cmath>

#include "platform/Render.h"
#include "platform/Time.h"

namespace palomir {
namespace {

const glm::vec4 BOX_TINT{0.35f, 0.75f, 1.0f, 0.22f};
const glm::vec4 CORNER_COLOURS[2] = {{1.0f, 0.55f, 0.2f, 1.0f}, {0.3f, 0.85f, 0.4f, 1.0f}};

std::shared_ptr<Material> Tinted(glm::vec4 colour, bool seeThrough)
{
    auto m = Material::Create(Shader::Find("Standard"));
    m->SetColor("uColor", colour);
    // The box writes no depth, so it does not hide what is drawn behind it later, and it culls no
    // faces, so its sides also show from inside.
    if (seeThrough) {
        m->State().blend = BlendMode::Alpha;
        m->State().queue = RenderQueue::TRANSPARENT;
        m->State().depthWrite = false;
        m->State().cull = CullMode::Off;
    }
    return m;
}

Ref<SceneObject> Drawn(const char* name, Ref<SceneObject> parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material)
{
    // The callback borrows the parameters by reference and moves them out, so it is valid only
    // during this call.
    return SceneObject::Create(name, parent, [&](SceneObject& o) {
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.materials = {std::move(material)};
    });
}

} // namespace

Ref<SelectionBoxVisual> SelectionBoxVisual::Build(Ref<SceneObject> parent)
{
    Ref<SceneObject> holder = SceneObject::Create("Selection", parent);
    auto& visual = holder->AddComponent<SelectionBoxVisual>();
    // Both markers share this mesh. At 1.1 wide it stands 0.05 out of its cell on each side, so a
    // block filling the cell does not cover it.
    const auto cube = Mesh::Box(glm::vec3(MARKER_SIZE));
    for (int i = 0; i < 2; ++i) {
        visual.markers[static_cast<size_t>(i)] =
            Drawn(i == 0 ? "Corner0" : "Corner1", holder, cube, Tinted(CORNER_COLOURS[i], false));
    }
    // A cube of side 1, so that `Place` can use the selection's size as its scale.
    visual.box = Drawn("Box", holder, Mesh::Box(glm::vec3(1.0f)), Tinted(BOX_TINT, true));
    holder->SetActive(false);
    return Ref<SelectionBoxVisual>(visual);
}

void SelectionBoxVisual::Show(bool on)
{
    Owner().SetActive(on);
    if (!on) {
        // Makes the next `Place` see a changed corner and start a fresh pulse.
        pulsing = -1;
    }
}

void SelectionBoxVisual::Place(const RegionSelection& selection)
{
    for (int i = 0; i < 2; ++i) {
        if (SceneObject* m = markers[static_cast<size_t>(i)].Get()) {
            m->GetTransform().SetPosition(selection.MarkerPosition(i));
        }
    }
    if (SceneObject* b = box.Get()) {
        b->GetTransform().SetPosition(selection.Center());
        // A hair larger than the cells, so the box's sides do not fight with the blocks'.
        b->GetTransform().SetLocalScale(glm::vec3(selection.Size()) + 0.02f);
    }
    // Only a change of corner restarts the pulse; moving the same corner lets it run on.
    if (pulsing != selection.currentPoint) {
        Pulse(selection.currentPoint);
    }
}

void SelectionBoxVisual::ShowMarkers(bool on)
{
    // Leaves the box and the pulse state alone, so the markers can be hidden by themselves.
    for (const Ref<SceneObject>& m : markers) {
        if (SceneObject* o = m.Get()) {
            o->SetActive(on);
        }
    }
}

void SelectionBoxVisual::Pulse(int point)
{
    // Resets both markers, as the former one may have stopped in mid-pulse and would stay
    // enlarged.
    for (const Ref<SceneObject>& m : markers) {
        if (SceneObject* o = m.Get()) {
            o->GetTransform().SetLocalScale(glm::vec3(1.0f));
        }
    }
    pulsing = point;
    pulseTime = 0.0f;
}

void SelectionBoxVisual::OnFrame()
{
    SceneObject* marker = pulsing >= 0 ? markers[static_cast<size_t>(pulsing)].Get() : nullptr;
    if (!marker) {
        return;
    }
    // Out over one pulse and back over the next, without end, in real time.
    pulseTime = std::fmod(pulseTime + Clock::UnscaledDeltaTime(), 2.0f * PULSE_SECONDS);
    // Runs from 0 up to 2. At 0.75 s the phase is 1.5, `out` is 0.5 and the scale 1.15.
    const float phase = pulseTime / PULSE_SECONDS;
    const float out = phase <= 1.0f ? phase : 2.0f - phase;
    marker->GetTransform().SetLocalScale(glm::vec3(1.0f + (PULSE_SCALE - 1.0f) * out));
}

} // namespace palomir
