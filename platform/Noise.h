// Seeded coherent noise: the functions the world's terrain is shaped by.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace palomir {

/// Pure noise functions, safe on any thread. Generated terrain depends on their values bit for
/// bit (worlds store only their edits), so their arithmetic must never change.
class Noise {
public:
    /// Gradient noise over a fixed permutation table, spread to about 0..1 (0.5 + 0.8·n);
    /// exact at any coordinate a world seed can reach.
    static float Perlin(float x, float y);
    /// Classic 2D gradient noise, about -1..1, hashed by the mod-289 permutation polynomial.
    static float ClassicPerlin(glm::vec2 p);
    /// 3D simplex noise, about -1..1, hashed by the same polynomial.
    static float Simplex(glm::vec3 p);
};

} // namespace palomir
