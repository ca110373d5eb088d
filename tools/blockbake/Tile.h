// A 16-pixel texture tile and the small drawing kit the patterns use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace palomir::bake {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    /// "#rrggbb" or "#rrggbbaa"; throws on anything else.
    static Rgba Parse(const std::string& text);
    /// Mixes toward `other` by t (0 keeps this colour).
    Rgba Mix(Rgba other, float t) const;
    /// Scales the colour channels (1 keeps it), keeping alpha.
    Rgba Shade(float factor) const;
    Rgba WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Rgba&) const = default;
};

constexpr int TILE = 16;

/// Row 0 is the top row while painting, as a pixel map is written; the atlas flips it.
struct Tile {
    std::array<Rgba, TILE * TILE> px{};

    Rgba& At(int x, int y) { return px[Wrap(y) * TILE + Wrap(x)]; }
    Rgba At(int x, int y) const { return px[Wrap(y) * TILE + Wrap(x)]; }
    void Fill(Rgba colour) { px.fill(colour); }
    void Rect(int x0, int y0, int x1, int y1, Rgba colour); // inclusive, wraps
    void HLine(int x0, int x1, int y, Rgba colour) { Rect(x0, y, x1, y, colour); }
    void VLine(int x, int y0, int y1, Rgba colour) { Rect(x, y0, x, y1, colour); }
    void Line(int x0, int y0, int x1, int y1, Rgba colour);
    void Disc(float cx, float cy, float radius, Rgba colour);

    static int Wrap(int v) { return ((v % TILE) + TILE) % TILE; }
};

/// A small deterministic generator, so a texture is the same on every build.
class Rng {
public:
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t Next();
    /// 0 <= result < bound.
    int Below(int bound)
    {
        return bound <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(bound));
    }
    /// 0 <= result < 1.
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    bool Chance(float p) { return Unit() < p; }

private:
    uint32_t state;
};

/// A stable number from a name, to seed each texture differently.
uint32_t HashName(const std::string& name);

} // namespace palomir::bake
