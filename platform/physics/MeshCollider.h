// A triangle mesh collider.
#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace palomir {

/// Triangles in the object's frame. Front faces wind clockwise seen from outside, so a ray never
/// hits one from behind and a ray that starts inside closed geometry passes out of it. A mesh
/// is made to be replaced often: `SetMesh` reuses the collider and its place in the world, and
/// bodies resting on it stay on the new triangles. A non-convex mesh never joins a rigid body:
/// it stands alone and follows its transform. A convex one is the hull of its vertices and
/// moves with the body above it. `ClosestPoint` of a mesh is that of its bounds.
class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}

    /// Replaces the triangles: three indices a triangle. Pass the vectors by move to avoid a
    /// copy. Indices past the vertices are an error: the mesh is then emptied and logged.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    /// Removes every triangle; the collider then blocks nothing.
    void Clear();
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    bool IsConvex() const { return convex; }
    void SetConvex(bool on);

private:
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    bool convex = false;
};

} // namespace palomir
