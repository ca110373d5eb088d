// The base of every shape that physics sees.
#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace palomir {

class Rigidbody;
struct ColliderEntry;

/// A shape on a scene object. Without a rigid body above it, it stands where its transform puts
/// it and follows that transform; under a rigid body it moves with the body. A trigger never
/// blocks anything: it reports what enters, stays in and leaves it to both objects, whether the
/// other moves by a body, by a capsule or by its transform. Queries see a collider as soon as it
/// is made, moved or resized.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool on);

    /// The enabled rigid body on this object or the nearest parent that has one, or nullptr.
    Rigidbody* AttachedRigidbody() const;

    /// The point of this collider nearest to `world` (itself when inside), in world space.
    glm::vec3 ClosestPoint(glm::vec3 world) const;
    /// True when the world point lies inside the shape (never for an open triangle mesh).
    bool Contains(glm::vec3 world) const;

    /// Rises each time the shape changes.
    uint64_t ShapeVersion() const { return shapeVersion; }

    /// The world bounds as of now.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

protected:
    enum class Kind { Box, Sphere, Capsule, Mesh, Controller };
    explicit Collider(Kind kind) : kind(kind) {}

    void OnEnable() override;
    void OnDisable() override;
    /// Subclasses call this when their size or shape changed.
    void ShapeChanged() { ++shapeVersion; }

private:
    friend class PhysicsWorld;

    Kind kind;
    bool trigger = false;
    uint64_t shapeVersion = 1;
    ColliderEntry* entry = nullptr;
};

} // namespace palomir
