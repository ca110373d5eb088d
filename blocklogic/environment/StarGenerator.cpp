/*
 * Builds a star field as a single mesh when the component starts: random points on a sphere, each
 * turned into a small square facing the centre, on a child object with the generator's material.
 * The count, size and material must be set before OnStart, since nothing here rebuilds the field
 * later.
 */
#include "blocklogic/environment/StarGenerator.h"

#include "platform/Random.h"
#include "platform/Render.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace palomir {

std::vector<glm::vec3> StarGenerator::ScatterOnSphere(int count)
{
    std::vector<glm::vec3> stars;
    // A negative count would become a huge size_t, so it is raised to zero; the loop then yields
    // no stars.
    stars.reserve(static_cast<size_t>(std::max(count, 0)));
    Random& random = Random::Global();
    for (int i = 0; i < count; ++i) {
        const float theta = random.Range(0.0f, glm::two_pi<float>());
        const float v = random.Range(0.0f, 1.0f);
        // Taking the cosine evenly from -1 to 1, not the angle, avoids crowding at the poles. For
        // v = 0.25 the cosine is -0.5 and phi is 120 degrees from +z.
        const float phi = std::acos(2.0f * v - 1.0f);
        stars.push_back(RADIUS * glm::vec3(std::cos(theta) * std::sin(phi),
                                           std::sin(theta) * std::sin(phi), std::cos(phi)));
    }
    return stars;
}

std::shared_ptr<Mesh> StarGenerator::BuildMesh(const std::vector<glm::vec3>& stars, float halfSize)
{
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(stars.size() * 4);
    indices.reserve(stars.size() * 6);
    for (const glm::vec3& star : stars) {
        // The position must not be zero, because it is normalised to get the facing.
        const glm::vec3 inward = -glm::normalize(star);
        // Close to the y axis a cross product with y would almost vanish, so x takes over there.
        const glm::vec3 helper =
            std::abs(inward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 right = glm::normalize(glm::cross(helper, inward)) * halfSize;
        const glm::vec3 up = glm::normalize(glm::cross(inward, right)) * halfSize;
        const auto base = static_cast<uint32_t>(vertices.size());
        const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const glm::vec3 corners[4] = {star - right - up, star - right + up, star + right + up,
                                      star + right - up};
        for (int i = 0; i < 4; ++i) {
            StandardVertex v;
            v.position = corners[i];
            v.normal = inward;
            v.uv = uvs[i];
            vertices.push_back(v);
        }
        // Seen from the centre these triangles run clockwise, so the material has to draw both
        // sides.
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
            indices.push_back(base + index);
        }
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(vertices);
    mesh->SetIndices(indices);
    return mesh;
}

void StarGenerator::OnStart()
{
    if (numStars <= 0) {
        return;
    }
    std::shared_ptr<Mesh> mesh = BuildMesh(ScatterOnSphere(numStars), starSize);
    SceneObject::Create("Stars", Ref<SceneObject>(&Owner()), [&](SceneObject& o) {
        o.SetLayer(Owner().Layer());
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.materials = {material};
    });
}

} // namespace palomir
