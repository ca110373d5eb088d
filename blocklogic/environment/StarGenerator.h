// The star field: stars scattered evenly over a sphere of radius 1000.
#pragma once

#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace palomir {

class Material;
class Mesh;

/// Places `numStars` stars uniformly on a sphere of radius 1000 around its object when it
/// starts. All of them are one mesh on its own object, so the field costs one draw; they turn
/// with whatever carries the generator.
class StarGenerator : public Component {
public:
    static constexpr float RADIUS = 1000.0f;

    int numStars = 0;
    /// The half-size of one star's square, in blocks at the sphere.
    float starSize = 2.2f;
    std::shared_ptr<Material> material;

    /// `count` positions around the origin, drawn from the global random source.
    static std::vector<glm::vec3> ScatterOnSphere(int count);
    /// One mesh of all the stars, each a square of `halfSize` facing the sphere's centre (its
    /// material draws both sides).
    static std::shared_ptr<Mesh> BuildMesh(const std::vector<glm::vec3>& stars, float halfSize);

protected:
    void OnStart() override;
};

} // namespace palomir
