/*
 * Registers colliders with PhysicsWorld and answers questions about their place and extent. The
 * size and shape setters store a value and raise the shape version; the Bullet shape itself is
 * rebuilt when PhysicsWorld next syncs and finds the version changed. A null entry means that the
 * collider is not registered: nearest point and bounds then fall back to the transform's position,
 * and Contains says no. With an entry, these calls sync first, so they see moves made since the
 * last step.
 */
#include "platform/physics/Collider.h"

#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace palomir {

Collider::~Collider()
{
    // Remove returns at once when there is no entry, so this works whether or not OnDisable ran
    // before.
    PhysicsWorld::Remove(*this);
}

void Collider::OnEnable()
{
    PhysicsWorld::Add(*this);
}

void Collider::OnDisable()
{
    PhysicsWorld::Remove(*this);
}

void Collider::SetTrigger(bool on)
{
    // A controller cannot be made a trigger; the call is ignored.
    if (kind == Kind::Controller || on == trigger) {
        return;
    }
    trigger = on;
    // A trigger lives in other lists of the world than a solid collider: register again.
    if (entry) {
        PhysicsWorld::Remove(*this);
        PhysicsWorld::Add(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const
{
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        if (auto* body = o->GetComponent<Rigidbody>()) {
            // The nearest Rigidbody decides, even when it is disabled: the search stops there and
            // does not go on to an enabled one further up.
            return body->IsActiveAndEnabled() ? body : nullptr;
        }
    }
    return nullptr;
}

glm::vec3 Collider::ClosestPoint(glm::vec3 world) const
{
    if (!entry) {
        return GetTransform().Position();
    }
    PhysicsWorld::Sync();
    return PhysicsWorld::ClosestPoint(*entry, world, nullptr);
}

bool Collider::Contains(glm::vec3 world) const
{
    if (!entry) {
        return false;
    }
    PhysicsWorld::Sync();
    bool inside = false;
    PhysicsWorld::ClosestPoint(*entry, world, &inside);
    return inside;
}

namespace {

void WorldBounds(const ColliderEntry* entry, btVector3& min, btVector3& max)
{
    // Without a shape the bounds stay zero; the callers test the same condition and return the
    // transform's position instead.
    min = max = btVector3(0, 0, 0);
    if (entry && entry->shape) {
        entry->shape->getAabb(ToBullet(entry->position, entry->rotation), min, max);
    }
}

} // namespace

glm::vec3 Collider::BoundsMin() const
{
    btVector3 min, max;
    if (entry) {
        PhysicsWorld::Sync();
    }
    WorldBounds(entry, min, max);
    return entry && entry->shape ? FromBullet(min) : GetTransform().Position();
}

glm::vec3 Collider::BoundsMax() const
{
    btVector3 min, max;
    if (entry) {
        PhysicsWorld::Sync();
    }
    WorldBounds(entry, min, max);
    return entry && entry->shape ? FromBullet(max) : GetTransform().Position();
}

void BoxCollider::SetCenter(glm::vec3 c)
{
    center = c;
    ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 s)
{
    size = s;
    ShapeChanged();
}

void SphereCollider::SetCenter(glm::vec3 c)
{
    center = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r)
{
    radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(glm::vec3 c)
{
    center = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r)
{
    radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h)
{
    height = h;
    ShapeChanged();
}

void CharacterController::SetCenter(glm::vec3 c)
{
    center = c;
    ShapeChanged();
}

void CharacterController::SetRadius(float r)
{
    radius = r;
    ShapeChanged();
}

void CharacterController::SetHeight(float h)
{
    height = h;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<uint32_t> newIndices)
{
    const size_t count = newVertices.size();
    // With 4 vertices, the indices 0 1 2 2 1 3 pass and an index of 4 fails. An empty index list
    // passes too and leaves a mesh that has no shape.
    const bool valid =
        newIndices.size() % 3 == 0 && std::all_of(newIndices.begin(), newIndices.end(),
                                                  [count](uint32_t i) { return i < count; });
    if (!valid) {
        Log::Error("A collision mesh on \"{}\" has indices past its {} vertices or a broken "
                   "triangle; it was emptied.",
                   Owner().Name(), count);
        Clear();
        return;
    }
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    ShapeChanged();
}

void MeshCollider::Clear()
{
    vertices.clear();
    indices.clear();
    ShapeChanged();
}

void MeshCollider::SetConvex(bool on)
{
    // Setting the same value again must not raise the version, since that would rebuild the hull
    // or grid for nothing.
    if (on != convex) {
        convex = on;
        ShapeChanged();
    }
}

} // namespace palomir
