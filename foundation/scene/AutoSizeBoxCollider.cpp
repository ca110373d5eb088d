/*
 * Measures the boxes below its object, removes them and gives its own collider their largest x and
 * z extents.
 */
#include "foundation/scene/AutoSizeBoxCollider.h"

#include "platform/Log.h"
#include "platform/Physics.h"

#include <algorithm>
#include <vector>

namespace palomir {

void AutoSizeBoxCollider::OnStart()
{
    BoxCollider* own = Owner().GetComponent<BoxCollider>();
    if (!own) {
        Log::Error("{} sizes a box collider but has none", Owner().Name());
        return;
    }
    std::vector<BoxCollider*> boxes;
    Owner().GetComponentsInChildren(boxes);
    float width = 0.0f;
    float depth = 0.0f;
    for (BoxCollider* box : boxes) {
        // The search can return the object's own collider, which must survive.
        if (box == own) {
            continue;
        }
        const glm::vec3 extent = box->BoundsMax() - box->BoundsMin();
        // The axes are independent: footprints 3 by 1 and 2 by 5 give 3 by 5.
        width = std::max(width, extent.x);
        depth = std::max(depth, extent.z);
        box->Destroy();
    }
    own->SetSize({width, HEIGHT, depth});
}

} // namespace palomir
