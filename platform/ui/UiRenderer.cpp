/*
 * Flattens a canvas's object tree into a draw list, parents before children, so later elements
 * paint over earlier ones. Placement, alpha and clip are handed down by value, so what one branch
 * changes never reaches its siblings.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"

namespace palomir {
namespace {

void Collect(SceneObject& object, const UiPlacement& parent, bool root, float alpha,
             std::optional<Box> clip, UiDrawList& list)
{
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    if (const auto* group = object.GetComponent<FadeGroup>(); group && group->Enabled()) {
        // Nested groups multiply, 0.5 within 0.5 giving 0.25, unless the inner one ignores its
        // parents and stays at 0.5.
        alpha = group->IgnoresParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0.0f) {
        return;
    }
    const auto* rect = object.GetComponent<UiRect>();
    UiPlacement placed = parent;
    if (rect) {
        placed = root ? rect->PlaceAsRoot() : rect->PlaceIn(parent);
        const Box box = placed.CanvasBox();
        // Whatever lies wholly outside the clip is skipped, children included: a clipped list
        // costs only its visible rows.
        if (clip && clip->Intersect(box).IsEmpty() && object.GetComponent<ClipRect>()) {
            // Only an element with a ClipRect ends the branch here, because children of others may
            // reach beyond their parent's box.
            return;
        }
        // One buffer serves every level of the recursion, so it must be finished with before the
        // children are visited.
        static std::vector<Graphic*> graphics;
        graphics.clear();
        object.GetComponents(graphics);
        if (!graphics.empty() && (!clip || !clip->Intersect(box).IsEmpty())) {
            list.SetClip(clip);
            for (const Graphic* graphic : graphics) {
                if (graphic->Enabled()) {
                    graphic->Draw(list, box, alpha);
                }
            }
        }
        // Narrowed after the element's own graphics are drawn, so its clip applies to its children
        // only.
        if (const auto* clipper = object.GetComponent<ClipRect>(); clipper && clipper->Enabled()) {
            clip = clip ? clip->Intersect(box) : box;
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Collect(object.Child(i), placed, false, alpha, clip, list);
    }
}

} // namespace

void UiRenderer::BuildDrawList(Canvas& canvas, UiDrawList& list)
{
    list.Clear();
    Collect(canvas.Owner(), UiPlacement{}, true, 1.0f, std::nullopt, list);
    list.SetClip(std::nullopt);
}

} // namespace palomir
