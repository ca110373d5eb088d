/*
 * Stateless helpers that turn positions into cells, measure distances and angles, turn points
 * about a pivot, pack colours, and carry positions and cells as text. The rounding overloads share
 * one half-to-even helper and the bit tests all end in one population count, so a change to either
 * reaches several callers. Most functions accept whatever they are given and signal special cases
 * by value; of the two text readers, one throws on bad input and the other answers an empty
 * optional.
 */
#include "foundation/math/CommonMath.h"

#include "foundation/codecs/Base64.h"
#include "foundation/codecs/CodecError.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace palomir {

namespace {

constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr float TINY_LENGTH = 1e-15f;
constexpr int HASH_SEED = 21;
constexpr int HASH_FACTOR = 31;
constexpr float BYTE_SCALE = 255.0f;
constexpr uint32_t BYTE_MASK = 0xFF;
constexpr uint32_t OPAQUE = 255;
constexpr size_t POSITION_BYTES = 12;
constexpr int DECIMAL = 10;

int RoundHalfEven(double v)
{
    // nearbyint follows the current floating-point rounding mode, which by default sends 2.5 to 2
    // and 3.5 to 4.
    return static_cast<int>(std::nearbyint(v));
}

uint32_t Channel(float value)
{
    // The cast drops the fraction and the mask keeps the low byte, so values out of range wrap
    // instead of clamping: 256 becomes 0 and -1 becomes 255.
    return static_cast<uint32_t>(static_cast<int>(value)) & BYTE_MASK;
}

glm::vec3 Rotated(glm::vec3 v, glm::quat q)
{
    return q * v;
}

} // namespace

glm::ivec3 CommonMath::FloorToInt(glm::vec3 v)
{
    // Flooring comes before the cast because a cast alone rounds towards zero and would put -0.5
    // in cell 0 instead of -1.
    return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
            static_cast<int>(std::floor(v.z))};
}

glm::ivec3 CommonMath::CeilToInt(glm::vec3 v)
{
    return {static_cast<int>(std::ceil(v.x)), static_cast<int>(std::ceil(v.y)),
            static_cast<int>(std::ceil(v.z))};
}

glm::ivec3 CommonMath::RoundToInt(glm::vec3 v)
{
    return {RoundHalfEven(v.x), RoundHalfEven(v.y), RoundHalfEven(v.z)};
}

int CommonMath::RoundToEven(float v)
{
    return RoundHalfEven(v);
}

float CommonMath::DistanceFromPointToRay(glm::vec3 point, glm::vec3 origin, glm::vec3 direction)
{
    const glm::vec3 offset = point - origin;
    if (glm::dot(offset, direction) < 0.0f) {
        return -1.0f;
    }
    // The cross product grows with the length of the direction, and the division cancels that, so
    // the direction need not have length 1 but must not be zero.
    return glm::length(glm::cross(offset, direction)) / glm::length(direction);
}

float CommonMath::DistanceToPlane(glm::vec3 point, glm::vec3 planePoint, glm::vec3 normal)
{
    return glm::dot(point - planePoint, normal);
}

float CommonMath::AngleBetweenRotatedVectorAndXZPlane(glm::vec3 v)
{
    const glm::vec3 shadow{v.x, 0.0f, v.z};
    const float lengths = std::sqrt(SquareLength(v) * SquareLength(shadow));
    if (lengths < TINY_LENGTH) {
        return 0.0f;
    }
    // The dot product with the shadow is x² + z², never negative, which keeps the angle within 90
    // degrees. Rounding can push the quotient just above 1, where acos would give NaN, hence the
    // clamp.
    const float cosine = std::clamp(glm::dot(v, shadow) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * DEGREES_PER_RADIAN;
}

float CommonMath::SqrDistance(glm::vec3 a, glm::vec3 b)
{
    return SquareLength(a - b);
}

float CommonMath::SqrDistance(glm::ivec3 v)
{
    // Unsigned products wrap by definition where signed ones would be undefined: a component of
    // 65536 contributes 0.
    const auto square = [](int c) { return static_cast<uint32_t>(c) * static_cast<uint32_t>(c); };
    return static_cast<float>(static_cast<int32_t>(square(v.x) + square(v.y) + square(v.z)));
}

float CommonMath::SquareLength(glm::vec3 v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

float CommonMath::FloatDistance(float a, float b)
{
    return std::fabs(a - b);
}

glm::vec3 CommonMath::GetPointOnLine(glm::vec3 p1, glm::vec3 p2, float weight)
{
    return p2 * weight + p1 * (1.0f - weight);
}

glm::vec3 CommonMath::RotateAround(glm::vec3 vector, glm::vec3 pivot, glm::quat rotation)
{
    return pivot + Rotated(vector - pivot, rotation);
}

glm::vec3 CommonMath::RotateAround(glm::ivec3 vector, glm::vec3 pivot, glm::quat rotation)
{
    return RotateAround(glm::vec3(vector), pivot, rotation);
}

glm::vec3 CommonMath::RotateAroundExplicit(glm::vec3 vector, glm::vec3 pivot, glm::quat rotation)
{
    const glm::vec3 v = vector - pivot;
    const glm::vec3 q{rotation.x, rotation.y, rotation.z};
    // This equals the quaternion product only for a rotation of length 1.
    const glm::vec3 turned =
        v + 2.0f * rotation.w * glm::cross(q, v) + 2.0f * glm::cross(q, glm::cross(q, v));
    return pivot + turned;
}

int CommonMath::GetFirstDigit(int n)
{
    // For example 4841 goes through 484 and 48 to 4; a negative number never enters the loop.
    while (n >= DECIMAL) {
        n /= DECIMAL;
    }
    return n;
}

uint32_t CommonMath::To32(glm::vec4 colour)
{
    uint32_t r;
    uint32_t g;
    uint32_t b;
    uint32_t a;
    // An alpha of exactly 1 still means channels from 0 to 1: (1, 0.5, 0, 1) gives 255, 127, 0 and
    // 255, packed as 0xFF007FFF.
    if (colour.w > 1.0f) {
        r = Channel(colour.x);
        g = Channel(colour.y);
        b = Channel(colour.z);
        a = OPAQUE;
    } else {
        r = Channel(colour.x * BYTE_SCALE);
        g = Channel(colour.y * BYTE_SCALE);
        b = Channel(colour.z * BYTE_SCALE);
        a = Channel(colour.w * BYTE_SCALE);
    }
    return r | g << 8 | b << 16 | a << 24;
}

int CommonMath::GenerateHashCode(std::span<const int> values)
{
    uint32_t h = HASH_SEED;
    for (int value : values) {
        // The values 1 and 2 give 21 * 31 + 1 = 652, then 652 * 31 + 2 = 20214. The order of the
        // values matters.
        h = h * HASH_FACTOR + static_cast<uint32_t>(value);
    }
    return static_cast<int>(h);
}

float CommonMath::CustomRound(float num, int digits)
{
    const float a = std::pow(10.0f, static_cast<float>(-digits));
    // With two digits the limit is 0.01: 0.004 gives 0, 0.995 gives 1 and 0.456 gives 0.46.
    // Anything larger than 1 also ends as 1.
    if (std::fabs(num) < a) {
        return 0.0f;
    }
    if (num > 1.0f - a) {
        return 1.0f;
    }
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    return static_cast<float>(std::nearbyint(static_cast<double>(num * scale))) / scale;
}

glm::vec2 CommonMath::CustomRound(glm::vec2 v, int digits)
{
    return {CustomRound(v.x, digits), CustomRound(v.y, digits)};
}

std::string CommonMath::ToStringBase64(glm::vec3 position)
{
    static_assert(std::endian::native == std::endian::little, "position text is little-endian");
    uint8_t bytes[POSITION_BYTES];
    std::memcpy(bytes, &position.x, sizeof(float));
    std::memcpy(bytes + 4, &position.y, sizeof(float));
    std::memcpy(bytes + 8, &position.z, sizeof(float));
    return Base64::Encode(bytes);
}

glm::vec3 CommonMath::ToVector3(std::string_view text)
{
    const std::vector<uint8_t> bytes = Base64::Decode(text);
    // Only the first 12 bytes are read, so longer data is accepted and its tail ignored.
    if (bytes.size() < POSITION_BYTES) {
        throw CodecError("a position needs 12 bytes");
    }
    glm::vec3 position;
    std::memcpy(&position.x, bytes.data(), sizeof(float));
    std::memcpy(&position.y, bytes.data() + 4, sizeof(float));
    std::memcpy(&position.z, bytes.data() + 8, sizeof(float));
    return position;
}

std::optional<glm::ivec3> CommonMath::ParseCell(std::string_view text)
{
    glm::ivec3 cell{0};
    for (int axis = 0; axis < 3; ++axis) {
        const size_t comma = text.find(',');
        const bool last = axis == 2;
        // The first two parts must be followed by a comma and the third must not: "1,2" fails on
        // the second part and "1,2,3,4" on the third.
        if (last != (comma == std::string_view::npos)) {
            return std::nullopt;
        }
        std::string_view part = last ? text : text.substr(0, comma);
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        while (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }
        const auto [end, error] =
            std::from_chars(part.data(), part.data() + part.size(), cell[axis]);
        // from_chars stops at the first character it cannot use, so "4.5" parses as 4 and is
        // refused only because the end was not reached. Numbers too large for an int are refused
        // through the error code.
        if (error != std::errc() || end != part.data() + part.size() || part.empty()) {
            return std::nullopt;
        }
        text = last ? std::string_view() : text.substr(comma + 1);
    }
    return cell;
}

int CommonMath::DiffBits(int a, int b)
{
    return BitsCount(a ^ b);
}

int CommonMath::MissingBits(int a, int b)
{
    return BitsCount(a & ~b);
}

int CommonMath::BitsCount(int value)
{
    return std::popcount(static_cast<uint32_t>(value));
}

} // namespace palomir
