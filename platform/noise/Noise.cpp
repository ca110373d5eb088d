#include "platform/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace palomir {
namespace {

// The spread of the 2D noise decides how much of a world is water, shore and plain.
constexpr float PERLIN_CENTRE = 0.5f;
constexpr float PERLIN_SPREAD = 0.8f;
constexpr uint32_t TABLE_SEED = 0x50A1F00Du;

// The permutation is part of the world format: it is built from a fixed seed at compile time,
// never from the run's generator.
constexpr std::array<uint8_t, 512> MakePermutation()
{
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
        p[i] = static_cast<uint8_t>(i);
    }
    uint32_t state = TABLE_SEED;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        const uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    std::array<uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) {
        doubled[i] = p[i & 255];
    }
    return doubled;
}

constexpr std::array<uint8_t, 512> PERM = MakePermutation();

float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t)
{
    return a + t * (b - a);
}

// Eight gradients: the axes and the diagonals.
float Gradient(int hash, float x, float y)
{
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

float Mod289(float x)
{
    return x - std::floor(x * (1.0f / 289.0f)) * 289.0f;
}

float Permute(float x)
{
    return Mod289((x * 34.0f + 1.0f) * x);
}

float TaylorInvSqrt(float r)
{
    return 1.79284291400159f - 0.85373472095314f * r;
}

float Fract(float x)
{
    return x - std::floor(x);
}

} // namespace

float Noise::Perlin(float x, float y)
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // A true floor, wrapped into the table: negative cells and far seeds stay exact.
    const int ix = static_cast<int>(static_cast<int64_t>(fx) & 255);
    const int iy = static_cast<int>(static_cast<int64_t>(fy) & 255);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const int a = PERM[ix] + iy;
    const int b = PERM[ix + 1] + iy;
    const float n = Lerp(
        Lerp(Gradient(PERM[a], dx, dy), Gradient(PERM[b], dx - 1.0f, dy), u),
        Lerp(Gradient(PERM[a + 1], dx, dy - 1.0f), Gradient(PERM[b + 1], dx - 1.0f, dy - 1.0f), u),
        v);
    return PERLIN_CENTRE + PERLIN_SPREAD * n;
}

float Noise::ClassicPerlin(glm::vec2 p)
{
    const float pix = Mod289(std::floor(p.x));
    const float piy = Mod289(std::floor(p.y));
    const float pix1 = Mod289(std::floor(p.x) + 1.0f);
    const float piy1 = Mod289(std::floor(p.y) + 1.0f);
    const float fx0 = Fract(p.x);
    const float fy0 = Fract(p.y);
    const float fx1 = fx0 - 1.0f;
    const float fy1 = fy0 - 1.0f;

    const std::array<float, 4> ix{pix, pix1, pix, pix1};
    const std::array<float, 4> iy{piy, piy, piy1, piy1};
    const std::array<float, 4> fx{fx0, fx1, fx0, fx1};
    const std::array<float, 4> fy{fy0, fy0, fy1, fy1};
    std::array<float, 4> n{};
    for (int k = 0; k < 4; ++k) {
        const float h = Permute(Permute(ix[k]) + iy[k]);
        float gx = Fract(h * (1.0f / 41.0f)) * 2.0f - 1.0f;
        const float gy = std::fabs(gx) - 0.5f;
        gx -= std::floor(gx + 0.5f);
        const float norm = TaylorInvSqrt(gx * gx + gy * gy);
        n[k] = (gx * norm) * fx[k] + (gy * norm) * fy[k];
    }
    const float u = Fade(fx0);
    const float v = Fade(fy0);
    const float nx0 = Lerp(n[0], n[1], u);
    const float nx1 = Lerp(n[2], n[3], u);
    return 2.3f * Lerp(nx0, nx1, v);
}

float Noise::Simplex(glm::vec3 v)
{
    constexpr float C1 = 1.0f / 6.0f;
    constexpr float C2 = 1.0f / 3.0f;
    const float skew = (v.x + v.y + v.z) * C2;
    glm::vec3 i(std::floor(v.x + skew), std::floor(v.y + skew), std::floor(v.z + skew));
    const float unskew = (i.x + i.y + i.z) * C1;
    const glm::vec3 x0 = v - i + glm::vec3(unskew);

    // The simplex corner order from the ranking of x0's components.
    const glm::vec3 g(x0.y <= x0.x ? 1.0f : 0.0f, x0.z <= x0.y ? 1.0f : 0.0f,
                      x0.x <= x0.z ? 1.0f : 0.0f);
    const glm::vec3 l = glm::vec3(1.0f) - g;
    const glm::vec3 lzxy(l.z, l.x, l.y);
    const glm::vec3 i1 = glm::min(g, lzxy);
    const glm::vec3 i2 = glm::max(g, lzxy);
    const std::array<glm::vec3, 4> offsets{glm::vec3(0.0f), i1, i2, glm::vec3(1.0f)};
    const std::array<glm::vec3, 4> corners{x0, x0 - i1 + glm::vec3(C1), x0 - i2 + glm::vec3(C2),
                                           x0 - glm::vec3(0.5f)};

    i = glm::vec3(Mod289(i.x), Mod289(i.y), Mod289(i.z));
    constexpr float N = 1.0f / 7.0f;
    constexpr float NSX = 2.0f * N;
    constexpr float NSY = 0.5f * N - 1.0f;
    float sum = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const float p =
            Permute(Permute(Permute(i.z + offsets[k].z) + i.y + offsets[k].y) + i.x + offsets[k].x);
        // Gradients on a 7 × 7 grid folded onto an octahedron.
        const float j = p - 49.0f * std::floor(p * N * N);
        const float xg = std::floor(j * N);
        const float yg = std::floor(j - 7.0f * xg);
        float gx = xg * NSX + NSY;
        float gy = yg * NSX + NSY;
        const float h = 1.0f - std::fabs(gx) - std::fabs(gy);
        if (h <= 0.0f) {
            gx += (std::floor(gx) * 2.0f + 1.0f) * -1.0f;
            gy += (std::floor(gy) * 2.0f + 1.0f) * -1.0f;
        }
        const glm::vec3 grad(gx, gy, h);
        const float norm = TaylorInvSqrt(glm::dot(grad, grad));
        const glm::vec3 c = corners[k];
        float m = 0.6f - glm::dot(c, c);
        if (m < 0.0f) {
            m = 0.0f;
        }
        m *= m;
        sum += m * m * glm::dot(grad * norm, c);
    }
    return 42.0f * sum;
}

} // namespace palomir
