/*
 * Shows one blueprint turning in a well, through the shared MeshViewer whose render texture the
 * pane's image displays. Show hands the viewer a new mesh and starts the turning; a drag stops it
 * and steers the model, and the end of the drag starts a countdown after which OnFrame lets it
 * turn again. `resumeIn` holds that countdown, and a negative value means none is running.
 */
#include "blueprints/picker/BlueprintPreviewPane.h"

#include "blueprints/mesh/BlueprintMesh.h"
#include "blueprints/model/BluePrint.h"
#include "blueprints/preview/MeshViewer.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "ui/pointer/DragComponent.h"
#include "ui/theme/Column.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

/// Where the preview starts turning from, in world space.
constexpr glm::vec3 START_ANGLE{-10.0f, 40.0f, -10.0f};

} // namespace

Ref<BlueprintPreviewPane> BlueprintPreviewPane::Build(Column& column, float size)
{
    Ref<SceneObject> well = ThemeParts::Element("Preview", column.Object());
    well->AddComponent<LayoutSize>().SetPreferred({size, size});
    ThemeParts::Fill(*well, Theme::Panel(), Theme::CreamDark());
    auto& pane = well->AddComponent<BlueprintPreviewPane>();
    Ref<SceneObject> shown = ThemeParts::Element("Model", well);
    shown->GetComponent<UiRect>()->Stretch();
    UiImage& image = ThemeParts::Fill(*shown, Sprite{}, glm::vec4(0.0f));
    // The image lets pointer hits through to the well, which carries the DragComponent.
    image.SetRaycastTarget(false);
    pane.image = Ref<UiImage>(image);
    const Ref<BlueprintPreviewPane> ref(pane);
    auto& drag = well->AddComponent<DragComponent>();
    drag.onDragStarted.Subscribe(pane, [ref](glm::vec2) {
        if (BlueprintPreviewPane* p = ref.Get()) {
            p->OnStartDrag();
        }
    });
    drag.onDelta.Subscribe(pane, [ref](glm::vec2 d) {
        if (BlueprintPreviewPane* p = ref.Get()) {
            p->OnDrag(d);
        }
    });
    drag.onDropped.Subscribe(pane, [ref](glm::vec2) {
        if (BlueprintPreviewPane* p = ref.Get()) {
            p->OnStopDrag();
        }
    });
    return ref;
}

void BlueprintPreviewPane::Show(const BluePrint& blueprint)
{
    const Ref<MeshViewer> viewer = MeshViewer::Get();
    viewer->SetMesh(BlueprintMesh::Build(blueprint));
    viewer->InstantlyRotate(START_ANGLE, true);
    // The viewer is shared, so the pane writes its own speed on each Show; a later change to the
    // pane's `rotateSpeed` takes effect at the next Show.
    viewer->rotateSpeed = rotateSpeed;
    viewer->isAutoRotate = true;
    // Drops a countdown left over from a drag on the previous blueprint.
    resumeIn = -1.0f;
    if (UiImage* i = image.Get()) {
        i->SetSprite(Sprite::Whole(viewer->renderTexture));
        i->SetColour(glm::vec4(1.0f));
    }
}

// Only the colour is reset, and the sprite stays; Show sets both again. Without a live viewer
// there is nothing to hide.
void BlueprintPreviewPane::Clear()
{
    if (Ref<MeshViewer> viewer = MeshViewer::Instance()) {
        viewer->Hide();
    }
    if (UiImage* i = image.Get()) {
        i->SetColour(glm::vec4(0.0f));
    }
}

void BlueprintPreviewPane::OnStartDrag()
{
    // Without this, a drag begun before the last countdown ran out would have the turning start
    // again under the player's finger.
    resumeIn = -1.0f;
    if (Ref<MeshViewer> viewer = MeshViewer::Instance()) {
        viewer->isAutoRotate = false;
    }
}

void BlueprintPreviewPane::OnDrag(glm::vec2 delta)
{
    if (Ref<MeshViewer> viewer = MeshViewer::Instance()) {
        viewer->OnDrag(delta);
    }
}

void BlueprintPreviewPane::OnStopDrag()
{
    resumeIn = RESUME_SECONDS;
}

void BlueprintPreviewPane::OnFrame()
{
    if (resumeIn < 0.0f) {
        return;
    }
    resumeIn -= Clock::DeltaTime();
    if (resumeIn <= 0.0f) {
        // With 0.01 s left and a frame of 0.016 s, the value falls to -0.006 and turning resumes.
        // The reset to -1 matters when it lands exactly on 0, which the test above would not treat
        // as stopped.
        resumeIn = -1.0f;
        if (Ref<MeshViewer> viewer = MeshViewer::Instance()) {
            viewer->isAutoRotate = true;
        }
    }
}

void BlueprintPreviewPane::OnDisable()
{
    // Also hides the shared viewer, so it does not go on showing a model for a pane that is
    // switched off.
    Clear();
}

} // namespace palomir
