/*
 * Turns local position, rotation and scale into world matrices and back, with Euler angles in
 * degrees as a second form of rotation. Local setters store their value and call Touch, which
 * marks the whole subtree stale; the matrix is rebuilt only when LocalToWorld is next read. World
 * setters convert through the parent and end in the local setters, so a change has one path into
 * the cache. Points go through the matrices, rotations and directions through quaternions alone.
 */
#include "platform/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace palomir {
namespace {

// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -0.000001 rounds to exactly 360
// once 360 is added; the last line turns that into 0 to keep the range [0, 360).
float Wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    return d >= 360.0f ? 0.0f : d;
}

} // namespace

glm::quat EulerToQuat(glm::vec3 degrees)
{
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(glm::quat rotation)
{
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[column][row]; with R = Ry * Rx * Rz, R(1,2) = -sin x.
    const float r12 = m[2][1];
    float x, y, z;
    if (std::abs(r12) < 0.99999f) {
        x = std::asin(-r12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.26 degrees of straight up or down, y and z turn about nearly the same
        // axis and cannot be told apart. z becomes 0 and y takes the whole turn; x snaps to 90, or
        // to -90, which is returned as 270.
        x = r12 < 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::Touch()
{
    ++version;
    for (auto& child : owner->children) {
        child->transform.Touch();
    }
}

uint64_t Transform::Version() const
{
    return version;
}

void Transform::SetLocalPosition(glm::vec3 p)
{
    localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(glm::quat r)
{
    localRotation = r;
    Touch();
}

void Transform::SetLocalScale(glm::vec3 s)
{
    localScale = s;
    Touch();
}

glm::vec3 Transform::LocalEulerAngles() const
{
    return QuatToEuler(localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees)
{
    SetLocalRotation(EulerToQuat(degrees));
}

const glm::mat4& Transform::LocalToWorld() const
{
    if (builtVersion != version) {
        // Scale applies first, then rotation, then translation. Under an unrotated parent at (10,
        // 0, 0) with scale 2, a local position of (1, 0, 0) lands at (12, 0, 0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                          glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
        if (owner && owner->parent) {
            world = owner->parent->transform.LocalToWorld() * local;
        } else {
            world = local;
        }
        builtVersion = version;
    }
    return world;
}

glm::mat4 Transform::WorldToLocal() const
{
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::Position() const
{
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(glm::vec3 worldPosition)
{
    if (owner && owner->parent) {
        SetLocalPosition(owner->parent->transform.InverseTransformPoint(worldPosition));
    } else {
        SetLocalPosition(worldPosition);
    }
}

glm::quat Transform::Rotation() const
{
    if (owner && owner->parent) {
        return owner->parent->transform.Rotation() * localRotation;
    }
    return localRotation;
}

void Transform::SetRotation(glm::quat worldRotation)
{
    if (owner && owner->parent) {
        // World rotation is parent * local, so the parent's inverse must stand on the left to
        // leave the local part.
        SetLocalRotation(glm::inverse(owner->parent->transform.Rotation()) * worldRotation);
    } else {
        SetLocalRotation(worldRotation);
    }
}

glm::vec3 Transform::EulerAngles() const
{
    return QuatToEuler(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees)
{
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(glm::vec3 worldPosition, glm::quat rotation)
{
    SetRotation(rotation);
    SetPosition(worldPosition);
}

glm::vec3 Transform::Forward() const
{
    return Rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Transform::Right() const
{
    return Rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 Transform::Up() const
{
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up)
{
    const glm::vec3 delta = target - Position();
    const float length = glm::length(delta);
    if (length < 1e-6f) {
        return;
    }
    const glm::vec3 dir = delta / length;
    glm::vec3 u = up;
    // An up vector that is zero or parallel to the view fixes no roll. Looking straight down with
    // up (0, 1, 0) falls back to (0, 0, 1).
    if (glm::length(glm::cross(u, dir)) < 1e-6f) {
        u = std::abs(dir.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    }
    SetRotation(glm::quatLookAtLH(dir, u));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const
{
    return glm::vec3(WorldToLocal() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const
{
    // Scale and translation play no part here, so the length is kept, unlike in TransformPoint.
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const
{
    return glm::inverse(Rotation()) * worldDirection;
}

} // namespace palomir
