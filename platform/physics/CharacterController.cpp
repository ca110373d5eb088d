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

/// One move of the capsule in its three legs: up, across and down. It keeps the position it
/// has reached, the sides it touched and the contacts in the order met.
class Stride {
public:
    Stride(Mover& mover, glm::vec3 start, glm::vec3 motion, float cosSlope,
           std::vector<ControllerHit>& hits)
        : position(start), mover(mover), motion(motion), cosSlope(cosSlope), hits(hits)
    {
        mover.PushOut(position);
    }

    /// Up by `up`: the rise asked for, or the step height, so that low ledges pass underneath.
    /// Returns how far it went; only a rise asked for reports what it met above.
    float Rise(float up, bool rising)
    {
        if (up <= 0.0f) {
            return 0.0f;
        }
        const float before = position.y;
        if (auto hit = mover.Advance(position, UP * up)) {
            if (rising) {
                Touch(CollisionFlags::Above);
                Record(*hit);
            }
        }
        return position.y - before;
    }

    /// Across: slides along what is met.
    void Slide(glm::vec3 horizontal)
    {
        glm::vec3 remaining = horizontal;
        for (int i = 0; i < MAX_SLIDES && glm::length(remaining) > TINY_MOVE; ++i) {
            auto hit = mover.Advance(position, remaining);
            if (!hit) {
                break;
            }
            Record(*hit);
            glm::vec3 normal = hit->result.normal;
            if (normal.y >= cosSlope) {
                Touch(CollisionFlags::Below);
            } else {
                Touch(CollisionFlags::Sides);
                // A wall is climbed by nothing but a step: push along it only sideways.
                normal.y = 0.0f;
                const float length = glm::length(normal);
                if (length < TINY_MOVE) {
                    break;
                }
                normal /= length;
            }
            const glm::vec3 left =
                remaining *
                (1.0f - std::min(hit->distance, glm::length(remaining)) / glm::length(remaining));
            remaining = left - normal * glm::dot(left, normal);
            if (glm::dot(remaining, horizontal) <= 0.0f) {
                break; // never turn back against the move asked for
            }
        }
    }

    /// Down by `down`, with a probe for ground within the skin.
    void Settle(float down)
    {
        const float skin = mover.skin;
        const float probe = down + 2.0f * skin;
        auto hit = mover.First(position, -UP * probe);
        if (!hit) {
            position.y -= down;
            return;
        }
        position.y -= std::max(hit->distance - skin, -skin);
        const glm::vec3 normal = hit->result.normal;
        if (normal.y >= cosSlope) {
            Touch(CollisionFlags::Below);
        } else {
            // Too steep to stand on: slide down it for the rest of the fall.
            Touch(CollisionFlags::Sides);
            const float rest = std::max(down - hit->distance, 0.0f);
            glm::vec3 slide = -UP * rest;
            slide -= normal * glm::dot(slide, normal);
            mover.Advance(position, slide);
        }
        Record(*hit);
    }

    glm::vec3 position;
    CollisionFlags flags = CollisionFlags::None;

private:
    void Touch(CollisionFlags side) { flags = flags | side; }

    /// Keeps a contact, with the move as asked.
    void Record(const Hit& hit)
    {
        ControllerHit h;
        h.collider = Ref<Collider>(hit.result.entry->collider);
        h.point = hit.result.point;
        h.normal = hit.result.normal;
        const float length = glm::length(motion);
        h.moveDirection = length > 0.0f ? motion / length : glm::vec3(0.0f);
        h.moveLength = length;
        hits.push_back(h);
    }

    Mover& mover;
    glm::vec3 motion;
    float cosSlope;
    std::vector<ControllerHit>& hits;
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
    const glm::vec3 start = entry->position;
    Mover mover(*entry, skinWidth, layerMask & Physics::LayerCollisionMask(Owner().Layer()));
    Stride stride(mover, start, motion, std::cos(glm::radians(slopeLimit)), hits);

    const glm::vec3 horizontal{motion.x, 0.0f, motion.z};
    const bool rising = motion.y > 0.0f;
    const bool stepping = !rising && grounded && glm::length(horizontal) > TINY_MOVE;
    const float climbed = stride.Rise(rising ? motion.y : (stepping ? stepOffset : 0.0f), rising);
    stride.Slide(horizontal);
    // Down: what was climbed and the fall asked for.
    if (!rising) {
        stride.Settle(climbed + std::max(-motion.y, 0.0f));
    }

    flags = stride.flags;
    const glm::vec3 moved = stride.position - start;
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + moved);
    PhysicsWorld::Place(*entry, stride.position);
    const float dt = Clock::DeltaTime();
    velocity = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
    grounded = Any(flags, CollisionFlags::Below);
    for (const auto& hit : hits) {
        hitEvent.Raise(hit);
    }
    return flags;
}

} // namespace palomir
