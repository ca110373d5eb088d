/*
 * Carries a component's body settings, forces and moves to the Bullet rigid body that PhysicsWorld
 * keeps for it in a BodyEntry. While `entry` is null there is no body to act on: settings wait in
 * the fields, velocities wait in the pending ones, poses go straight to the transform and forces
 * are dropped. With an entry, a setting is stored first and then applied through
 * PhysicsWorld::Configure, whereas velocities, forces and poses act on the body directly.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace palomir {

Rigidbody::~Rigidbody()
{
    // The world's BodyEntry points back at this component, so the registration must not outlive
    // it.
    PhysicsWorld::Remove(*this);
}

void Rigidbody::OnEnable()
{
    PhysicsWorld::Add(*this);
}

void Rigidbody::OnDisable()
{
    PhysicsWorld::Remove(*this);
}

void Rigidbody::SetMass(float m)
{
    mass = m;
    if (entry) {
        PhysicsWorld::Configure(*entry);
    }
}

void Rigidbody::SetKinematic(bool on)
{
    if (on == kinematic) {
        return;
    }
    kinematic = on;
    if (entry) {
        // Brings the body up to date with its transform before Configure changes how it is
        // simulated.
        PhysicsWorld::Sync();
        PhysicsWorld::Configure(*entry);
    }
}

void Rigidbody::SetUseGravity(bool on)
{
    useGravity = on;
    if (entry) {
        PhysicsWorld::Configure(*entry);
    }
}

void Rigidbody::SetFreezeRotation(bool on)
{
    freezeRotation = on;
    if (entry) {
        // Runs for both values of `on`, so a body that is released again also starts without spin.
        entry->body->setAngularVelocity(btVector3(0, 0, 0));
        PhysicsWorld::Configure(*entry);
    }
}

void Rigidbody::SetDrag(float d)
{
    drag = d;
    if (entry) {
        PhysicsWorld::Configure(*entry);
    }
}

void Rigidbody::SetAngularDrag(float d)
{
    angularDrag = d;
    if (entry) {
        PhysicsWorld::Configure(*entry);
    }
}

glm::vec3 Rigidbody::Velocity() const
{
    return entry ? FromBullet(entry->body->getLinearVelocity()) : pendingVelocity;
}

void Rigidbody::SetVelocity(glm::vec3 v)
{
    if (!entry) {
        pendingVelocity = v;
        return;
    }
    if (!kinematic) {
        entry->body->setLinearVelocity(ToBullet(v));
        // Bullet does not move a sleeping body, and setting a velocity does not wake it.
        entry->body->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const
{
    return entry ? FromBullet(entry->body->getAngularVelocity()) : pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 w)
{
    if (!entry) {
        pendingAngularVelocity = w;
        return;
    }
    if (!kinematic) {
        entry->body->setAngularVelocity(ToBullet(freezeRotation ? glm::vec3(0.0f) : w));
        entry->body->activate(true);
    }
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode)
{
    if (!entry || kinematic) {
        return;
    }
    btRigidBody& body = *entry->body;
    body.activate(true);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(ToBullet(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying first cancels it: 10 on a mass of 4
        // becomes a force of 40, which accelerates the body by 10.
        body.applyCentralForce(ToBullet(force * mass));
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(ToBullet(force));
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force));
        break;
    }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode)
{
    if (!entry || kinematic || freezeRotation) {
        return;
    }
    btRigidBody& body = *entry->body;
    body.activate(true);
    const btVector3 t = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // The inverse of the inverse inertia is the inertia itself. Bullet multiplies the torque
        // by the inverse inertia again, which leaves `t` as the angular acceleration.
        body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + t);
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 centre, float radius, float upwards,
                                  ForceMode mode)
{
    if (!entry || kinematic) {
        return;
    }
    const glm::vec3 position = Position();
    const glm::vec3 from = centre - glm::vec3(0.0f, upwards, 0.0f);
    const glm::vec3 away = position - from;
    const float distance = glm::length(away);
    if (radius > 0.0f && distance > radius) {
        return;
    }
    // Distance is measured from the lowered point. A body 3 to the side with `upwards` 4 is 5
    // away, so at radius 10 it gets half the force, along (0.6, 0.8, 0). A radius of zero or less
    // means no limit and no fading.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // A body at the very centre is thrown straight up.
    const glm::vec3 direction = distance > 1e-5f ? away / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

glm::vec3 Rigidbody::Position() const
{
    if (!entry) {
        return GetTransform().Position();
    }
    const btTransform& pose = entry->body->getWorldTransform();
    // Bullet's origin is the centre of mass, so its rotated offset is taken off again. With an
    // unrotated offset of (0, 1, 0), a body at (5, 3, 0) gives an object at (5, 2, 0).
    return FromBullet(pose.getOrigin()) - FromBullet(pose.getRotation()) * entry->centerOfMass;
}

glm::quat Rigidbody::Rotation() const
{
    return entry ? FromBullet(entry->body->getWorldTransform().getRotation())
                 : GetTransform().Rotation();
}

void Rigidbody::MovePosition(glm::vec3 position)
{
    if (!entry) {
        GetTransform().SetPosition(position);
        return;
    }
    // Only the position is replaced below, so the rotation kept beside it has to match the
    // transform first.
    PhysicsWorld::Sync();
    entry->position = position;
    entry->moveTarget = true;
    if (!kinematic) {
        entry->Teleport();
        entry->body->activate(true);
        // Without this the broadphase would keep the old bounds until a later update, and queries
        // made before then could miss the body.
        PhysicsWorld::Dynamics().updateSingleAabb(entry->body.get());
    }
}

void Rigidbody::MoveRotation(glm::quat rotation)
{
    if (!entry) {
        GetTransform().SetRotation(rotation);
        return;
    }
    PhysicsWorld::Sync();
    entry->rotation = rotation;
    entry->moveTarget = true;
    if (!kinematic) {
        entry->Teleport();
        entry->body->activate(true);
        PhysicsWorld::Dynamics().updateSingleAabb(entry->body.get());
    }
}

bool Rigidbody::IsSleeping() const
{
    // Disabled and kinematic bodies both count as awake.
    return entry && !kinematic && !entry->body->isActive();
}

void Rigidbody::WakeUp()
{
    if (entry) {
        entry->body->activate(true);
    }
}

} // namespace palomir
