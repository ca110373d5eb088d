/*
 * Combines fade groups by walking from an object up through its parents, with the object's own
 * group included; without groups the result is 1 or true.
 */
#include "platform/ui/FadeGroup.h"

namespace palomir {
namespace {

template<class F>
void ForEachGroup(const SceneObject& object, F&& visit)
{
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const FadeGroup* group = o->GetComponent<FadeGroup>();
        // A disabled group is passed over entirely, so it cannot end the walk either.
        if (group && group->Enabled()) {
            visit(*group);
            if (group->IgnoresParentGroups()) {
                return;
            }
        }
    }
}

} // namespace

float FadeGroup::AlphaAt(const SceneObject& object)
{
    float a = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroup(object, [&](const FadeGroup& g) { a *= g.alpha; });
    return a;
}

bool FadeGroup::InteractableAt(const SceneObject& object)
{
    bool on = true;
    ForEachGroup(object, [&](const FadeGroup& g) { on = on && g.interactable; });
    return on;
}

bool FadeGroup::BlocksPointerAt(const SceneObject& object)
{
    bool on = true;
    ForEachGroup(object, [&](const FadeGroup& g) { on = on && g.blocksPointer; });
    return on;
}

} // namespace palomir
