/*
 * Implements colour arithmetic, drawing on a tile and the repeatable random numbers behind the
 * patterns. Shapes write through Tile::At, so whatever runs over one edge continues at the
 * opposite one and the tile still repeats without a seam.
 */
#include "tools/blockbake/Tile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace palomir::bake {

namespace {

// Rounds to nearest and clamps, so 127.5 gives 128 and an overbright 300 gives 255 instead of
// wrapping to 44.
uint8_t Channel(float v)
{
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Rgba Rgba::Parse(const std::string& text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw std::runtime_error("colour '" + text + "' is not #rrggbb or #rrggbbaa");
    uint8_t channels[4] = {0, 0, 0, 255};
    // For "#ff8000" i takes 0, 2 and 4, giving 255, 128 and 0; alpha keeps its preset 255. Nine
    // characters allow a fourth round, which fills alpha.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            throw std::runtime_error("colour '" + text + "' has a character that is not hex");
        channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

Rgba Rgba::Mix(Rgba o, float t) const
{
    return {Channel(r + (o.r - r) * t), Channel(g + (o.g - g) * t), Channel(b + (o.b - b) * t),
            Channel(a + (o.a - a) * t)};
}

Rgba Rgba::Shade(float f) const
{
    return {Channel(r * f), Channel(g * f), Channel(b * f), a};
}

void Tile::Rect(int x0, int y0, int x1, int y1, Rgba colour)
{
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x)
            At(x, y) = colour;
    }
}

// Bresenham's line with both ends included. dy is kept negative so one error term serves every
// direction: (0,0) to (3,1) colours (0,0), (1,0), (2,1), (3,1).
void Tile::Line(int x0, int y0, int x1, int y1, Rgba colour)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        At(x0, y0) = colour;
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Tile::Disc(float cx, float cy, float radius, Rgba colour)
{
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y) {
        for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
            // Measured from pixel centres: centre (8, 8) with radius 1 colours the four pixels at
            // 7 and 8.
            const float ddx = x + 0.5f - cx;
            const float ddy = y + 0.5f - cy;
            if (ddx * ddx + ddy * ddy <= radius * radius)
                At(x, y) = colour;
        }
    }
}

uint32_t Rng::Next()
{
    // xorshift32: small, fast and the same everywhere.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// 32-bit FNV-1a. Changing it would reseed the textures and alter their random detail.
uint32_t HashName(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

} // namespace palomir::bake
