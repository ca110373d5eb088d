// The physics module's own side: the world that the components register with.
#pragma once

#include "platform/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConvexShape;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btMotionState;
class btQuaternion;
class btTransform;
class btVector3;

namespace palomir {

class Collider;
class Rigidbody;
struct BodyEntry;

/// What the world keeps for one enabled collider.
struct ColliderEntry {
    Collider* collider = nullptr;
    /// Rises with each collider that joins the world.
    uint64_t serial = 0;
    btCollisionShape* shape = nullptr;
    /// Its own object when it is not part of a body.
    btCollisionObject* object = nullptr;
    BodyEntry* body = nullptr;
    int childIndex = -1;
    uint64_t transformVersion = 0;
    uint64_t shapeVersion = 0;
    glm::vec3 scale{1.0f};
    /// The shape's world pose (the object's, moved by the collider's centre).
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// The shape's pose relative to its body, when it has one.
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// The object's layer when it last joined the broadphase.
    int layer = 0;
    /// Planes of a convex mesh, outward, for point tests.
    std::vector<glm::vec4> hullPlanes;

    ColliderEntry();
    ~ColliderEntry();
};

/// What the world keeps for one enabled rigid body.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btMotionState> motion;
    /// Every collider that moves with the body; `parts` are those with a shape, in the order
    /// of the compound's children.
    std::vector<ColliderEntry*> children;
    std::vector<ColliderEntry*> parts;
    bool childrenDirty = true;
    bool inWorld = false;
    uint64_t writtenVersion = 0;
    /// The pose the body holds or, kinematic, moves to in the next step.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool moveTarget = false;
    /// The velocity as the step began, before contacts changed it.
    glm::vec3 stepStartVelocity{0.0f};
    /// Where the mass centres, in the object's frame: the middle of its colliders by volume.
    glm::vec3 centerOfMass{0.0f};

    /// The body's pose in the simulation: the object's pose moved to the centre of mass.
    btTransform Pose() const;
    /// Takes the object's pose back from a pose of the body.
    void SetPose(const btTransform& pose);
    /// Puts the body where `position` and `rotation` say, at once.
    void Teleport();

    BodyEntry();
    ~BodyEntry();
};

btVector3 ToBullet(glm::vec3 v);
btQuaternion ToBullet(glm::quat q);
btTransform ToBullet(glm::vec3 position, glm::quat rotation);
glm::vec3 FromBullet(const btVector3& v);
glm::quat FromBullet(const btQuaternion& q);

/// An open triangle mesh, scaled, in a shape that is quick to build. Indices are checked.
btCollisionShape* MakeTriangleGrid(const std::vector<glm::vec3>& vertices,
                                   const std::vector<uint32_t>& indices, glm::vec3 scale);

/// Which colliders a query sees.
struct QueryFilter {
    uint32_t layerMask = ~0u;
    bool triggers = false;
    /// Never seen: the capsule that asks, for one.
    const ColliderEntry* skip = nullptr;
};

/// One contact of a swept shape.
struct SweepResult {
    ColliderEntry* entry = nullptr;
    float fraction = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    int triangleIndex = -1;
};

/// The world behind `Physics` and the components. Main thread only.
class PhysicsWorld {
public:
    /// The engine's physics phase: one step of `seconds`, then the contact callbacks.
    static void Step(float seconds);
    /// Brings every collider and body up to date with its transform and shape.
    static void Sync();
    /// Frees the world once nothing is registered; for the engine's shut-down.
    static void Release();
    static btDiscreteDynamicsWorld& Dynamics();
    /// Gravity for every body that uses it, asleep or awake, and for those added later.
    static void SetGravity(glm::vec3 gravity);

    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    static void Add(Rigidbody& body);
    static void Remove(Rigidbody& body);
    /// A body's settings changed: mass, kinematic, gravity, damping, rotation freeze.
    static void Configure(BodyEntry& entry);
    static BodyEntry* EntryFor(const Rigidbody& body);
    static ColliderEntry* EntryFor(const Collider& collider);

    /// The collider an object (and child, for a body) stands for, or nullptr.
    static ColliderEntry* EntryOf(const btCollisionObject* object, int childIndex);
    /// Whether a query with these settings sees the collider.
    static bool Passes(const ColliderEntry& entry, uint32_t layerMask, bool triggers);
    /// The point nearest `world` on the entry's shape, and whether `world` is inside it.
    static glm::vec3 ClosestPoint(const ColliderEntry& entry, glm::vec3 world, bool* inside);
    /// Every contact of `shape` swept from `from` to `to`, unsorted. Shapes that it starts
    /// inside may or may not be among them.
    static void SweepAll(const btConvexShape& shape, glm::vec3 from, glm::vec3 to,
                         glm::quat rotation, const QueryFilter& filter,
                         std::vector<SweepResult>& out);
    /// Whether `shape` at this pose overlaps the entry's collider by more than `tolerance`.
    static bool Overlaps(const btConvexShape& shape, glm::vec3 position, glm::quat rotation,
                         const ColliderEntry& entry, float tolerance);
    /// Moves a standalone collider's shape at once, its transform having moved there.
    static void Place(ColliderEntry& entry, glm::vec3 position);
    /// The way out of the deepest overlap of the shape with anything the filter sees.
    static glm::vec3 Depenetration(const btConvexShape& shape, glm::vec3 position,
                                   glm::quat rotation, const QueryFilter& filter);
    /// The layer-collision matrix changed: every pair is judged again.
    static void RefilterLayers();
    /// Wakes the simulated bodies whose bounds meet these.
    static void WakeBodiesIn(glm::vec3 min, glm::vec3 max);
};

} // namespace palomir
