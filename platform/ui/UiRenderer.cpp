#include "platform/ui/UiRenderer.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"

namespace palomir {
namespace {

void Collect(SceneObject& object, float alpha, std::optional<Box> clip, UiDrawList& list)
{
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    if (const auto* group = object.GetComponent<FadeGroup>(); group && group->Enabled()) {
        alpha = group->IgnoresParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0.0f) {
        return;
    }
    const auto* rect = object.GetComponent<UiRect>();
    if (rect) {
        std::vector<Graphic*> graphics;
        object.GetComponents(graphics);
        if (!graphics.empty()) {
            const Box box = rect->CanvasBox();
            list.SetClip(clip);
            for (const Graphic* graphic : graphics) {
                if (graphic->Enabled()) {
                    graphic->Draw(list, box, alpha);
                }
            }
        }
        if (const auto* clipper = object.GetComponent<ClipRect>(); clipper && clipper->Enabled()) {
            const Box box = rect->CanvasBox();
            clip = clip ? clip->Intersect(box) : box;
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Collect(object.Child(i), alpha, clip, list);
    }
}

} // namespace

void UiRenderer::BuildDrawList(Canvas& canvas, UiDrawList& list)
{
    list.Clear();
    Collect(canvas.Owner(), 1.0f, std::nullopt, list);
    list.SetClip(std::nullopt);
}

} // namespace palomir
