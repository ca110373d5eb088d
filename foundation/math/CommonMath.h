// Positions to cells, distances, rotations about a pivot, bits, colours and position text.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace palomir {

/// Pure functions in single precision, in the written order, so that results repeat exactly.
class CommonMath {
public:
    /// From a cell's corner to its centre, and to the centre of its bottom face.
    static constexpr glm::vec3 half{0.5f, 0.5f, 0.5f};
    static constexpr glm::vec3 halfIgnoreY{0.5f, 0.0f, 0.5f};

    /// Per component floor, ceiling, and rounding with halves to the even neighbour: a hit
    /// point on a cell boundary names the cell by this rule.
    static glm::ivec3 FloorToInt(glm::vec3 v);
    static glm::ivec3 CeilToInt(glm::vec3 v);
    static glm::ivec3 RoundToInt(glm::vec3 v);
    /// Rounds to the nearest integer, halves to the even neighbour: 27.5 gives 28, 16.5 gives 16.
    static int RoundToEven(float v);

    /// Distance from `point` to the line of the ray, or -1 when the point lies behind origin.
    static float DistanceFromPointToRay(glm::vec3 point, glm::vec3 origin, glm::vec3 direction);
    /// Signed distance for a normal of length 1.
    static float DistanceToPlane(glm::vec3 point, glm::vec3 planePoint, glm::vec3 normal);
    /// Degrees between `v` and its shadow on the xz plane, 0 to 90; 0 without a shadow.
    static float AngleBetweenRotatedVectorAndXZPlane(glm::vec3 v);
    static float SqrDistance(glm::vec3 a, glm::vec3 b);
    /// x² + y² + z² in 32-bit integer arithmetic (wrapping), as a float.
    static float SqrDistance(glm::ivec3 v);
    static float SquareLength(glm::vec3 v);
    static float FloatDistance(float a, float b);
    /// p2 * weight + p1 * (1 - weight), per component.
    static glm::vec3 GetPointOnLine(glm::vec3 p1, glm::vec3 p2, float weight);
    /// `pivot` + `rotation` applied to (`vector` - `pivot`).
    static glm::vec3 RotateAround(glm::vec3 vector, glm::vec3 pivot, glm::quat rotation);
    static glm::vec3 RotateAround(glm::ivec3 vector, glm::vec3 pivot, glm::quat rotation);
    /// The worker-job form, written out as v + 2w(q x v) + 2 q x (q x v).
    static glm::vec3 RotateAroundExplicit(glm::vec3 vector, glm::vec3 pivot, glm::quat rotation);

    /// The leading decimal digit of a number of 10 or more; smaller numbers come back as they
    /// are.
    static int GetFirstDigit(int n);
    /// A colour of floats as 32 bits, red in the low byte. An alpha above 1 means the channels
    /// are 0-255 already, and the alpha becomes 255.
    static uint32_t To32(glm::vec4 colour);
    /// 21, then h * 31 + value for each value, wrapping.
    static int GenerateHashCode(std::span<const int> values);
    /// Decimal rounding of a share between 0 and 1: 0 below 10^-digits, 1 above 1 - 10^-digits.
    static float CustomRound(float num, int digits);
    static glm::vec2 CustomRound(glm::vec2 v, int digits);

    /// A position as standard Base64 of its three little-endian floats: always 16 characters.
    static std::string ToStringBase64(glm::vec3 position);
    /// Reads that text back. Throws `CodecError` for text that is not Base64 or too short.
    static glm::vec3 ToVector3(std::string_view text);

    /// Three whole numbers separated by ",", as remote settings give a cell ("4841,15,4608");
    /// nothing unless there are exactly three and each is a whole number.
    static std::optional<glm::ivec3> ParseCell(std::string_view text);

    /// Bits in which a and b differ; bits set in a and clear in b; set bits.
    static int DiffBits(int a, int b);
    static int MissingBits(int a, int b);
    template<class Flags>
    static int MissingBits(Flags a, Flags b)
    {
        return MissingBits(static_cast<int>(a), static_cast<int>(b));
    }
    static int BitsCount(int value);
};

} // namespace palomir
