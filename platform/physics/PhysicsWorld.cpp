/*
 * Holds the one Bullet world and keeps it matched to the scene. A collider either stands alone as
 * its own collision object or joins the compound of the body above it; its entry links the
 * component to Bullet through tagged user pointers. Sync compares version counters and updates
 * what changed. Step syncs, simulates, writes poses back to the transforms and syncs again, then
 * compares the contact and trigger pairs with those of the step before and sends the resulting
 * events last. Queries use the same entries and rely on a Sync having run.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/Log.h"
#include "platform/Physics.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <LinearMath/btGeometryUtil.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace palomir {

namespace {

// Tags in a collision object's user index: what its user pointer points at.
constexpr int COLLIDER_TAG = 1;
constexpr int BODY_TAG = 2;

// Points closer than this count as touching for collision reports.
constexpr float CONTACT_OFFSET = 0.01f;
// A child collider moved less than this relative to its body keeps the body's shape.
constexpr float CHILD_POSE_EPSILON = 1e-5f;
constexpr glm::vec3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};

constexpr int STATIC_GROUP = btBroadphaseProxy::StaticFilter;
// AllFilter has every bit set, so the exclusive or clears the named groups. Static and kinematic
// objects thus make no pairs among themselves.
constexpr int STATIC_MASK = btBroadphaseProxy::AllFilter ^
                            (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter |
                             btBroadphaseProxy::SensorTrigger);
constexpr int KINEMATIC_GROUP = btBroadphaseProxy::KinematicFilter;
constexpr int KINEMATIC_MASK = STATIC_MASK;
constexpr int DYNAMIC_GROUP = btBroadphaseProxy::DefaultFilter;
// A simulated body meets static, kinematic and other simulated ones, everything but triggers.
constexpr int DYNAMIC_MASK = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
// Triggers make no pairs in the simulation; they are tested by their own pass.
constexpr int TRIGGER_GROUP = btBroadphaseProxy::SensorTrigger;
constexpr int TRIGGER_MASK = 0;

/// Hands a body its pose from the entry, and takes nothing back: the step's result is read
/// from the body itself.
class EntryMotionState final : public btMotionState {
public:
    explicit EntryMotionState(BodyEntry& entry) : entry(entry) {}
    // Bullet asks here when the body is built and, for a kinematic body, at each step; it works
    // out the body's velocity from how far this pose has moved.
    void getWorldTransform(btTransform& pose) const override { pose = entry.Pose(); }
    // Ignored on purpose: WriteBack decides which bodies write to their transforms, and when.
    void setWorldTransform(const btTransform&) override {}

private:
    BodyEntry& entry;
};

// Pairs are keyed by the order their colliders joined the world, so that contacts are reported
// in the same order on every run.
using PairKey = std::pair<uint64_t, uint64_t>;

// The order of the arguments does not matter: serials 7 and 3 give the key {3, 7} either way.
PairKey MakeKey(const ColliderEntry* a, const ColliderEntry* b)
{
    return a->serial < b->serial ? PairKey{a->serial, b->serial} : PairKey{b->serial, a->serial};
}

/// The two entries of a pair, the one that joined first first.
std::pair<const ColliderEntry*, const ColliderEntry*> Ordered(const ColliderEntry* a,
                                                              const ColliderEntry* b)
{
    return a->serial < b->serial ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Holds Refs and not pointers, since a pair is kept from one step to the next and its colliders
// may be destroyed in between.
struct ContactPair {
    Ref<Collider> first;
    Ref<Collider> second;
    // From the second's side toward the first, as the first sees it.
    Collision firstView;
};

struct TriggerPair {
    Ref<Collider> first;
    Ref<Collider> second;
};

// One call waiting to be sent. Phase 0 is a pair that began, 1 one that goes on and 2 one that
// ended, as Compare assigns them.
struct CollisionEvent {
    Ref<SceneObject> target;
    int phase;
    Collision collision;
};

struct TriggerEvent {
    Ref<SceneObject> target;
    int phase;
    Ref<Collider> other;
};

/// The layer of the scene object a broadphase object stands for.
int LayerOf(const btCollisionObject* object)
{
    // The user index must be checked before the cast, as the pointer leads to a different type for
    // each tag.
    if (object->getUserIndex() == COLLIDER_TAG) {
        return static_cast<const ColliderEntry*>(object->getUserPointer())
            ->collider->Owner()
            .Layer();
    }
    if (object->getUserIndex() == BODY_TAG) {
        return static_cast<const BodyEntry*>(object->getUserPointer())->rigidbody->Owner().Layer();
    }
    return 0;
}

/// Pairs meet by their groups, as the broadphase judges them, and by the layer matrix.
struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        // Each side's group must be in the other's mask. With its mask of 0 a trigger fails here,
        // before any layer is looked up.
        const bool groups = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                            (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        if (!groups) {
            return false;
        }
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        return Physics::LayersCollide(LayerOf(objectA), LayerOf(objectB));
    }
};

struct World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Members are destroyed in reverse order, so the dynamics world goes before the dispatcher,
    // broadphase, solver and configuration it points to. Keep it declared after them.
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    // Shared by the objects and bodies that have no shape of their own at the moment, because
    // Bullet needs a shape on whatever is in the world.
    btEmptyShape emptyShape;
    std::vector<ColliderEntry*> colliders;
    std::vector<BodyEntry*> bodies;
    // Set when a body joins or leaves, so that the next Sync looks for the right body of every
    // collider again.
    bool attachmentsDirty = false;
    // Serials count up and are not reused within a world, so a pair key cannot come to mean other
    // colliders.
    uint64_t nextSerial = 1;
    std::map<PairKey, ContactPair> contacts;
    std::map<PairKey, TriggerPair> triggers;
    // Pairs near each other, with their relative velocity when they first came near.
    std::map<PairKey, glm::vec3> approachVelocity;
    // Pairs whose collider left the world; reported as ended at the next step if both remain.
    std::vector<TriggerPair> endedTriggers;
    std::vector<ContactPair> endedContacts;

    LayerFilter layerFilter;

    World()
    {
        dynamics.setGravity(ToBullet(DEFAULT_GRAVITY));
        // Bullet asks this filter before it stores a pair, so layers that do not collide cost no
        // narrow-phase work.
        dynamics.getPairCache()->setOverlapFilterCallback(&layerFilter);
    }
};

std::unique_ptr<World>& WorldSlot()
{
    static std::unique_ptr<World> world;
    return world;
}

// Makes the world on first use. Whatever must not create one, such as Release, looks at WorldSlot
// instead.
World& TheWorld()
{
    auto& slot = WorldSlot();
    if (!slot) {
        slot = std::make_unique<World>();
    }
    return *slot;
}

// The lengths of the matrix columns carry no sign: a mirrored scale of (-2, 1, 1) comes out as (2,
// 1, 1).
glm::vec3 AbsScale(const glm::mat4& m)
{
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
            glm::length(glm::vec3(m[2]))};
}

glm::vec3 CenterOf(const Collider& collider)
{
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        return box->Center();
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        return sphere->Center();
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        return capsule->Center();
    }
    if (auto* controller = dynamic_cast<const CharacterController*>(&collider)) {
        return controller->Center();
    }
    // A mesh has its vertices already in the object's frame and needs no offset.
    return glm::vec3(0.0f);
}

btCollisionShape* MakeCapsule(float radius, float height, glm::vec3 scale)
{
    const float r = std::max(radius * std::max(scale.x, scale.z), 1e-4f);
    const float h = height * scale.y;
    // Bullet's height covers just the cylinder between the caps. A height of 2 with radius 0.5
    // gives 1, and a height below two radii gives 0, which is a sphere.
    return new btCapsuleShape(r, std::max(h - 2.0f * r, 0.0f));
}

btCollisionShape* MakeMeshShape(ColliderEntry& entry, const MeshCollider& mesh, glm::vec3 scale)
{
    // Cleared before anything else, so that a mesh that was emptied or made non-convex keeps no
    // old planes; ClosestPoint takes stored planes to mean a convex hull.
    entry.hullPlanes.clear();
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    if (indices.size() < 3 || vertices.empty()) {
        return nullptr;
    }
    if (mesh.IsConvex()) {
        auto* hull = new btConvexHullShape();
        btAlignedObjectArray<btVector3> points;
        for (glm::vec3 v : vertices) {
            // Passing false puts off the bounds until recalcLocalAabb below, instead of working
            // them out again for each point.
            hull->addPoint(ToBullet(v), false);
            // The hull gets raw points and a local scaling, but the planes are built from scaled
            // points, because ClosestPoint tests in a frame where lengths are already world
            // lengths.
            points.push_back(ToBullet(v * scale));
        }
        hull->setLocalScaling(ToBullet(scale));
        hull->recalcLocalAabb();
        btAlignedObjectArray<btVector3> planes;
        btGeometryUtil::getPlaneEquationsFromVertices(points, planes);
        for (int i = 0; i < planes.size(); ++i) {
            const btVector3& p = planes[i];
            // Stored as the outward normal in xyz and the offset in w; a point is inside when its
            // dot product with the normal plus w is at most 0 for every plane.
            entry.hullPlanes.emplace_back(p.x(), p.y(), p.z(), p[3]);
        }
        return hull;
    }
    return MakeTriangleGrid(vertices, indices, scale);
}

/// A new shape for the collider at this scale; nullptr for an empty mesh.
btCollisionShape* MakeShape(ColliderEntry& entry, glm::vec3 scale)
{
    const Collider& c = *entry.collider;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        // Bullet takes half extents: size (2, 1, 1) at scale (1, 3, 1) gives (1, 1.5, 0.5). The
        // minimum keeps a flat box from having no thickness.
        return new btBoxShape(ToBullet(glm::max(glm::abs(box->Size() * scale) * 0.5f, 1e-4f)));
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        // A sphere stays round under an uneven scale and takes the largest axis: radius 0.5 at
        // scale (1, 3, 2) becomes 1.5.
        const float s = std::max({scale.x, scale.y, scale.z});
        return new btSphereShape(std::max(sphere->Radius() * s, 1e-4f));
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        return MakeCapsule(capsule->Radius(), capsule->Height(), scale);
    }
    if (auto* controller = dynamic_cast<const CharacterController*>(&c)) {
        return MakeCapsule(controller->Radius(), controller->Height(), scale);
    }
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        return MakeMeshShape(entry, *mesh, scale);
    }
    return nullptr;
}

/// Colliders that never join a body's shape: triggers, capsules and open meshes.
bool StandsAlone(const Collider& c)
{
    if (c.IsTrigger() || dynamic_cast<const CharacterController*>(&c)) {
        return true;
    }
    auto* mesh = dynamic_cast<const MeshCollider*>(&c);
    return mesh && !mesh->IsConvex();
}

// Follows the same rule as Collider::AttachedRigidbody but returns the entry. That is null for an
// enabled body not yet added, so the collider stands alone until adding the body marks the
// attachments dirty.
BodyEntry* FindBody(const Collider& c)
{
    for (const SceneObject* o = &c.Owner(); o; o = o->Parent()) {
        if (auto* body = o->GetComponent<Rigidbody>()) {
            return body->IsActiveAndEnabled() ? PhysicsWorld::EntryFor(*body) : nullptr;
        }
    }
    return nullptr;
}

// Picks the broadphase group of a collider that stands alone. One that belongs to a body has no
// proxy of its own and goes by the body's group.
void GroupOf(const ColliderEntry& e, int& group, int& mask)
{
    if (e.collider->IsTrigger()) {
        group = TRIGGER_GROUP;
        mask = TRIGGER_MASK;
    } else if (dynamic_cast<const CharacterController*>(e.collider)) {
        group = KINEMATIC_GROUP;
        mask = KINEMATIC_MASK;
    } else {
        group = STATIC_GROUP;
        mask = STATIC_MASK;
    }
}

void AddStandalone(World& w, ColliderEntry& e)
{
    auto* object = new btCollisionObject();
    // The pointer and tag must be in place before the object is added, because adding it makes
    // pairs and LayerFilter reads both.
    object->setUserPointer(&e);
    object->setUserIndex(COLLIDER_TAG);
    object->setCollisionShape(e.shape ? e.shape : &w.emptyShape);
    object->setWorldTransform(ToBullet(e.position, e.rotation));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.collider->IsTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (dynamic_cast<const CharacterController*>(e.collider)) {
        // Replaces the static flag instead of adding to it, since an object is either static or
        // kinematic. It is also kept from falling asleep.
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(DISABLE_DEACTIVATION);
    }
    object->setCollisionFlags(flags);
    int group = 0;
    int mask = 0;
    GroupOf(e, group, mask);
    e.object = object;
    w.dynamics.addCollisionObject(object, group, mask);
}

void RemoveStandalone(World& w, ColliderEntry& e)
{
    if (e.object) {
        // What rested on it must notice that it went.
        btVector3 min, max;
        // The bounds have to be read while the object still has its broadphase handle; after the
        // removal there is nothing left to tell where it was.
        w.broadphase.getAabb(e.object->getBroadphaseHandle(), min, max);
        w.dynamics.removeCollisionObject(e.object);
        PhysicsWorld::WakeBodiesIn(FromBullet(min), FromBullet(max));
        delete e.object;
        e.object = nullptr;
    }
}

// Leaves the entry with neither an object nor a body. The body's compound still holds the shape
// until RebuildCompound runs, so a caller that deletes the shape has to rebuild first, as Remove
// does.
void Detach(World& w, ColliderEntry& e)
{
    RemoveStandalone(w, e);
    if (e.body) {
        std::erase(e.body->children, &e);
        e.body->childrenDirty = true;
        e.body = nullptr;
    }
}

void Attach(World& w, ColliderEntry& e)
{
    // Decides where the collider belongs now. The two early returns cover a collider that is
    // already on the right body or already alone; anything else is taken out and put in its new
    // place.
    BodyEntry* body = StandsAlone(*e.collider) ? nullptr : FindBody(*e.collider);
    if (body && body == e.body) {
        return;
    }
    // An entry whose body was just removed has neither object nor body, so it does not stop here
    // and gets an object of its own below.
    if (!body && e.object && !e.body) {
        return;
    }
    Detach(w, e);
    if (body) {
        e.body = body;
        body->children.push_back(&e);
        body->childrenDirty = true;
    } else {
        AddStandalone(w, e);
    }
}

void AddBodyToWorld(World& w, BodyEntry& b)
{
    const bool kinematic = b.rigidbody->IsKinematic();
    w.dynamics.addRigidBody(b.body.get(), kinematic ? KINEMATIC_GROUP : DYNAMIC_GROUP,
                            kinematic ? KINEMATIC_MASK : DYNAMIC_MASK);
    b.inWorld = true;
}

void RemoveBodyFromWorld(World& w, BodyEntry& b)
{
    // Bullet must not be asked to remove a body that it does not hold, as happens when
    // ApplyBodySettings first runs for a new body.
    if (b.inWorld) {
        w.dynamics.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
}

/// A lone collider that sits square on the centre of mass is the body's shape itself: only a
/// convex shape is swept against fast motion. Several colliders make a compound.
btCollisionShape* BodyShape(World& w, const BodyEntry& b)
{
    if (b.parts.empty()) {
        return &w.emptyShape;
    }
    constexpr float SQUARE = 1.0f - 1e-6f;
    // The rotation is close enough to none when |w| is near 1; the sign is ignored because q and
    // -q are the same turn. The position needs no test, since with a single part the centre of
    // mass is that part's own position.
    if (b.parts.size() == 1 && std::abs(b.parts[0]->localRotation.w) >= SQUARE) {
        return b.parts[0]->shape;
    }
    return b.compound.get();
}

/// Puts the body's pose and settings into Bullet.
void ApplyBodySettings(World& w, BodyEntry& b)
{
    // Safe to call again after any change of settings or shape: it takes the body out, sets
    // everything from the component and adds it back.
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    // The body is out of the world while it changes, because its group, mask and broadphase bounds
    // are fixed when it is added.
    RemoveBodyFromWorld(w, b);
    const bool kinematic = rb.IsKinematic();
    btCollisionShape* shape = BodyShape(w, b);
    body.setCollisionShape(shape);
    // To Bullet a mass of 0 means that nothing can push the body. A kinematic one gets just that;
    // a simulated one gets at least 1e-4, or it would hang still.
    const float mass = kinematic ? 0.0f : std::max(rb.Mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // The empty shape has no inertia to work out, so a body without colliders uses its mass on
        // each axis and can still be turned.
        if (b.parts.empty()) {
            inertia = btVector3(mass, mass, mass);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    // The kinematic bit is cleared first, so that a body switched back to simulation loses it.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    // With this flag Bullet passes the body over when it hands the world's gravity to its bodies.
    body.setFlags(rb.UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setDamping(std::clamp(rb.Drag(), 0.0f, 1.0f), std::clamp(rb.AngularDrag(), 0.0f, 1.0f));
    // A factor of 0 cancels whatever turning forces and contacts would cause.
    body.setAngularFactor(rb.FreezeRotation() ? 0.0f : 1.0f);
    // A body that moves more than half its thickness in a step is swept, so that a fast small
    // thing does not pass through a thin wall.
    if (!b.parts.empty()) {
        btVector3 min, max;
        shape->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 extent = max - min;
        const float thinnest = float(std::min({extent.x(), extent.y(), extent.z()}));
        // A plate 0.2 thick is swept once it moves more than 0.1 in a step, with a sphere of
        // radius 0.08 that fits inside it.
        body.setCcdMotionThreshold(thinnest * 0.5f);
        body.setCcdSweptSphereRadius(thinnest * 0.4f);
    }
    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The body is woken, as a new shape, mass or gravity can upset a rest it had reached; the
        // time it has spent nearly still starts from zero again.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    AddBodyToWorld(w, b);
    // Adding sets the world's gravity; a body without gravity needs it zeroed afterwards.
    if (!rb.UseGravity()) {
        body.setGravity(btVector3(0, 0, 0));
    }
}

void RebuildCompound(World& w, BodyEntry& b)
{
    // Builds the body's compound from its children, with the origin at their centre of mass, and
    // drops contacts that belong to the old shape.
    auto& compound = *b.compound;
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    b.parts.clear();
    glm::vec3 weighted{0.0f};
    float volume = 0.0f;
    for (ColliderEntry* e : b.children) {
        e->childIndex = -1;
        if (e->shape) {
            // The index in parts is also the child's index in the compound. EntryOf depends on
            // this to turn a hit child back into a collider, so both must be filled in the same
            // order.
            e->childIndex = static_cast<int>(b.parts.size());
            b.parts.push_back(e);
            btVector3 min, max;
            e->shape->getAabb(btTransform::getIdentity(), min, max);
            const btVector3 extent = max - min;
            // Each child weighs as much as the box around its shape, without regard to its real
            // volume. The minimum keeps a flat shape from weighing nothing, so the division below
            // is never by zero.
            const float v = std::max(float(extent.x() * extent.y() * extent.z()), 1e-6f);
            weighted += e->localPosition * v;
            volume += v;
        }
    }
    // Volumes of 1 at x = 0 and 3 at x = 4 give 12 / 4, a centre at x = 3.
    const glm::vec3 centerOfMass = volume > 0.0f ? weighted / volume : glm::vec3(0.0f);
    for (ColliderEntry* e : b.parts) {
        // Bullet takes the body's origin for its centre of mass, so the children shift by it: with
        // the centre at 3, the ones at 0 and 4 go to -3 and 1.
        compound.addChildShape(ToBullet(e->localPosition - centerOfMass, e->localRotation),
                               e->shape);
    }
    // The object has not moved, but the body's origin has moved within it. Without a new pose the
    // shapes would jump by the difference.
    if (centerOfMass != b.centerOfMass) {
        b.centerOfMass = centerOfMass;
        b.Teleport();
    }
    b.childrenDirty = false;
    // Needed after each rebuild: a change in the number of parts can swap a lone shape for the
    // compound, and mass, inertia and sweep sizes follow from the shape.
    ApplyBodySettings(w, b);
    w.dynamics.updateSingleAabb(b.body.get());
    if (b.body->getBroadphaseHandle()) {
        // Cached contact points carry child indexes of the old compound, which could now name
        // another collider or none.
        w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                    &w.dispatcher);
    }
}

// Brings one entry up to date: first its attachment, then its pose and shape, and last its Bullet
// object or its place in the body.
void SyncCollider(World& w, ColliderEntry& e)
{
    Collider& c = *e.collider;
    const Transform& t = c.GetTransform();
    const bool moved = t.Version() != e.transformVersion;
    const bool reshaped = c.ShapeVersion() != e.shapeVersion;
    // An unchanged collider costs two comparisons. A stored transform version of 0 is how Add,
    // Remove and Sync ask for the full pass below.
    if (!moved && !reshaped) {
        return;
    }
    // Must come first, since the steps below depend on whether the entry has an object or a body.
    Attach(w, e);
    const glm::vec3 scale = AbsScale(t.LocalToWorld());
    // The capsule stands upright whatever its object's turn.
    const bool upright = dynamic_cast<const CharacterController*>(&c) != nullptr;
    const glm::quat rotation = upright ? glm::quat(1, 0, 0, 0) : t.Rotation();
    // The centre offset is scaled and then turned: a centre of (0, 1, 0) at scale 2 without
    // rotation lies 2 above the transform.
    const glm::vec3 position = t.Position() + rotation * (CenterOf(c) * scale);
    // The scale is built into the shape, so a change of scale needs a new shape just as a change
    // of size does. Plain moves and turns keep the old one.
    bool newShape = reshaped || glm::any(glm::greaterThan(glm::abs(scale - e.scale),
                                                          glm::vec3(CHILD_POSE_EPSILON)));
    e.transformVersion = t.Version();
    e.shapeVersion = c.ShapeVersion();
    e.position = position;
    e.rotation = rotation;
    if (newShape) {
        // The old shape is kept until the object points at the new one and is deleted after that,
        // so the object never holds a freed shape.
        btCollisionShape* old = e.shape;
        e.scale = scale;
        e.shape = MakeShape(e, scale);
        if (e.shape) {
            // Contact callbacks read this pointer to learn which collider a child of a compound
            // stands for.
            e.shape->setUserPointer(&e);
        }
        if (e.object) {
            e.object->setCollisionShape(e.shape ? e.shape : &w.emptyShape);
        }
        if (e.body) {
            e.body->childrenDirty = true;
        }
        delete old;
    }
    if (e.object) {
        btVector3 oldMin, oldMax;
        // Read before the object moves, so that bodies around the old place can be woken as well.
        w.broadphase.getAabb(e.object->getBroadphaseHandle(), oldMin, oldMax);
        e.object->setWorldTransform(ToBullet(position, rotation));
        e.object->setInterpolationWorldTransform(e.object->getWorldTransform());
        w.dynamics.updateSingleAabb(e.object);
        if (newShape) {
            // Points cached against the old shape would otherwise be solved and reported once more
            // for a surface that is gone.
            w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
                e.object->getBroadphaseHandle(), &w.dispatcher);
        }
        // Bodies resting on what moved or changed, where it was and where it is, must notice.
        btVector3 newMin, newMax;
        w.broadphase.getAabb(e.object->getBroadphaseHandle(), newMin, newMax);
        // Grows the old box to cover the new one: a move from x 0..1 to x 5..6 wakes the bodies
        // from 0 to 6, those in between included.
        oldMin.setMin(newMin);
        oldMax.setMax(newMax);
        PhysicsWorld::WakeBodiesIn(FromBullet(oldMin), FromBullet(oldMax));
    }
    if (e.body) {
        const Transform& bt = e.body->rigidbody->GetTransform();
        const glm::quat inverse = glm::inverse(bt.Rotation());
        // The pose is kept relative to the body's transform. A child carried along by its body
        // keeps the same values here, so moving the body does not rebuild the compound.
        const glm::vec3 localPosition = inverse * (position - bt.Position());
        const glm::quat localRotation = inverse * rotation;
        // For unit quaternions the dot product is near 1 or -1 when the turns are the same, hence
        // the absolute value.
        if (glm::any(glm::greaterThan(glm::abs(localPosition - e.localPosition),
                                      glm::vec3(CHILD_POSE_EPSILON))) ||
            std::abs(glm::dot(localRotation, e.localRotation)) < 1.0f - CHILD_POSE_EPSILON) {
            e.localPosition = localPosition;
            e.localRotation = localRotation;
            e.body->childrenDirty = true;
        }
    }
}

void SyncBody(World& w, BodyEntry& b)
{
    // Comes before the pose is read, because the rebuild may change the centre of mass that Pose
    // uses.
    if (b.childrenDirty) {
        RebuildCompound(w, b);
    }
    const Transform& t = b.rigidbody->GetTransform();
    // The stored version is that of our own last write, so a pose written by the step is not
    // mistaken for a move from outside.
    if (t.Version() == b.writtenVersion) {
        return;
    }
    // Moved by its transform: a teleport for a simulated body, the next pose for a kinematic one.
    b.writtenVersion = t.Version();
    b.position = t.Position();
    b.rotation = t.Rotation();
    // A transform set directly wins over a pose that was still waiting to be reached.
    b.moveTarget = false;
    btRigidBody& body = *b.body;
    body.setWorldTransform(b.Pose());
    // A kinematic body keeps its old interpolation pose, so that Bullet sees the distance as
    // motion in the next step and pushes what stands in the way. A simulated body gets both poses
    // and is simply there.
    if (!b.rigidbody->IsKinematic()) {
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
    }
    w.dynamics.updateSingleAabb(&body);
}

/// Writes what the step did back into the transforms.
void WriteBack(BodyEntry& b)
{
    Transform& t = b.rigidbody->GetTransform();
    if (b.rigidbody->IsKinematic()) {
        // Without a target the transform already holds the pose of a kinematic body, so there is
        // nothing to write.
        if (!b.moveTarget) {
            return;
        }
        b.moveTarget = false;
    } else {
        // A sleeping body has not moved. Writing anyway would raise the transform's version and
        // make its colliders sync every step.
        if (!b.body->isActive()) {
            return;
        }
        b.SetPose(b.body->getWorldTransform());
    }
    t.SetPositionAndRotation(b.position, b.rotation);
    // Taken after the write, or the next SyncBody would treat the result as a teleport.
    b.writtenVersion = t.Version();
}

glm::vec3 VelocityOf(const ColliderEntry& e)
{
    // A collider without a body counts as standing still, even a capsule or a mesh moved by its
    // transform.
    return e.body ? e.body->stepStartVelocity : glm::vec3(0.0f);
}

Ref<Rigidbody> BodyRef(const ColliderEntry& e)
{
    return e.body ? Ref<Rigidbody>(e.body->rigidbody) : Ref<Rigidbody>();
}

void GatherContacts(World& w, std::map<PairKey, ContactPair>& now)
{
    // The solver starts slowing a pair down before it touches, so the speed of an impact is the
    // one the pair had when it first came near.
    std::map<PairKey, glm::vec3> near;
    const int manifolds = w.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            // The point's index selects the part of a compound; for an object that stands alone
            // EntryOf ignores it.
            ColliderEntry* a = PhysicsWorld::EntryOf(m->getBody0(), point.m_index0);
            ColliderEntry* b = PhysicsWorld::EntryOf(m->getBody1(), point.m_index1);
            if (!a || !b || a == b || a->collider->IsTrigger() || b->collider->IsTrigger()) {
                continue;
            }
            const PairKey key = MakeKey(a, b);
            const auto [first, second] = Ordered(a, b);
            // The speed from the first step in which the pair was near is kept. If it came near at
            // 8 and the solver has slowed it to 3 by the time it touches, the new contact reports
            // 8.
            const auto approach = w.approachVelocity.find(key);
            const glm::vec3 relative = approach != w.approachVelocity.end()
                                           ? approach->second
                                           : VelocityOf(*first) - VelocityOf(*second);
            // Stored before the distance test, so that pairs which are near but not yet touching
            // keep their speed. The map replaces the old one at the end, so a pair that parts is
            // forgotten.
            near.try_emplace(key, relative);
            // A gap of 0.005 still counts as touching and one of 0.02 does not; this keeps a
            // resting contact from flickering on and off.
            if (point.getDistance() > CONTACT_OFFSET) {
                continue;
            }
            // The points of one collider pair, even from several manifolds, go into one report.
            // The fields that are the same for all points are filled just once.
            auto [it, fresh] = now.try_emplace(key);
            ContactPair& pair = it->second;
            if (fresh) {
                pair.first = Ref<Collider>(first->collider);
                pair.second = Ref<Collider>(second->collider);
                pair.firstView.collider = pair.first;
                pair.firstView.other = pair.second;
                pair.firstView.otherBody = BodyRef(*second);
                // A contact that already existed reports the velocity of this step, and a new one
                // the velocity of its approach.
                pair.firstView.relativeVelocity =
                    w.contacts.count(key) ? VelocityOf(*first) - VelocityOf(*second) : relative;
            }
            // The manifold's normal points from body 1 toward body 0.
            const glm::vec3 normal =
                FromBullet(point.m_normalWorldOnB) * (first == a ? 1.0f : -1.0f);
            pair.firstView.contacts.push_back(
                {FromBullet(point.getPositionWorldOnB()), normal, float(point.getDistance())});
            // Adds up the pushes along the normals over all points, seen from the first collider;
            // friction is not part of it.
            pair.firstView.impulse += normal * float(point.getAppliedImpulse());
        }
    }
    w.approachVelocity = std::move(near);
}

Collision Mirror(const ContactPair& pair)
{
    Collision c = pair.firstView;
    std::swap(c.collider, c.other);
    // The first view does not hold the first collider's own body, so it is looked up here and not
    // swapped.
    c.otherBody = Ref<Rigidbody>(pair.first ? pair.first->AttachedRigidbody() : nullptr);
    c.relativeVelocity = -c.relativeVelocity;
    c.impulse = -c.impulse;
    for (auto& point : c.contacts) {
        point.normal = -point.normal;
    }
    return c;
}

// An event goes to the object of the collider and also to that of its body. When both are the same
// object it is told once.
void AddTargets(const Ref<Collider>& collider, std::vector<Ref<SceneObject>>& out)
{
    Collider* c = collider.Get();
    if (!c) {
        return;
    }
    out.emplace_back(&c->Owner());
    if (Rigidbody* body = c->AttachedRigidbody(); body && &body->Owner() != &c->Owner()) {
        out.emplace_back(&body->Owner());
    }
}

void QueueCollision(const ContactPair& pair, int phase, std::vector<CollisionEvent>& events)
{
    // If either side is gone, nobody is told, so callbacks do not receive an empty collider.
    if (!pair.first || !pair.second) {
        return;
    }
    std::vector<Ref<SceneObject>> targets;
    AddTargets(pair.first, targets);
    for (auto& t : targets) {
        events.push_back({t, phase, pair.firstView});
    }
    targets.clear();
    // The second side gets the mirrored view, so that for each receiver the other collider really
    // is the other one and the normals point toward its own.
    AddTargets(pair.second, targets);
    const Collision mirrored = Mirror(pair);
    for (auto& t : targets) {
        events.push_back({t, phase, mirrored});
    }
}

void QueueTrigger(const TriggerPair& pair, int phase, std::vector<TriggerEvent>& events)
{
    if (!pair.first || !pair.second) {
        return;
    }
    std::vector<Ref<SceneObject>> targets;
    AddTargets(pair.first, targets);
    for (auto& t : targets) {
        // Each side is handed the other's collider: the trigger hears of the visitor, and the
        // visitor of the trigger.
        events.push_back({t, phase, pair.second});
    }
    targets.clear();
    AddTargets(pair.second, targets);
    for (auto& t : targets) {
        events.push_back({t, phase, pair.first});
    }
}

/// Collects what a trigger overlaps.
struct TriggerContacts final : btCollisionWorld::ContactResultCallback {
    const ColliderEntry* self = nullptr;
    std::vector<ColliderEntry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // contactTest is run with an object that is itself in the world, so it has to be kept from
        // meeting itself.
        return object != self->object;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override
    {
        // Points that are apart or just touching do not count; something must reach into the
        // trigger.
        if (cp.getDistance() >= 0) {
            return 0;
        }
        const btCollisionObjectWrapper* other = a->getCollisionObject() == self->object ? b : a;
        auto* e = static_cast<ColliderEntry*>(other->getCollisionShape()->getUserPointer());
        if (!e) {
            e = PhysicsWorld::EntryOf(other->getCollisionObject(), other->m_index);
        }
        if (e && e != self && std::find(found.begin(), found.end(), e) == found.end()) {
            found.push_back(e);
        }
        return 0;
    }
};

// Decides whether an overlap found by shape is one to report.
bool TriggerPairCounts(const ColliderEntry& trigger, const ColliderEntry& other)
{
    const Rigidbody* a = trigger.collider->AttachedRigidbody();
    const Rigidbody* b = other.collider->AttachedRigidbody();
    // Parts of the same object or of the same body always overlap in the same way and would report
    // forever.
    if (&trigger.collider->Owner() == &other.collider->Owner() || (a && a == b)) {
        return false;
    }
    // contactTest does not go through LayerFilter, so the layer table has to be asked here.
    if (!Physics::LayersCollide(trigger.collider->Owner().Layer(),
                                other.collider->Owner().Layer())) {
        return false;
    }
    // Two triggers meet only when one of them rides on a body.
    return !other.collider->IsTrigger() || a || b;
}

void GatherTriggers(World& w, std::map<PairKey, TriggerPair>& now)
{
    for (ColliderEntry* e : w.colliders) {
        // A trigger with an empty mesh has no shape and can touch nothing.
        if (!e->collider->IsTrigger() || !e->object || !e->shape) {
            continue;
        }
        TriggerContacts contacts;
        contacts.self = e;
        w.dynamics.contactTest(e->object, contacts);
        for (ColliderEntry* other : contacts.found) {
            if (!TriggerPairCounts(*e, *other)) {
                continue;
            }
            const auto [first, second] = Ordered(e, other);
            // Two triggers that overlap find each other from both sides; the shared key keeps them
            // as one pair.
            now.try_emplace(MakeKey(e, other), TriggerPair{Ref<Collider>(first->collider),
                                                           Ref<Collider>(second->collider)});
        }
    }
}

template<class Pair, class Event, class Queue>
void Compare(std::map<PairKey, Pair>& before, std::map<PairKey, Pair>& now, Queue queue,
             std::vector<Event>& events)
{
    // If the last step had pairs A and B and this one has B and C, then B gets phase 1, C gets 0
    // and A gets 2. Afterwards the new map takes the place of the old for the next step.
    for (auto& [key, pair] : now) {
        queue(pair, before.count(key) ? 1 : 0, events);
    }
    for (auto& [key, pair] : before) {
        if (!now.count(key)) {
            queue(pair, 2, events);
        }
    }
    before = std::move(now);
}

} // namespace

btTransform BodyEntry::Pose() const
{
    // Bullet's origin is the centre of mass, while position is that of the object. With the centre
    // at (0, 1, 0) and a quarter turn about z, the origin lies at position + (-1, 0, 0).
    return ToBullet(position + rotation * centerOfMass, rotation);
}

void BodyEntry::SetPose(const btTransform& pose)
{
    // The inverse of Pose. The rotation has to be set first, since the next line turns the offset
    // by it.
    rotation = FromBullet(pose.getRotation());
    position = FromBullet(pose.getOrigin()) - rotation * centerOfMass;
}

void BodyEntry::Teleport()
{
    body->setWorldTransform(Pose());
    // Both poses are set alike, so that the jump is not taken for motion.
    body->setInterpolationWorldTransform(body->getWorldTransform());
}

ColliderEntry::ColliderEntry() = default;
ColliderEntry::~ColliderEntry() = default;
BodyEntry::BodyEntry() = default;
BodyEntry::~BodyEntry() = default;

btVector3 ToBullet(glm::vec3 v)
{
    return btVector3(v.x, v.y, v.z);
}

btQuaternion ToBullet(glm::quat q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}

btTransform ToBullet(glm::vec3 position, glm::quat rotation)
{
    // Normalised here because Bullet builds its matrix from a unit quaternion, and products of
    // rotations drift away from length 1.
    return btTransform(ToBullet(glm::normalize(rotation)), ToBullet(position));
}

glm::vec3 FromBullet(const btVector3& v)
{
    return {float(v.x()), float(v.y()), float(v.z())};
}

glm::quat FromBullet(const btQuaternion& q)
{
    // The order differs: glm's constructor takes w first and Bullet's takes it last.
    return glm::quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

btDiscreteDynamicsWorld& PhysicsWorld::Dynamics()
{
    return TheWorld().dynamics;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity)
{
    World& w = TheWorld();
    w.dynamics.setGravity(ToBullet(gravity));
    // Bullet hands a new gravity just to bodies that are awake, so the sleeping ones are set here,
    // and woken so that they feel it.
    for (BodyEntry* b : w.bodies) {
        if (b->rigidbody->UseGravity()) {
            b->body->setGravity(ToBullet(gravity));
            b->body->activate(true);
        }
    }
}

void PhysicsWorld::Release()
{
    auto& slot = WorldSlot();
    // The world stays while anything is registered, because the entries point to objects that live
    // in it.
    if (slot && slot->colliders.empty() && slot->bodies.empty()) {
        slot.reset();
    }
}

void PhysicsWorld::Add(Collider& collider)
{
    if (collider.entry) {
        return;
    }
    World& w = TheWorld();
    auto* e = new ColliderEntry();
    e->collider = &collider;
    e->serial = w.nextSerial++;
    // Version 0 and a scale of -1, which AbsScale cannot return, make the SyncCollider call below
    // attach the entry and build its shape, so the collider is in place when Add returns.
    e->transformVersion = 0;
    e->shapeVersion = 0;
    e->scale = glm::vec3(-1.0f);
    collider.entry = e;
    w.colliders.push_back(e);
    SyncCollider(w, *e);
}

template<class Pair>
void EndPairsOf(const ColliderEntry* e, std::map<PairKey, Pair>& pairs, std::vector<Pair>& ended)
{
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == e->serial || it->first.second == e->serial) {
            // The pair is moved out before it is erased, and erase returns the next place to go on
            // from.
            ended.push_back(std::move(it->second));
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::Remove(Collider& collider)
{
    ColliderEntry* e = collider.entry;
    if (!e) {
        return;
    }
    World& w = TheWorld();
    // Moving the pairs out of the maps now means that the next Step reports their end once, from
    // the ended lists, and Compare does not see them again.
    EndPairsOf(e, w.contacts, w.endedContacts);
    EndPairsOf(e, w.triggers, w.endedTriggers);
    // Kept aside because Detach clears it in the entry.
    BodyEntry* body = e->body;
    Detach(w, *e);
    if (body) {
        // Done at once and not at the next Sync: the compound, or the body itself, still points at
        // the shape that is deleted below.
        RebuildCompound(w, *body);
    }
    std::erase(w.colliders, e);
    collider.entry = nullptr;
    delete e->shape;
    delete e;
}

void PhysicsWorld::Add(Rigidbody& rigidbody)
{
    if (rigidbody.entry) {
        return;
    }
    World& w = TheWorld();
    auto* b = new BodyEntry();
    b->rigidbody = &rigidbody;
    const Transform& t = rigidbody.GetTransform();
    b->position = t.Position();
    b->rotation = t.Rotation();
    // Recorded so that the first SyncBody does not take the starting pose for a teleport.
    b->writtenVersion = t.Version();
    b->compound = std::make_unique<btCompoundShape>();
    b->motion = std::make_unique<EntryMotionState>(*b);
    // Mass and shape here just satisfy the constructor; ApplyBodySettings sets the mass below, and
    // the shape follows once colliders attach.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, b->motion.get(), &w.emptyShape);
    b->body = std::make_unique<btRigidBody>(info);
    // As with colliders, the pointer and tag must be set before the body enters the world, where
    // LayerFilter reads them.
    b->body->setUserPointer(b);
    b->body->setUserIndex(BODY_TAG);
    rigidbody.entry = b;
    w.bodies.push_back(b);
    ApplyBodySettings(w, *b);
    // Gives back the velocity that Remove saved, so a body that is disabled and enabled again
    // moves on as before. It comes after ApplyBodySettings, which sets a kinematic body's velocity
    // to zero.
    b->body->setLinearVelocity(ToBullet(rigidbody.pendingVelocity));
    b->body->setAngularVelocity(ToBullet(rigidbody.pendingAngularVelocity));
    w.attachmentsDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody)
{
    BodyEntry* b = rigidbody.entry;
    if (!b) {
        return;
    }
    World& w = TheWorld();
    rigidbody.pendingVelocity = FromBullet(b->body->getLinearVelocity());
    rigidbody.pendingAngularVelocity = FromBullet(b->body->getAngularVelocity());
    // Until the next Sync these colliders have neither an object nor a body and so are not in the
    // Bullet world.
    for (ColliderEntry* e : b->children) {
        e->body = nullptr;
        e->transformVersion = 0; // attaches again, standing alone, at the next sync
    }
    b->children.clear();
    b->parts.clear();
    btVector3 min, max;
    // Taken before the removal, so that what leaned on the body can be woken after it has gone.
    b->body->getAabb(min, max);
    RemoveBodyFromWorld(w, *b);
    WakeBodiesIn(FromBullet(min), FromBullet(max));
    std::erase(w.bodies, b);
    rigidbody.entry = nullptr;
    delete b;
    w.attachmentsDirty = true;
}

BodyEntry* PhysicsWorld::EntryFor(const Rigidbody& body)
{
    return body.entry;
}

ColliderEntry* PhysicsWorld::EntryFor(const Collider& collider)
{
    return collider.entry;
}

void PhysicsWorld::Configure(BodyEntry& entry)
{
    World& w = TheWorld();
    const Transform& t = entry.rigidbody->GetTransform();
    if (entry.rigidbody->IsKinematic()) {
        // Switched to kinematic: it stays where it is.
        entry.position = t.Position();
        entry.rotation = t.Rotation();
        entry.Teleport();
    }
    ApplyBodySettings(w, entry);
}

void PhysicsWorld::Sync()
{
    World& w = TheWorld();
    if (w.attachmentsDirty) {
        w.attachmentsDirty = false;
        // Setting the versions to 0 sends every collider through Attach once more, whether or not
        // it moved.
        for (ColliderEntry* e : w.colliders) {
            e->transformVersion = 0;
        }
    }
    // Colliders go before bodies: they set the local poses and the dirty flags from which SyncBody
    // rebuilds a compound.
    for (size_t i = 0; i < w.colliders.size(); ++i) {
        SyncCollider(w, *w.colliders[i]);
    }
    for (BodyEntry* b : w.bodies) {
        SyncBody(w, *b);
    }
    // An object that changed layer may now meet others, or no longer meet them.
    for (ColliderEntry* e : w.colliders) {
        const int layer = e->collider->Owner().Layer();
        if (layer == e->layer) {
            continue;
        }
        e->layer = layer;
        if (e->object) {
            // Refreshing makes the proxy anew, so its pairs pass through LayerFilter again with
            // the present layer.
            w.dynamics.refreshBroadphaseProxy(e->object);
        } else if (e->body && e->body->inWorld) {
            w.dynamics.refreshBroadphaseProxy(e->body->body.get());
        }
    }
}

void PhysicsWorld::RefilterLayers()
{
    // Without a world there are no pairs to judge again, and changing a layer should not create
    // one; later pairs read the table anyway.
    if (!WorldSlot()) {
        return;
    }
    World& w = TheWorld();
    btCollisionObjectArray& objects = w.dynamics.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        w.dynamics.refreshBroadphaseProxy(objects[i]);
        // A sleeping body would otherwise go on resting on a floor that it no longer collides
        // with.
        objects[i]->activate(true);
    }
}

void PhysicsWorld::Step(float seconds)
{
    World& w = TheWorld();
    Sync();
    for (BodyEntry* b : w.bodies) {
        // Saved before the solver changes it, so that contacts report the speed before the impact.
        b->stepStartVelocity = FromBullet(b->body->getLinearVelocity());
    }
    // With no time passed nothing is simulated, but moves made through transforms still produce
    // events.
    if (seconds > 0.0f) {
        // With 0 substeps Bullet takes a single step of exactly this length instead of cutting it
        // into fixed ones: 0.05 seconds is one step of 0.05.
        w.dynamics.stepSimulation(seconds, 0);
    }
    for (BodyEntry* b : w.bodies) {
        WriteBack(*b);
    }
    // The bodies have carried their objects along; triggers and meshes below them stand alone and
    // must follow before the trigger test.
    Sync();

    std::vector<CollisionEvent> collisionEvents;
    std::vector<TriggerEvent> triggerEvents;
    // Pairs that Remove set aside are queued first, so an end caused by a removal is sent before
    // the contacts of this step.
    for (auto& pair : w.endedContacts) {
        QueueCollision(pair, 2, collisionEvents);
    }
    for (auto& pair : w.endedTriggers) {
        QueueTrigger(pair, 2, triggerEvents);
    }
    w.endedContacts.clear();
    w.endedTriggers.clear();

    std::map<PairKey, ContactPair> contactsNow;
    GatherContacts(w, contactsNow);
    Compare(w.contacts, contactsNow, QueueCollision, collisionEvents);
    std::map<PairKey, TriggerPair> triggersNow;
    GatherTriggers(w, triggersNow);
    Compare(w.triggers, triggersNow, QueueTrigger, triggerEvents);

    // Callbacks may make, move or destroy anything; they run last, on what is still alive.
    for (auto& event : collisionEvents) {
        SceneObject* target = event.target.Get();
        if (target && event.collision.collider && event.collision.other) {
            SceneRuntime::SendCollision(*target, event.phase, event.collision);
        }
    }
    for (auto& event : triggerEvents) {
        SceneObject* target = event.target.Get();
        Collider* other = event.other.Get();
        if (target && other) {
            SceneRuntime::SendTrigger(*target, event.phase, *other);
        }
    }
}

ColliderEntry* PhysicsWorld::EntryOf(const btCollisionObject* object, int childIndex)
{
    if (!object) {
        return nullptr;
    }
    if (object->getUserIndex() == COLLIDER_TAG) {
        return static_cast<ColliderEntry*>(object->getUserPointer());
    }
    if (object->getUserIndex() == BODY_TAG) {
        auto* b = static_cast<BodyEntry*>(object->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(b->parts.size())) {
            return b->parts[childIndex];
        }
        // A lone shape is hit without a child index, so -1 still finds the one part. With several
        // parts and no index the collider is unknown and the result is null.
        if (b->parts.size() == 1) {
            return b->parts[0];
        }
    }
    return nullptr;
}

bool PhysicsWorld::Passes(const ColliderEntry& entry, uint32_t layerMask, bool triggers)
{
    const Collider& c = *entry.collider;
    if (!entry.shape || (c.IsTrigger() && !triggers)) {
        return false;
    }
    const int layer = c.Owner().Layer();
    // The range is checked before the shift, which is undefined from 32 up. A mask of 4 lets
    // through layer 2 alone.
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

// Wakes the simulated bodies whose broadphase bounds touch the box. Bullet lets sleeping bodies
// lie, so one whose support went away would hang in the air.
void PhysicsWorld::WakeBodiesIn(glm::vec3 min, glm::vec3 max)
{
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override
        {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (auto* body = btRigidBody::upcast(object);
                body && !body->isStaticOrKinematicObject()) {
                body->activate(true);
            }
            return true;
        }
    } waker;
    TheWorld().broadphase.aabbTest(ToBullet(min), ToBullet(max), waker);
}

// Turns the point into the collider's unscaled, unturned frame, solves it there with sizes that
// have the scale applied, and turns the result back. It uses the entry's stored pose, so it is as
// recent as the last Sync.
glm::vec3 PhysicsWorld::ClosestPoint(const ColliderEntry& e, glm::vec3 world, bool* inside)
{
    const Collider& c = *e.collider;
    const glm::quat inverse = glm::inverse(e.rotation);
    const glm::vec3 local = inverse * (world - e.position);
    glm::vec3 nearest = local;
    bool in = false;
    auto capsule = [&](float radius, float height) {
        const float r = radius * std::max(e.scale.x, e.scale.z);
        const float half = std::max(height * e.scale.y * 0.5f - r, 0.0f);
        // The nearest point on the capsule's inner segment. Radius 0.5 and height 2 give a half
        // length of 0.5, so the point (2, 0, 0) has (0, 0, 0) as its axis point and (0.5, 0, 0) as
        // its nearest.
        const glm::vec3 axis{0.0f, std::clamp(local.y, -half, half), 0.0f};
        const glm::vec3 away = local - axis;
        const float d = glm::length(away);
        in = d <= r;
        nearest = in ? local : axis + away * (r / d);
    };
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        const glm::vec3 half = glm::abs(box->Size() * e.scale) * 0.5f;
        // Clamping leaves a point inside the box exactly as it was, so comparing for equality
        // tells whether it is inside; a point on the face counts too.
        nearest = glm::clamp(local, -half, half);
        in = nearest == local;
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        const float r = sphere->Radius() * std::max({e.scale.x, e.scale.y, e.scale.z});
        const float d = glm::length(local);
        in = d <= r;
        // The division is reached only when d is greater than r, so the centre of the sphere does
        // not divide by zero.
        nearest = in ? local : local * (r / d);
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        capsule(cap->Radius(), cap->Height());
    } else if (auto* controller = dynamic_cast<const CharacterController*>(&c)) {
        capsule(controller->Radius(), controller->Height());
    } else if (e.shape) {
        // A mesh: inside a convex hull's planes, or else the nearest point of its bounds.
        if (!e.hullPlanes.empty()) {
            in = std::all_of(e.hullPlanes.begin(), e.hullPlanes.end(), [&](glm::vec4 p) {
                return glm::dot(glm::vec3(p), local) + p.w <= 0.0f;
            });
        }
        if (!in) {
            btVector3 mn, mx;
            // The identity pose gives the bounds in the shape's own frame, the one that local is
            // in.
            e.shape->getAabb(btTransform::getIdentity(), mn, mx);
            nearest = glm::clamp(local, FromBullet(mn), FromBullet(mx));
        }
    }
    if (inside) {
        *inside = in;
    }
    return e.position + e.rotation * nearest;
}

// --- shared by the queries and the capsule ----------------------------------------------------

namespace {

bool AcceptsProxy(const btBroadphaseProxy* proxy, const QueryFilter& filter)
{
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == BODY_TAG) {
        return true; // its children are tested one by one
    }
    auto* e = static_cast<const ColliderEntry*>(object->getUserPointer());
    // The tag is tested before Passes follows the pointer, so an object with another tag is not
    // read as a collider.
    return object->getUserIndex() == COLLIDER_TAG && e != filter.skip &&
           PhysicsWorld::Passes(*e, filter.layerMask, filter.triggers);
}

// Collects every accepted hit of a swept shape. Like the ray collector it leaves the closest
// fraction alone, so hits behind a skipped one are still reported.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    const QueryFilter* filter = nullptr;
    std::vector<SweepResult>* out = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return AcceptsProxy(proxy, *filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override
    {
        int child = -1;
        int triangle = -1;
        if (r.m_localShapeInfo) {
            // Read as for rays: part -1 means that the index is a child of a compound, any other
            // part that it is a triangle.
            if (r.m_localShapeInfo->m_shapePart == -1) {
                child = r.m_localShapeInfo->m_triangleIndex;
            } else {
                triangle = r.m_localShapeInfo->m_triangleIndex;
            }
        }
        ColliderEntry* e = PhysicsWorld::EntryOf(r.m_hitCollisionObject, child);
        if (!e || e == filter->skip ||
            !PhysicsWorld::Passes(*e, filter->layerMask, filter->triggers)) {
            return m_closestHitFraction;
        }
        btVector3 normal = r.m_hitNormalLocal;
        if (!normalInWorld) {
            normal = r.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
        }
        // Despite its name, Bullet gives m_hitPointLocal in world space, so it needs no turning.
        out->push_back({e, float(r.m_hitFraction), FromBullet(r.m_hitPointLocal),
                        glm::normalize(FromBullet(normal)), triangle});
        return m_closestHitFraction;
    }
};

// Serves two callers: Overlaps sets only and asks whether that collider is hit, while
// Depenetration sets filter and asks for the way out.
struct OverlapProbe final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    const QueryFilter* filter = nullptr;
    const ColliderEntry* only = nullptr;
    float tolerance = 0.0f;
    bool hit = false;
    float deepest = 0.0f;
    glm::vec3 push{0.0f};

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return !filter || AcceptsProxy(proxy, *filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override
    {
        const bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeIsA ? b : a;
        auto* e = static_cast<ColliderEntry*>(other->getCollisionShape()->getUserPointer());
        if (!e) {
            e = PhysicsWorld::EntryOf(other->getCollisionObject(), other->m_index);
        }
        if (!e || (only && e != only)) {
            return 0;
        }
        if (filter &&
            (e == filter->skip || !PhysicsWorld::Passes(*e, filter->layerMask, filter->triggers))) {
            return 0;
        }
        // A distance of -0.02 is a depth of 0.02. With the default tolerance of 0 mere touching
        // does not count.
        const float depth = -float(cp.getDistance());
        if (depth <= tolerance) {
            return 0;
        }
        hit = true;
        // The normal points from b toward a; the probe goes that way out of the other.
        const glm::vec3 normal = FromBullet(cp.m_normalWorldOnB) * (probeIsA ? 1.0f : -1.0f);
        // The push comes from the single deepest contact; the pushes of several are not added up,
        // so one call may leave the probe inside another collider.
        if (depth > deepest) {
            deepest = depth;
            push = normal * depth;
        }
        return 0;
    }
};

} // namespace

void PhysicsWorld::SweepAll(const btConvexShape& shape, glm::vec3 from, glm::vec3 to,
                            glm::quat rotation, const QueryFilter& filter,
                            std::vector<SweepResult>& out)
{
    // The rotation is the same at both ends, so the shape slides without turning. Hits are added
    // to out in no set order, and neither clearing the list nor syncing happens here.
    SweepCollector collector;
    collector.filter = &filter;
    collector.out = &out;
    TheWorld().dynamics.convexSweepTest(&shape, ToBullet(from, rotation), ToBullet(to, rotation),
                                        collector, 0.0f);
}

bool PhysicsWorld::Overlaps(const btConvexShape& shape, glm::vec3 position, glm::quat rotation,
                            const ColliderEntry& entry, float tolerance)
{
    btCollisionObject probe;
    // Bullet wants a pointer that is not const; the probe lives just for this call.
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(ToBullet(position, rotation));
    OverlapProbe result;
    result.probe = &probe;
    result.only = &entry;
    result.tolerance = tolerance;
    // For a collider on a body the whole body is tested, and the only field narrows the hits to
    // this one part.
    btCollisionObject* other =
        entry.object ? entry.object : (entry.body ? entry.body->body.get() : nullptr);
    if (!other) {
        return false;
    }
    TheWorld().dynamics.contactPairTest(&probe, other, result);
    return result.hit;
}

glm::vec3 PhysicsWorld::Depenetration(const btConvexShape& shape, glm::vec3 position,
                                      glm::quat rotation, const QueryFilter& filter)
{
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(ToBullet(position, rotation));
    OverlapProbe result;
    result.probe = &probe;
    result.filter = &filter;
    TheWorld().dynamics.contactTest(&probe, result);
    // Zero when nothing overlaps; otherwise the move that takes the shape out of its deepest
    // contact.
    return result.push;
}

void PhysicsWorld::Place(ColliderEntry& entry, glm::vec3 position)
{
    World& w = TheWorld();
    // This is the collider's centre in the world, with the centre offset included, and not the
    // position of its object.
    entry.position = position;
    // Marks the transform as already seen, so the next Sync does not work out the pose again or
    // wake the bodies around it. A transform changed after this call is picked up as usual.
    entry.transformVersion = entry.collider->GetTransform().Version();
    if (entry.object) {
        entry.object->setWorldTransform(ToBullet(entry.position, entry.rotation));
        w.dynamics.updateSingleAabb(entry.object);
    }
}

} // namespace palomir
