// A rigid body: what makes colliders move under forces.
#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace palomir {

struct BodyEntry;

/// How `AddForce` and `AddTorque` read their argument.
enum class ForceMode {
    Force,          // continuous, scaled by mass: applied over the next step
    Acceleration,   // continuous, ignoring mass
    Impulse,        // at once, scaled by mass
    VelocityChange, // at once, ignoring mass
};

/// Moves its object and the solid colliders on it and below it (down to another rigid body) as
/// one body. Simulated, it falls, collides and answers forces, and its transform follows it
/// after each step; setting the transform moves it there. Kinematic, it follows its transform
/// (or `MovePosition`) and pushes simulated bodies aside without being pushed. Values set
/// before the body is enabled are kept and applied then.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float m);
    bool IsKinematic() const { return kinematic; }
    /// Switching to kinematic stops the body where it is; switching back lets it fall again.
    void SetKinematic(bool on);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool on);
    /// Keeps the body from turning, whatever hits it.
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool on);
    /// Linear and angular damping, a fraction of the speed lost a second.
    float Drag() const { return drag; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float d);

    /// World units a second. A kinematic body reads the speed of its last move; writing it does
    /// nothing there.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 v);
    /// Radians a second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 w);

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push away from `centre` that fades to nothing at `radius`; `upwards` lifts the point
    /// it pushes from, so that bodies are thrown up as well as out.
    void AddExplosionForce(float force, glm::vec3 centre, float radius, float upwards = 0.0f,
                           ForceMode mode = ForceMode::Force);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// Kinematic: moves there during the next step, pushing what is in the way. Simulated: a
    /// teleport.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    glm::vec3 pendingVelocity{0.0f};
    glm::vec3 pendingAngularVelocity{0.0f};
    BodyEntry* entry = nullptr;
};

} // namespace palomir
