// Block colliders at chosen points around a moving, turning body.
#pragma once

#include "platform/Scene.h"
#include "voxel/collision/BlockbaseColliderSystem.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace palomir {

class BoxCollider;

/// Each physics step, once the world is ready, the check points (body-local, moved by
/// `direction`) are turned with the body, carried to its cell and rounded to cells; a pool of
/// `collderBudget` boxes then covers the hit boxes of the solid blocks in those cells, in
/// check-point order, and the rest of the pool is switched off. The pool lives on its own
/// holder object on `layer`. No shipped object carries it.
class CustomizableBlockbaseColliderSystem : public Component {
public:
    /// Check point k of a body at `position` turned by `rotation`: the cell nearest (halves to
    /// even) to rotation · local[k] + offsetDirection + position.
    struct CollectBlockNearbyJob {
        std::span<const glm::vec3> localCheckPoints;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::ivec3 position{0};
        glm::vec3 offsetDirection{0.0f};
        std::span<glm::ivec3> globalCheckpoints;
        void Execute(int index) const;
    };

    static constexpr int BATCH = 3;

    std::vector<glm::vec3> checkPoints;
    glm::vec3 direction{0.0f};
    int layer = BlockbaseColliderSystem::BLOCK_COLLISION_LAYER;
    int collderBudget = 10;

    const std::vector<glm::ivec3>& GlobalCheckpoints() const { return globalCheckpoints; }
    int UsedBoxes() const { return usedBoxes; }
    const Ref<SceneObject>& ColliderHolder() const { return colliderHolder; }

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    void Refresh();

    Ref<SceneObject> colliderHolder;
    std::vector<Ref<BoxCollider>> colliders;
    std::vector<glm::vec3> localCheckPoints;
    std::vector<glm::ivec3> globalCheckpoints;
    int usedBoxes = 0;
};

} // namespace palomir
