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

// std::floor is a library call on the baseline x86-64 target and dominated the noise. This is
// the same function for every finite input the noise sees: truncation, corrected for negative
// fractions.
float Floor(float x)
{
    const auto t = static_cast<float>(static_cast<int64_t>(x));
    return t > x ? t - 1.0f : t;
}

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
    return x - Floor(x * (1.0f / 289.0f)) * 289.0f;
}

float PermuteExact(float x)
{
    return Mod289((x * 34.0f + 1.0f) * x);
}

// The permutation polynomial is only ever applied to whole numbers below this bound (a value
// of at most 288 plus two cell indices of at most 289), so a table of its exact float results
// replaces the arithmetic without changing a bit.
constexpr int PERMUTE_TABLE_SIZE = 1024;

const std::array<float, PERMUTE_TABLE_SIZE>& PermuteTable()
{
    static const std::array<float, PERMUTE_TABLE_SIZE> table = [] {
        std::array<float, PERMUTE_TABLE_SIZE> t{};
        for (int k = 0; k < PERMUTE_TABLE_SIZE; ++k) {
            t[static_cast<size_t>(k)] = PermuteExact(static_cast<float>(k));
        }
        return t;
    }();
    return table;
}

float Permute(float x)
{
    const auto k = static_cast<int>(x);
    if (k >= 0 && k < PERMUTE_TABLE_SIZE && static_cast<float>(k) == x) {
        return PermuteTable()[static_cast<size_t>(k)];
    }
    return PermuteExact(x);
}

float TaylorInvSqrt(float r)
{
    return 1.79284291400159f - 0.85373472095314f * r;
}

float Fract(float x)
{
    return x - Floor(x);
}

} // namespace

float Noise::Perlin(float x, float y)
{
    const float fx = Floor(x);
    const float fy = Floor(y);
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
    const float pix = Mod289(Floor(p.x));
    const float piy = Mod289(Floor(p.y));
    const float pix1 = Mod289(Floor(p.x) + 1.0f);
    const float piy1 = Mod289(Floor(p.y) + 1.0f);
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
        gx -= Floor(gx + 0.5f);
        const float norm = TaylorInvSqrt(gx * gx + gy * gy);
        n[k] = (gx * norm) * fx[k] + (gy * norm) * fy[k];
    }
    const float u = Fade(fx0);
    const float v = Fade(fy0);
    const float nx0 = Lerp(n[0], n[1], u);
    const float nx1 = Lerp(n[2], n[3], u);
    return 2.3f * Lerp(nx0, nx1, v);
}

namespace {

constexpr float SIMPLEX_N = 1.0f / 7.0f;
constexpr float SIMPLEX_NSX = 2.0f * SIMPLEX_N;
constexpr float SIMPLEX_NSY = 0.5f * SIMPLEX_N - 1.0f;
constexpr int HASH_RANGE = 290;

// The gradient of a corner hash p: a 7 × 7 grid folded onto an octahedron, normalised.
glm::vec3 SimplexGradient(float p)
{
    const float j = p - 49.0f * Floor(p * SIMPLEX_N * SIMPLEX_N);
    const float xg = Floor(j * SIMPLEX_N);
    const float yg = Floor(j - 7.0f * xg);
    float gx = xg * SIMPLEX_NSX + SIMPLEX_NSY;
    float gy = yg * SIMPLEX_NSX + SIMPLEX_NSY;
    const float h = 1.0f - std::fabs(gx) - std::fabs(gy);
    if (h <= 0.0f) {
        gx += (Floor(gx) * 2.0f + 1.0f) * -1.0f;
        gy += (Floor(gy) * 2.0f + 1.0f) * -1.0f;
    }
    const glm::vec3 grad(gx, gy, h);
    const float norm = TaylorInvSqrt(glm::dot(grad, grad));
    return grad * norm;
}

// Corner hashes and gradients depend only on whole numbers below the table size, so both are
// computed once with the very same float operations. `exact` confirms that every hash is a
// whole number that can index the tables again; the arithmetic path stays for anything else.
struct SimplexTables {
    std::array<int, PERMUTE_TABLE_SIZE> permute{};
    std::array<glm::vec3, PERMUTE_TABLE_SIZE> gradient{};
    bool exact = true;

    SimplexTables()
    {
        for (int k = 0; k < PERMUTE_TABLE_SIZE; ++k) {
            const float value = PermuteExact(static_cast<float>(k));
            const auto whole = static_cast<int>(value);
            if (static_cast<float>(whole) != value || whole < 0 || whole >= HASH_RANGE) {
                exact = false;
            }
            permute[static_cast<size_t>(k)] = whole;
            gradient[static_cast<size_t>(k)] = SimplexGradient(static_cast<float>(k));
        }
    }
};

const SimplexTables& Tables()
{
    static const SimplexTables tables;
    return tables;
}

} // namespace

float Noise::Simplex(glm::vec3 v)
{
    constexpr float C1 = 1.0f / 6.0f;
    constexpr float C2 = 1.0f / 3.0f;
    const float skew = (v.x + v.y + v.z) * C2;
    glm::vec3 i(Floor(v.x + skew), Floor(v.y + skew), Floor(v.z + skew));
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
    const SimplexTables& tables = Tables();
    const bool lookup = tables.exact && i.x >= 0.0f && i.y >= 0.0f && i.z >= 0.0f && i.x < 289.5f &&
                        i.y < 289.5f && i.z < 289.5f;
    const auto ix = static_cast<int>(i.x);
    const auto iy = static_cast<int>(i.y);
    const auto iz = static_cast<int>(i.z);
    float sum = 0.0f;
    for (size_t k = 0; k < 4; ++k) {
        glm::vec3 gradient;
        if (lookup) {
            const glm::ivec3 o(offsets[k]);
            const int first = iz + o.z;
            const int a = tables.permute[static_cast<size_t>(first)];
            const int second = a + iy + o.y;
            const int b = tables.permute[static_cast<size_t>(second)];
            const int third = b + ix + o.x;
            gradient =
                tables.gradient[static_cast<size_t>(tables.permute[static_cast<size_t>(third)])];
        } else {
            gradient = SimplexGradient(Permute(
                Permute(Permute(i.z + offsets[k].z) + i.y + offsets[k].y) + i.x + offsets[k].x));
        }
        const glm::vec3 c = corners[k];
        float m = 0.6f - glm::dot(c, c);
        if (m < 0.0f) {
            m = 0.0f;
        }
        m *= m;
        sum += m * m * glm::dot(gradient, c);
    }
    return 42.0f * sum;
}

} // namespace palomir
