// Voxel-model files laid out by hand, for tests.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace palomir::VoxBytes {

using Bytes = std::vector<uint8_t>;

// Files laid out by hand from the published chunk format: an id, the sizes of the content and
// of the children, then both.
inline void Put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

inline Bytes Chunk(const char* id, const Bytes& content, const Bytes& children = {})
{
    Bytes b(id, id + 4);
    Put32(b, static_cast<uint32_t>(content.size()));
    Put32(b, static_cast<uint32_t>(children.size()));
    b.insert(b.end(), content.begin(), content.end());
    b.insert(b.end(), children.begin(), children.end());
    return b;
}

inline Bytes Size(uint32_t x, uint32_t y, uint32_t z)
{
    Bytes b;
    Put32(b, x);
    Put32(b, y);
    Put32(b, z);
    return Chunk("SIZE", b);
}

inline Bytes Voxels(const std::vector<std::array<uint8_t, 4>>& voxels,
                    uint32_t claimed = UINT32_MAX)
{
    Bytes b;
    Put32(b, claimed == UINT32_MAX ? static_cast<uint32_t>(voxels.size()) : claimed);
    for (const auto& v : voxels) {
        b.insert(b.end(), v.begin(), v.end());
    }
    return Chunk("XYZI", b);
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

inline Bytes File(const Bytes& children)
{
    Bytes b{'V', 'O', 'X', ' '};
    Put32(b, 150);
    const Bytes main = Chunk("MAIN", {}, children);
    b.insert(b.end(), main.begin(), main.end());
    return b;
}

} // namespace palomir::VoxBytes
