/*
 * Draws 32 by 32 pixel icons from simple shapes and registers them with `BlockIcons`, whose number
 * callers use as an item's icon. A public method picks a kind and its colours, `Draw` paints it on
 * a fresh `Painter`, and the outline is added last. Shapes use coordinates from 0 to 1, with v
 * growing upwards. Later shapes cover earlier ones, so the order of calls within a drawing
 * matters.
 */
#include "actors/items/ItemPictures.h"

#include "platform/Image.h"
#include "voxel/palette/BlockIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace palomir {

namespace {

constexpr int SIDE = 32;
constexpr glm::vec4 OUTLINE{0.22f, 0.14f, 0.10f, 1.0f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 METAL{0.25f, 0.27f, 0.32f, 1.0f};
constexpr glm::vec4 SPARK{1.0f, 0.80f, 0.20f, 1.0f};
constexpr glm::vec4 WOOD{0.62f, 0.42f, 0.24f, 1.0f};
constexpr glm::vec4 CLOTH{0.90f, 0.22f, 0.22f, 1.0f};
constexpr glm::vec4 GLASS{0.62f, 0.86f, 0.96f, 1.0f};
constexpr glm::vec4 TYRE{0.16f, 0.16f, 0.18f, 1.0f};

// Passed on as a plain int. `Draw` treats a kind without its own case as a vehicle, so a new one
// needs a case there.
enum Kind { EGG, BOMB, KILLER, FLAG, HOUSE, VEHICLE, TALL_VEHICLE };

/// Paints shapes into a picture; a light from the upper left shades each shape.
class Painter {
public:
    Painter() : image(SIDE, SIDE) {}

    /// Fills where `inside(x, y)` holds, lighter towards `light` and darker away from it.
    void Fill(const std::function<bool(float, float)>& inside, glm::vec4 colour,
              glm::vec2 light = {0.3f, 0.7f})
    {
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                // Samples the pixel's centre: column 0 is 0.016 and column 31 is 0.984.
                const float u = (x + 0.5f) / SIDE;
                const float v = (y + 0.5f) / SIDE;
                if (!inside(u, v)) {
                    continue;
                }
                const float d = std::hypot(u - light.x, v - light.y);
                // Full light of 1.15 at the light's position, 0.96 at a distance of 0.4, and never
                // below 0.7, so far edges keep their colour.
                const float shade = std::clamp(1.18f - 0.55f * d, 0.7f, 1.15f);
                // Bright colours are cut at 1 after shading. Alpha is forced to 1 because
                // `Outlined` tells painted pixels by it.
                Set(x, y, glm::min(glm::vec4(glm::vec3(colour) * shade, 1.0f), glm::vec4(1.0f)));
            }
        }
    }
    void Rect(float x0, float y0, float x1, float y1, glm::vec4 colour)
    {
        // Upper bounds are left out, so rectangles sharing an edge meet without overlapping.
        Fill([=](float u, float v) { return u >= x0 && u < x1 && v >= y0 && v < y1; }, colour);
    }
    void Circle(float cx, float cy, float r, glm::vec4 colour)
    {
        // The light moves with the circle, half a radius left and up: the bomb's ball at (0.45,
        // 0.40) with radius 0.30 is lit from (0.30, 0.55).
        Fill([=](float u, float v) { return std::hypot(u - cx, v - cy) <= r; }, colour,
             {cx - r * 0.5f, cy + r * 0.5f});
    }
    /// A dark line around everything painted, so the picture reads on any slot.
    Image Outlined()
    {
        // Lines go into a copy while the tests read the original. Drawn in place, each line pixel
        // would count as painted and the line would spread over the background.
        Image out = image;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                if (image.At(x, y)[3] != 0) {
                    continue;
                }
                bool edge = false;
                // Only the four direct neighbours count, which keeps the line one pixel thick. A
                // shape touching the picture's border gets no line on that side.
                for (const auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    edge = edge || (nx >= 0 && ny >= 0 && nx < SIDE && ny < SIDE &&
                                    image.At(nx, ny)[3] != 0);
                }
                if (edge) {
                    Write(out, x, y, OUTLINE);
                }
            }
        }
        return out;
    }

private:
    void Set(int x, int y, glm::vec4 c) { Write(image, x, y, c); }
    static void Write(Image& target, int x, int y, glm::vec4 c)
    {
        uint8_t* p = target.At(x, y);
        for (int i = 0; i < 4; ++i) {
            p[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
        }
    }
    Image image;
};

void DrawEgg(Painter& p, glm::vec4 shell, glm::vec4 spots)
{
    // Narrower at the top: the half above the middle is squeezed.
    p.Fill(
        [](float u, float v) {
            // At 0.2 above the middle the width is 0.30 - 0.05 = 0.25; at 0.2 below it stays 0.32.
            const float dy = v - 0.45f;
            const float width = dy > 0 ? 0.30f - dy * 0.25f : 0.32f;
            return std::pow((u - 0.5f) / width, 2.0f) + std::pow(dy / 0.40f, 2.0f) <= 1.0f;
        },
        shell);
    for (const auto [x, y, r] : {std::tuple{0.40f, 0.55f, 0.06f},
                                 {0.60f, 0.40f, 0.05f},
                                 {0.50f, 0.25f, 0.045f},
                                 {0.58f, 0.66f, 0.04f}}) {
        p.Circle(x, y, r, spots);
    }
    p.Circle(0.40f, 0.68f, 0.04f, WHITE);
}

void DrawBomb(Painter& p)
{
    p.Circle(0.45f, 0.40f, 0.30f, METAL);
    p.Rect(0.52f, 0.66f, 0.66f, 0.76f, METAL);
    p.Rect(0.62f, 0.76f, 0.68f, 0.86f, WOOD);
    p.Circle(0.70f, 0.90f, 0.06f, SPARK);
    p.Circle(0.35f, 0.50f, 0.06f, WHITE);
}

// The star is painted second and hides the wand's upper end.
void DrawKiller(Painter& p)
{
    // A wand across the picture with a star at its tip.
    p.Fill([](float u, float v) { return std::abs((u - v)) < 0.08f && u > 0.12f && u < 0.62f; },
           CLOTH);
    const float cx = 0.70f;
    const float cy = 0.70f;
    p.Fill(
        [=](float u, float v) {
            const float a = std::atan2(v - cy, u - cx);
            const float r = std::hypot(u - cx, v - cy);
            // The cosine peaks five times a turn: the radius swings from 0.22 at the points to
            // 0.02 between them.
            return r < 0.12f + 0.10f * std::cos(5.0f * a);
        },
        SPARK);
}

void DrawFlag(Painter& p)
{
    p.Rect(0.22f, 0.08f, 0.30f, 0.92f, WOOD);
    p.Fill(
        [](float u, float v) {
            // Both edges shift by the same wave, so the cloth keeps its height of 0.38 while it
            // ripples.
            const float wave = 0.04f * std::sin(u * 12.0f);
            return u >= 0.30f && u < 0.82f && v >= 0.50f + wave && v < 0.88f + wave;
        },
        CLOTH);
    p.Rect(0.14f, 0.06f, 0.40f, 0.12f, METAL);
}

void DrawHouse(Painter& p, glm::vec4 walls, glm::vec4 roof)
{
    p.Rect(0.18f, 0.10f, 0.82f, 0.55f, walls);
    // The roof starts where the walls end and peaks at 0.90 in the middle. Its slope reaches 0.55
    // at about 0.44 to either side, so it overhangs the walls, which end at 0.32.
    p.Fill([](float u, float v) { return v >= 0.55f && v < 0.90f - std::abs(u - 0.5f) * 0.8f; },
           roof);
    p.Rect(0.42f, 0.10f, 0.58f, 0.38f, WOOD);
    p.Rect(0.24f, 0.30f, 0.36f, 0.44f, GLASS);
    p.Rect(0.64f, 0.30f, 0.76f, 0.44f, GLASS);
}

// A tall vehicle differs only in its cabin: the roof rises from 0.60 to 0.78 and the window grows
// with it.
void DrawVehicle(Painter& p, glm::vec4 body, bool tall)
{
    const float top = tall ? 0.78f : 0.60f;
    p.Rect(0.10f, 0.28f, 0.90f, 0.50f, body);
    p.Rect(0.30f, 0.50f, 0.72f, top, body);
    p.Rect(0.36f, 0.52f, 0.66f, top - 0.04f, GLASS);
    p.Circle(0.28f, 0.26f, 0.11f, TYRE);
    p.Circle(0.72f, 0.26f, 0.11f, TYRE);
    p.Circle(0.28f, 0.26f, 0.04f, WHITE);
    p.Circle(0.72f, 0.26f, 0.04f, WHITE);
}

// Draws and registers at every call and keeps nothing itself; the caller holds on to the number.
int Cached(int kind, glm::vec4 first, glm::vec4 second)
{
    return BlockIcons::AddPicture(ItemPictures::Draw(kind, first, second));
}

} // namespace

Image ItemPictures::Draw(int kind, glm::vec4 first, glm::vec4 second)
{
    Painter p;
    switch (kind) {
    case EGG:
        DrawEgg(p, first, second);
        break;
    case BOMB:
        DrawBomb(p);
        break;
    case KILLER:
        DrawKiller(p);
        break;
    case FLAG:
        DrawFlag(p);
        break;
    case HOUSE:
        DrawHouse(p, first, second);
        break;
    default:
        DrawVehicle(p, first, kind == TALL_VEHICLE);
        break;
    }
    // The outline has to wait until all shapes are painted, or it would run around parts of the
    // picture.
    return p.Outlined();
}

int ItemPictures::Egg(glm::vec4 shell, glm::vec4 spots)
{
    return Cached(EGG, shell, spots);
}

int ItemPictures::Bomb()
{
    // The colours are left empty because `DrawBomb` brings its own; the remover and the flag do
    // the same.
    return Cached(BOMB, {}, {});
}

int ItemPictures::Killer()
{
    return Cached(KILLER, {}, {});
}

int ItemPictures::Flag()
{
    return Cached(FLAG, {}, {});
}

int ItemPictures::House(glm::vec4 walls, glm::vec4 roof)
{
    return Cached(HOUSE, walls, roof);
}

int ItemPictures::Vehicle(glm::vec4 body, bool tall)
{
    return Cached(tall ? TALL_VEHICLE : VEHICLE, body, {});
}

} // namespace palomir
