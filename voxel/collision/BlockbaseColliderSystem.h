// The box colliders that a walking character stands on.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

#include "platform/Scene.h"

namespace palomir {

class BoxCollider;
class CharacterController;

/// Keeps a pool of box colliders on the hit boxes of the blocks around its character, rebuilt
/// in the physics step whenever the character enters another cell or a block changes nearby.
/// Chunks carry no collision of their own for characters.
class BlockbaseColliderSystem : public Component {
public:
    /// The physics layer of the pool; characters' ground rays look for it.
    static constexpr int BLOCK_COLLISION_LAYER = 10;

    /// Sizes the search around the character; set by the character's builder.
    Ref<CharacterController> controller;
    int layer = BLOCK_COLLISION_LAYER;

    /// Boxes placed at the last rebuild.
    int UsedBoxes() const { return usedBoxes; }
    /// Rebuilds at the next physics step, wherever the character is.
    void MarkDirty() { isDataDirty = true; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    void Rebuild(glm::ivec3 cell);

    glm::ivec3 lastPos{0};
    Ref<SceneObject> colliderHolder;
    std::vector<Ref<BoxCollider>> colliders;
    int usedBoxes = 0;
    bool isDataDirty = true;
};

} // namespace palomir
