/*
 * Turns its object toward the nearest milestone on each physics step and stretches it along z by
 * the distance. It switches `renderer`, while the base class switches `target`.
 */
#include "community/hint/HintInstanceButPointToNearestMilestone.h"

#include "blocklogic/progress/ProgressModule.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace palomir {

void HintInstanceButPointToNearestMilestone::OnPhysicsStep()
{
    SceneObject* model = renderer.Get();
    if (!model) {
        return;
    }
    Transform& transform = Owner().GetTransform();
    const glm::vec3 from = transform.Position();
    const ProgressModule* module = ProgressModule::Instance().Get();
    const glm::vec3 point = module ? module->FindNearestActivingMilestone(from) : glm::vec3(0.0f);
    const glm::vec3 toPoint = point - from;
    const float sqrDistance = glm::dot(toPoint, toPoint);
    // A zero point stands for no milestone or no module. Ten cells give 100 and show; nine give 81
    // and hide.
    const bool far = point != glm::vec3(0.0f) && sqrDistance >= MIN_SQR_DISTANCE;
    model->SetActive(far);
    if (!far) {
        return;
    }
    transform.LookAt(point, glm::vec3(0.0f, 1.0f, 0.0f));
    transform.SetLocalScale({1.0f, 1.0f, std::sqrt(sqrDistance)});
}

} // namespace palomir
