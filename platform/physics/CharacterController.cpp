#include "platform/physics/CharacterController.h"

#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

constexpr int MAX_SLIDES = 4;
constexpr int MAX_DEPENETRATION_PASSES = 4;
// Moves shorter than this are not worth a sweep.
constexpr float TINY_MOVE = 1e-6f;
// A hit whose normal meets the move at less than this is grazed, not met: sliding along a flat
// wall of many boxes never catches on the seams between them.
constexpr float GRAZE = 1e-3f;
constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};

struct Hit {
    SweepResult result;
    float distance = 0.0f;
};

class Mover {
public:
    Mover(ColliderEntry& entry, float skin, uint32_t layerMask)
        : shape(static_cast<const btConvexShape&>(*entry.shape)), skin(skin)
    {
        filter.skip = &entry;
        filter.triggers = false;
        filter.layerMask = layerMask;
    }

    /// The first surface met on the way from `from` by `move`, or nothing.
    std::optional<Hit> First(glm::vec3 from, glm::vec3 move)
    {
        const float length = glm::length(move);
        if (length < TINY_MOVE) {
            return std::nullopt;
        }
        const glm::vec3 unit = move / length;
        results.clear();
        PhysicsWorld::SweepAll(shape, from, from + move, UPRIGHT, filter, results);
        std::optional<Hit> best;
        for (auto& r : results) {
            if (glm::dot(r.normal, unit) > -GRAZE) {
                continue;
            }
            if (!best || r.fraction < best->result.fraction) {
                best = Hit{r, r.fraction * length};
            }
        }
        return best;
    }

    /// Moves `position` by `move` until something stops it, keeping the skin's gap; returns the
    /// surface met.
    std::optional<Hit> Advance(glm::vec3& position, glm::vec3 move)
    {
        auto hit = First(position, move);
        if (!hit) {
            position += move;
            return std::nullopt;
        }
        const float length = glm::length(move);
        const float travel = std::max(hit->distance - skin, 0.0f);
        position += move * (travel / length);
        return hit;
    }

    void PushOut(glm::vec3& position)
    {
        for (int i = 0; i < MAX_DEPENETRATION_PASSES; ++i) {
            const glm::vec3 push = PhysicsWorld::Depenetration(shape, position, UPRIGHT, filter);
            const float depth = glm::length(push);
            if (depth < TINY_MOVE) {
                return;
            }
            position += push * ((depth + skin) / depth);
        }
    }

    static constexpr glm::quat UPRIGHT{1.0f, 0.0f, 0.0f, 0.0f};
    const btConvexShape& shape;
    float skin;
    QueryFilter filter;
    std::vector<SweepResult> results;
};

} // namespace

CollisionFlags CharacterController::Move(glm::vec3 motion)
{
    hits.clear();
    flags = CollisionFlags::None;
    ColliderEntry* entry = PhysicsWorld::EntryFor(*this);
    if (!entry) {
        return flags; // a disabled capsule does not move
    }
    PhysicsWorld::Sync(); // takes a position set since the last move
    if (!entry->shape) {
        return flags;
    }
    const bool wasGrounded = grounded;
    const float cosSlope = std::cos(glm::radians(slopeLimit));
    const glm::vec3 start = entry->position;
    glm::vec3 position = start;
    Mover mover(*entry, skinWidth, layerMask & Physics::LayerCollisionMask(Owner().Layer()));
    mover.PushOut(position);

    auto record = [&](const Hit& hit, glm::vec3 move) {
        ControllerHit h;
        h.collider = Ref<Collider>(hit.result.entry->collider);
        h.point = hit.result.point;
        h.normal = hit.result.normal;
        const float length = glm::length(move);
        h.moveDirection = length > 0.0f ? move / length : glm::vec3(0.0f);
        h.moveLength = length;
        hits.push_back(h);
    };

    const glm::vec3 horizontal{motion.x, 0.0f, motion.z};
    const bool rising = motion.y > 0.0f;
    const bool stepping = !rising && wasGrounded && glm::length(horizontal) > TINY_MOVE;

    // Up: the rise asked for, or the step height, so that low ledges pass underneath.
    const float up = rising ? motion.y : (stepping ? stepOffset : 0.0f);
    float climbed = 0.0f;
    if (up > 0.0f) {
        const float before = position.y;
        if (auto hit = mover.Advance(position, UP * up)) {
            if (rising) {
                flags = flags | CollisionFlags::Above;
                record(*hit, motion);
            }
        }
        climbed = position.y - before;
    }

    // Across: slide along what is met.
    glm::vec3 remaining = horizontal;
    for (int i = 0; i < MAX_SLIDES && glm::length(remaining) > TINY_MOVE; ++i) {
        auto hit = mover.Advance(position, remaining);
        if (!hit) {
            break;
        }
        record(*hit, motion);
        glm::vec3 normal = hit->result.normal;
        if (normal.y >= cosSlope) {
            flags = flags | CollisionFlags::Below;
        } else {
            flags = flags | CollisionFlags::Sides;
            // A wall is climbed by nothing but a step: push along it only sideways.
            normal.y = 0.0f;
            const float length = glm::length(normal);
            if (length < TINY_MOVE) {
                break;
            }
            normal /= length;
        }
        const glm::vec3 left = remaining * (1.0f - std::min(hit->distance, glm::length(remaining)) /
                                                       glm::length(remaining));
        remaining = left - normal * glm::dot(left, normal);
        if (glm::dot(remaining, horizontal) <= 0.0f) {
            break; // never turn back against the move asked for
        }
    }

    // Down: what was climbed, the fall asked for, and a probe for ground within the skin.
    if (!rising) {
        const float down = climbed + std::max(-motion.y, 0.0f);
        const float probe = down + 2.0f * skinWidth;
        glm::vec3 below = position;
        if (auto hit = mover.First(below, -UP * probe)) {
            position.y -= std::max(hit->distance - skinWidth, -skinWidth);
            const glm::vec3 normal = hit->result.normal;
            if (normal.y >= cosSlope) {
                flags = flags | CollisionFlags::Below;
            } else {
                // Too steep to stand on: slide down it for the rest of the fall.
                flags = flags | CollisionFlags::Sides;
                const float rest = std::max(down - hit->distance, 0.0f);
                glm::vec3 slide = -UP * rest;
                slide -= normal * glm::dot(slide, normal);
                mover.Advance(position, slide);
            }
            record(*hit, motion);
        } else {
            position.y -= down;
        }
    }

    const glm::vec3 moved = position - start;
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + moved);
    PhysicsWorld::Place(*entry, position);
    const float dt = Clock::DeltaTime();
    velocity = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
    grounded = Any(flags, CollisionFlags::Below);
    for (const auto& hit : hits) {
        hitEvent.Raise(hit);
    }
    return flags;
}

} // namespace palomir
