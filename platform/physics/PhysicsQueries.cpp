/*
 * Answers ray, sweep and overlap queries from the Bullet world and keeps the table of layers that
 * collide. A query syncs the world, then hands Bullet a collector whose callback turns each hit
 * object and child index back into a ColliderEntry and drops those that the layer mask or trigger
 * choice excludes. Rays and sweeps take a direction of any length, normalise it, and turn Bullet's
 * hit fractions into distances; a direction without length finds nothing. Changing the layer table
 * makes PhysicsWorld judge its pairs anew.
 */
#include "platform/Physics.h"

#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace palomir {

namespace {

// Rays and casts without an end stop here: well past the far side of any world.
constexpr float LONGEST_QUERY = 100000.0f;
// A swept shape that touches this close to where it starts may have started inside.
constexpr float START_TOUCH = 1e-3f;
// Overlap deeper than this at the start of a cast means the cast starts inside.
constexpr float START_OVERLAP = 1e-4f;

float Reach(float maxDistance)
{
    // Infinity and NaN both give the longest query, and a negative distance gives 0.
    return std::isfinite(maxDistance) ? std::max(maxDistance, 0.0f) : LONGEST_QUERY;
}

RaycastHit ToHit(const ColliderEntry& e, glm::vec3 point, glm::vec3 normal, float distance,
                 int triangle)
{
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Ref<Collider>(e.collider);
    hit.rigidbody = Ref<Rigidbody>(e.collider->AttachedRigidbody());
    hit.triangleIndex = triangle;
    return hit;
}

/// Keeps the nearest hit of each collider, nearest first.
void SortAndUnique(std::vector<RaycastHit>& hits)
{
    // After sorting, the first hit met of a collider is its nearest: A at 2, B at 3 and A at 5
    // leave A at 2 and B at 3.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    std::vector<RaycastHit> unique;
    for (auto& hit : hits) {
        const bool seen = std::any_of(unique.begin(), unique.end(), [&](const RaycastHit& u) {
            return u.collider == hit.collider;
        });
        if (!seen) {
            unique.push_back(hit);
        }
    }
    hits = std::move(unique);
}

// Gathers every hit that passes the filter instead of the closest. The closest fraction is never
// lowered, so Bullet does not cut the ray short at a hit that RayHits may later drop.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    struct Raw {
        ColliderEntry* entry;
        float fraction;
        glm::vec3 normal;
        int triangle;
    };
    std::vector<Raw> raws;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A body can carry colliders on several layers, so it cannot be turned away as a whole;
        // only an object that stands alone is judged here. The parts of a body are judged in
        // addSingleResult, once the child is known.
        if (auto* e = PhysicsWorld::EntryOf(object, -1); e && !e->body) {
            return PhysicsWorld::Passes(*e, filter.layerMask, filter.triggers);
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override
    {
        int child = -1;
        int triangle = -1;
        if (r.m_localShapeInfo) {
            // Bullet marks a child of a compound with a shape part of -1 and puts the child's
            // number in the triangle field. Part -1 with index 2 is therefore the third collider
            // of a body, while any other part means that the index is a triangle.
            if (r.m_localShapeInfo->m_shapePart == -1) {
                child = r.m_localShapeInfo->m_triangleIndex;
            } else {
                triangle = r.m_localShapeInfo->m_triangleIndex;
            }
        }
        ColliderEntry* e = PhysicsWorld::EntryOf(r.m_collisionObject, child);
        if (e && PhysicsWorld::Passes(*e, filter.layerMask, filter.triggers)) {
            btVector3 normal = r.m_hitNormalLocal;
            if (!normalInWorld) {
                // Some shapes report the normal in the object's frame; it is turned here so that
                // the stored normals are all in world space.
                normal = r.m_collisionObject->getWorldTransform().getBasis() * normal;
            }
            raws.push_back(
                {e, float(r.m_hitFraction), glm::normalize(FromBullet(normal)), triangle});
        }
        return m_closestHitFraction; // keep looking: a nearer hit may be one to skip
    }
};

std::vector<RaycastHit> RayHits(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                uint32_t layerMask, TriggerQuery triggers)
{
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length is turned away as well as zero.
    if (!(length > 0.0f)) {
        return hits;
    }
    PhysicsWorld::Sync();
    const glm::vec3 unit = direction / length;
    const float reach = Reach(maxDistance);
    const glm::vec3 end = origin + unit * reach;
    RayCollector collector;
    collector.filter.layerMask = layerMask;
    collector.filter.triggers = triggers == TriggerQuery::Hit;
    // A ray passes out of the back of a mesh; a ray from inside closed geometry leaves it.
    collector.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    PhysicsWorld::Dynamics().rayTest(ToBullet(origin), ToBullet(end), collector);
    for (auto& raw : collector.raws) {
        bool inside = false;
        // Tested against the collider's own geometry, since the hit alone does not tell whether
        // the ray began inside.
        PhysicsWorld::ClosestPoint(*raw.entry, origin, &inside);
        if (inside) {
            continue; // a ray skips a collider that it starts in
        }
        // The fraction runs from origin to end: 0.2 of a reach of 50 is a distance of 10.
        const float distance = raw.fraction * reach;
        glm::vec3 normal = raw.normal;
        // The reported normal is made to face back along the ray, whichever way the surface was
        // wound.
        if (glm::dot(normal, unit) > 0.0f) {
            normal = -normal;
        }
        hits.push_back(ToHit(*raw.entry, origin + unit * distance, normal, distance, raw.triangle));
    }
    SortAndUnique(hits);
    return hits;
}

// Returns the nearest hit of a moving convex shape. SweepAll reports hits in no set order, so they
// are sorted, and the first one that the shape does not start inside is the answer.
std::optional<RaycastHit> Sweep(const btConvexShape& shape, glm::vec3 origin, glm::quat rotation,
                                glm::vec3 direction, float maxDistance, uint32_t layerMask,
                                TriggerQuery triggers)
{
    const float length = glm::length(direction);
    if (!(length > 0.0f)) {
        return std::nullopt;
    }
    PhysicsWorld::Sync();
    const glm::vec3 unit = direction / length;
    const float reach = Reach(maxDistance);
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.triggers = triggers == TriggerQuery::Hit;
    std::vector<SweepResult> results;
    PhysicsWorld::SweepAll(shape, origin, origin + unit * reach, rotation, filter, results);
    std::sort(results.begin(), results.end(),
              [](const SweepResult& a, const SweepResult& b) { return a.fraction < b.fraction; });
    for (auto& r : results) {
        // The costlier overlap test runs only for hits within 1e-3 of the start. A shape that
        // merely rests against a wall, less than 1e-4 deep, still gets that wall as a hit.
        const float distance = r.fraction * reach;
        // A swept shape skips what it starts inside, as a ray does.
        if (distance <= START_TOUCH &&
            PhysicsWorld::Overlaps(shape, origin, rotation, *r.entry, START_OVERLAP)) {
            continue;
        }
        glm::vec3 normal = r.normal;
        if (glm::dot(normal, unit) > 0.0f) {
            normal = -normal;
        }
        return ToHit(*r.entry, r.point, normal, distance, r.triangleIndex);
    }
    return std::nullopt;
}

// Lists the colliders that a probe object touches, each once, however many contact points Bullet
// reports for it.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    QueryFilter filter;
    std::vector<Ref<Collider>> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (auto* e = PhysicsWorld::EntryOf(object, -1); e && !e->body) {
            return PhysicsWorld::Passes(*e, filter.layerMask, filter.triggers);
        }
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override
    {
        // Bullet also reports points that are still apart; a positive distance is a gap. Exact
        // touching, at 0, counts as overlap.
        if (cp.getDistance() > 0) {
            return 0;
        }
        // Bullet may pass the probe on either side, so the other side has to be picked by
        // comparing.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == probe ? b : a;
        // SyncCollider stores the entry in the shape's user pointer, which names the exact
        // collider inside a compound. A shape without that pointer is looked up through its object
        // and child index.
        auto* e = static_cast<ColliderEntry*>(other->getCollisionShape()->getUserPointer());
        if (!e) {
            e = PhysicsWorld::EntryOf(other->getCollisionObject(), other->m_index);
        }
        if (!e || !PhysicsWorld::Passes(*e, filter.layerMask, filter.triggers)) {
            return 0;
        }
        const Ref<Collider> ref(e->collider);
        if (std::find(found.begin(), found.end(), ref) == found.end()) {
            found.push_back(ref);
        }
        return 0;
    }
};

std::vector<Ref<Collider>> Overlap(btCollisionShape& shape, glm::vec3 center, glm::quat rotation,
                                   uint32_t layerMask, TriggerQuery triggers)
{
    PhysicsWorld::Sync();
    // The probe is not added to the world: contactTest needs only its shape and pose, so other
    // queries cannot see it.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBullet(center, rotation));
    OverlapCollector collector;
    collector.probe = &probe;
    collector.filter.layerMask = layerMask;
    collector.filter.triggers = triggers == TriggerQuery::Hit;
    PhysicsWorld::Dynamics().contactTest(&probe, collector);
    return std::move(collector.found);
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           uint32_t layerMask, TriggerQuery triggers)
{
    auto hits = RayHits(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) {
        return std::nullopt;
    }
    // RayHits returns its hits sorted by distance, so the front one is the nearest.
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, uint32_t layerMask,
                                            TriggerQuery triggers)
{
    return RayHits(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Linecast(glm::vec3 start, glm::vec3 end, uint32_t layerMask,
                                            TriggerQuery triggers)
{
    // The segment's length is the limit, so nothing beyond the end is found. When start and end
    // are the same point there is no direction and the result is empty.
    return Raycast(start, end - start, glm::length(end - start), layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                              float maxDistance, uint32_t layerMask,
                                              TriggerQuery triggers)
{
    // A radius of zero or less becomes a tiny sphere, which makes the cast behave almost like a
    // ray.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Sweep(sphere, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, layerMask,
                 triggers);
}

std::optional<RaycastHit> Physics::BoxCast(glm::vec3 center, glm::vec3 halfExtents,
                                           glm::vec3 direction, glm::quat rotation,
                                           float maxDistance, uint32_t layerMask,
                                           TriggerQuery triggers)
{
    // The sign of an extent is dropped and a flat side gets a little thickness: (-1, 0, 2) becomes
    // (1, 0.0001, 2).
    btBoxShape box(ToBullet(glm::max(glm::abs(halfExtents), 1e-4f)));
    return Sweep(box, center, rotation, direction, maxDistance, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                               glm::quat rotation, uint32_t layerMask,
                                               TriggerQuery triggers)
{
    btBoxShape box(ToBullet(glm::max(glm::abs(halfExtents), 1e-4f)));
    return Overlap(box, center, rotation, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(glm::vec3 center, float radius,
                                                  uint32_t layerMask, TriggerQuery triggers)
{
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, center, glm::quat(1, 0, 0, 0), layerMask, triggers);
}

namespace {

constexpr int LAYER_COUNT = 32;

// Row a holds a bit for each layer that a collides with. It is filled on first use with all bits
// set, so layers collide until told otherwise.
std::array<uint32_t, LAYER_COUNT>& LayerMatrix()
{
    static std::array<uint32_t, LAYER_COUNT> matrix = [] {
        std::array<uint32_t, LAYER_COUNT> all{};
        all.fill(Physics::ALL_LAYERS);
        return all;
    }();
    return matrix;
}

bool IsLayer(int layer)
{
    return layer >= 0 && layer < LAYER_COUNT;
}

} // namespace

void Physics::SetLayersCollide(int a, int b, bool collide)
{
    // The range test comes first, as the shifts below need a layer from 0 to 31. A call that
    // changes nothing stops here and so does not wake the whole world through RefilterLayers.
    if (!IsLayer(a) || !IsLayer(b) || LayersCollide(a, b) == collide) {
        return;
    }
    auto& matrix = LayerMatrix();
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    // Both rows are written so that the table stays symmetric, because LayersCollide reads just
    // one of them. Parting layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    matrix[static_cast<size_t>(a)] =
        collide ? matrix[static_cast<size_t>(a)] | bitB : matrix[static_cast<size_t>(a)] & ~bitB;
    matrix[static_cast<size_t>(b)] =
        collide ? matrix[static_cast<size_t>(b)] | bitA : matrix[static_cast<size_t>(b)] & ~bitA;
    PhysicsWorld::RefilterLayers();
}

bool Physics::LayersCollide(int a, int b)
{
    // A number outside 0 to 31 collides with nothing; the tests run before the row is read.
    return IsLayer(a) && IsLayer(b) && (LayerMatrix()[static_cast<size_t>(a)] & (1u << b)) != 0;
}

uint32_t Physics::LayerCollisionMask(int layer)
{
    return IsLayer(layer) ? LayerMatrix()[static_cast<size_t>(layer)] : 0u;
}

glm::vec3 Physics::Gravity()
{
    // Asking for the gravity makes the world if there is none yet, with the default gravity.
    return FromBullet(PhysicsWorld::Dynamics().getGravity());
}

void Physics::SetGravity(glm::vec3 gravity)
{
    PhysicsWorld::SetGravity(gravity);
}

} // namespace palomir
