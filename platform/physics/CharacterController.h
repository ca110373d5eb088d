// The capsule that characters walk with.
#pragma once

#include "platform/Event.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace palomir {

/// The sides of the capsule that touched something during a move.
enum class CollisionFlags : uint8_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Any(CollisionFlags flags, CollisionFlags which)
{
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(which)) != 0;
}

/// A contact that the capsule met while it moved.
struct ControllerHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    /// The surface normal, facing the capsule.
    glm::vec3 normal{0.0f};
    /// The move that met it, as asked.
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

/// A capsule standing along y that moves only when told to: `Move` sweeps it through the solid
/// colliders at once, as often as asked in a frame. It slides along what it meets, climbs steps
/// up to `StepOffset`, walks slopes up to `SlopeLimit`, and never passes through a surface
/// however fast it moves. Setting the transform puts it there; it pushes itself out of what
/// it was put into at its next move. It ignores triggers, which still see it. Rigid bodies
/// collide with it as with a wall that moves.
class CharacterController final : public Collider {
public:
    CharacterController() : Collider(Kind::Controller) {}

    /// Moves by `motion` (world units) and reports what it touched.
    CollisionFlags Move(glm::vec3 motion);
    /// It touched ground (a walkable surface below) during its last move.
    bool IsGrounded() const { return grounded; }
    CollisionFlags Flags() const { return flags; }
    /// How fast the last move actually went, world units a second of game time.
    glm::vec3 Velocity() const { return velocity; }
    /// The contacts of the last move, in the order met.
    const std::vector<ControllerHit>& Hits() const { return hits; }
    /// Raised for each contact at the end of the move that met it.
    Event<const ControllerHit&>& OnHit() { return hitEvent; }

    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 c);
    float Radius() const { return radius; }
    void SetRadius(float r);
    /// From end to end; never less than twice the radius.
    float Height() const { return height; }
    void SetHeight(float h);
    float StepOffset() const { return stepOffset; }
    void SetStepOffset(float s) { stepOffset = s; }
    /// Degrees; steeper surfaces are walls.
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float degrees) { slopeLimit = degrees; }
    /// The layers the capsule is stopped by, bit n for layer n; only those its own layer also
    /// meets in the layer matrix count. Every layer at start.
    uint32_t LayerMask() const { return layerMask; }
    void SetLayerMask(uint32_t mask) { layerMask = mask; }
    /// The gap the capsule keeps from surfaces.
    float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float w) { skinWidth = w; }

private:
    glm::vec3 center{0.0f, 1.0f, 0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    float skinWidth = 0.01f;
    uint32_t layerMask = ~0u;
    bool grounded = false;
    CollisionFlags flags = CollisionFlags::None;
    glm::vec3 velocity{0.0f};
    std::vector<ControllerHit> hits;
    Event<const ControllerHit&> hitEvent;
};

} // namespace palomir
