// Physics: rigid bodies, colliders, the capsule, casts and overlaps.
#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace palomir {

/// Whether a query sees trigger colliders.
enum class TriggerQuery { Ignore, Hit };

/// Queries of the physics world. Layer masks select colliders by their object's layer (bit n
/// for layer n). Queries see every collider made, moved or resized earlier in the frame. A ray
/// skips a collider that it starts in, and a swept shape one that it starts overlapping. The
/// simulation steps in the engine's physics phase, after the components' step callbacks, and
/// then reports collisions and triggers: enter, stay each step, exit. Main thread only.
class Physics {
public:
    static constexpr uint32_t ALL_LAYERS = ~0u;
    /// A layer that rays and casts skip unless a mask names it.
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    static constexpr uint32_t DEFAULT_LAYERS = ~(1u << IGNORE_RAYCAST_LAYER);
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    /// The nearest hit along a direction (normalised here; zero finds nothing).
    static std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                             float maxDistance = INFINITE_DISTANCE,
                                             uint32_t layerMask = DEFAULT_LAYERS,
                                             TriggerQuery triggers = TriggerQuery::Ignore);
    /// Every collider along the ray, nearest first, each once.
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance = INFINITE_DISTANCE,
                                              uint32_t layerMask = DEFAULT_LAYERS,
                                              TriggerQuery triggers = TriggerQuery::Ignore);
    /// The nearest hit on the segment from `start` to `end`.
    static std::optional<RaycastHit> Linecast(glm::vec3 start, glm::vec3 end,
                                              uint32_t layerMask = DEFAULT_LAYERS,
                                              TriggerQuery triggers = TriggerQuery::Ignore);
    /// A sphere swept along a direction.
    static std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                float maxDistance = INFINITE_DISTANCE,
                                                uint32_t layerMask = DEFAULT_LAYERS,
                                                TriggerQuery triggers = TriggerQuery::Ignore);
    /// A box of half extents `halfExtents`, turned by `rotation`, swept along a direction.
    static std::optional<RaycastHit> BoxCast(glm::vec3 center, glm::vec3 halfExtents,
                                             glm::vec3 direction, glm::quat rotation = {1, 0, 0, 0},
                                             float maxDistance = INFINITE_DISTANCE,
                                             uint32_t layerMask = DEFAULT_LAYERS,
                                             TriggerQuery triggers = TriggerQuery::Ignore);
    /// Colliders that overlap the box, each once.
    static std::vector<Ref<Collider>> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                                 glm::quat rotation = {1, 0, 0, 0},
                                                 uint32_t layerMask = ALL_LAYERS,
                                                 TriggerQuery triggers = TriggerQuery::Ignore);
    /// Colliders that overlap the sphere, each once.
    static std::vector<Ref<Collider>> OverlapSphere(glm::vec3 center, float radius,
                                                    uint32_t layerMask = ALL_LAYERS,
                                                    TriggerQuery triggers = TriggerQuery::Ignore);

    /// Whether colliders on layers `a` and `b` meet: bodies collide, triggers fire and the
    /// capsule is stopped only between layers that meet. Every pair meets at start. Queries go
    /// by their own masks alone.
    static void SetLayersCollide(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);
    /// The layers that meet `layer`, bit n for layer n.
    static uint32_t LayerCollisionMask(int layer);

    /// World units a second squared; (0, -9.81, 0) at start.
    static glm::vec3 Gravity();
    static void SetGravity(glm::vec3 gravity);
};

} // namespace palomir
