/*
 * Turns block geometry or flat tiles into a square icon. For a model, RenderModelIcon feeds mesh
 * faces to a Rasteriser, which projects their triangles without perspective and gathers shaded
 * fragments per pixel; Resolve then blends those into final colours. For a picture,
 * RenderPictureIcon crops the stacked tiles to their visible part and enlarges it. Both paths end
 * with Outline, which reads the finished alpha and so has to come last.
 */
#include "tools/blockbake/IconRenderer.h"

#include "voxel/palette/BlockShapes.h"
#include "voxel/palette/BlockType.h"
#include "voxel/palette/FacingMap.h"
#include "voxel/palette/VoxelMeshData.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace palomir::bake {

namespace {

// Seen from above the block's -x, -z corner: the top, the left (-x) and the front (-z) show.
const glm::vec3 VIEW = glm::normalize(glm::vec3(1.0f, -1.0f, 1.0f));
const glm::vec3 RIGHT = glm::normalize(glm::vec3(1.0f, 0.0f, -1.0f));
// The operand order matters: VIEW x RIGHT gives (1, 2, 1) / sqrt(6), which points upward, while
// the reverse would turn the icons upside down.
const glm::vec3 UP = glm::cross(VIEW, RIGHT);
// A unit cube reaches 0.707 sideways and 0.816 upward from its centre, so 34 gives about 24 and 28
// pixels. Of the 32 on either side of the middle, some 4 stay free above and below.
constexpr float SCALE = 34.0f;
const Rgba OUTLINE{40, 28, 20, 150};

// One triangle's contribution to one pixel. Depth is measured along VIEW, so a smaller value is
// nearer; the colour is already shaded.
struct Fragment {
    float depth;
    Rgba colour;
};

// The vertical tests come first, then -x before -z, so a normal leaning equally to -x and -z takes
// the -x light.
float FaceLight(glm::vec3 normal)
{
    // Sun from above and the left, as the world's faces are shaded.
    if (normal.y > 0.5f)
        return 1.0f;
    if (normal.y < -0.5f)
        return 0.5f;
    if (normal.x < -0.5f)
        return 0.84f;
    if (normal.z < -0.5f)
        return 0.68f;
    return 0.76f;
}

// Takes block coordinates from 0 to 1. Icon rows grow downward, hence the minus before UP. The
// corner nearest the viewer, (0, 1, 0), lands in the middle at (32, 32).
glm::vec2 Project(glm::vec3 p)
{
    const glm::vec3 c = p - glm::vec3(0.5f);
    return {ICON / 2.0f + glm::dot(c, RIGHT) * SCALE, ICON / 2.0f - glm::dot(c, UP) * SCALE};
}

Rgba Sample(const Tile& tile, glm::vec2 uv)
{
    const float u = BlockShapes::ToTileCoordinate(uv.x);
    const float v = BlockShapes::ToTileCoordinate(uv.y);
    const int x = std::clamp(static_cast<int>(std::floor(u * TILE)), 0, TILE - 1);
    // v grows upward while tile rows grow downward, so the row is flipped. At v = 1 the flip
    // yields -1, which the clamp brings back to row 0.
    const int y = std::clamp(TILE - 1 - static_cast<int>(std::floor(v * TILE)), 0, TILE - 1);
    return tile.At(x, y);
}

class Rasteriser {
public:
    // One list per pixel, row by row. Triangle keeps nothing behind an opaque fragment, so a list
    // holds at most one of these.
    std::vector<std::vector<Fragment>> fragments = std::vector<std::vector<Fragment>>(ICON * ICON);

    void Face(const FaceMeshData& face, const Tile& tile)
    {
        const float light = FaceLight(face.normal);
        for (size_t t = 0; t + 2 < face.triangles.size(); t += 3) {
            const VertData* v[3] = {&face.vertData[face.triangles[t]],
                                    &face.vertData[face.triangles[t + 1]],
                                    &face.vertData[face.triangles[t + 2]]};
            Triangle(v, tile, light);
        }
    }

    Icon Resolve() const
    {
        Icon icon;
        for (int i = 0; i < ICON * ICON; ++i) {
            auto list = fragments[i];
            std::sort(list.begin(), list.end(),
                      [](const Fragment& a, const Fragment& b) { return a.depth > b.depth; });
            // Far to near, each fragment over what is behind it.
            float r = 0;
            float g = 0;
            float b = 0;
            float a = 0;
            for (const Fragment& f : list) {
                const float fa = f.colour.a / 255.0f;
                r = f.colour.r * fa + r * (1 - fa);
                g = f.colour.g * fa + g * (1 - fa);
                b = f.colour.b * fa + b * (1 - fa);
                a = fa + a * (1 - fa);
            }
            // The sums are weighted by alpha, so dividing by the coverage restores the plain
            // colour: a lone fragment of red 200 at alpha 51 sums to 40 with a = 0.2, and 40 / 0.2
            // is 200 again. An empty list has a = 0 and must skip the division.
            if (a > 0) {
                auto channel = [a](float v) {
                    return static_cast<uint8_t>(std::clamp(std::lround(v / a), 0L, 255L));
                };
                icon.px[i] = {channel(r), channel(g), channel(b),
                              static_cast<uint8_t>(std::lround(a * 255))};
            }
        }
        return icon;
    }

private:
    void Triangle(const VertData* const v[3], const Tile& tile, float light)
    {
        glm::vec2 s[3];
        float depth[3];
        for (int k = 0; k < 3; ++k) {
            s[k] = Project(v[k]->position);
            depth[k] = glm::dot(v[k]->position, VIEW);
        }
        // Twice the signed area. Dividing the weights by it cancels the sign, so both windings are
        // filled and facing is left to the caller. A face seen edge-on has almost no area and
        // would divide by nearly zero.
        const float area =
            (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        if (std::fabs(area) < 1e-6f)
            return;
        const int x0 =
            std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        const int x1 =
            std::min(ICON - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        const int y0 =
            std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        const int y1 =
            std::min(ICON - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p(x + 0.5f, y + 0.5f);
                const float w0 =
                    ((s[1].x - p.x) * (s[2].y - p.y) - (s[2].x - p.x) * (s[1].y - p.y)) / area;
                const float w1 =
                    ((s[2].x - p.x) * (s[0].y - p.y) - (s[0].x - p.x) * (s[2].y - p.y)) / area;
                const float w2 = 1.0f - w0 - w1;
                // The small tolerance keeps pixel centres that lie on an edge shared by two
                // triangles from falling through both by rounding.
                if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f)
                    continue;
                const glm::vec2 uv = v[0]->uv * w0 + v[1]->uv * w1 + v[2]->uv * w2;
                Rgba c = Sample(tile, uv);
                // Nearly clear texels are dropped before the depth test, so holes in a tile do not
                // hide what is behind them.
                if (c.a < 16)
                    continue;
                c = c.Shade(light);
                const float d = depth[0] * w0 + depth[1] * w1 + depth[2] * w2;
                auto& list = fragments[y * ICON + x];
                // At equal depth the opaque fragment drawn first wins.
                const bool hidden = std::any_of(list.begin(), list.end(), [&](const Fragment& f) {
                    return f.colour.a == 255 && f.depth <= d;
                });
                if (hidden)
                    continue;
                if (c.a == 255) // what lies behind an opaque fragment never shows
                    std::erase_if(list, [&](const Fragment& f) { return f.depth > d; });
                list.push_back({d, c});
            }
        }
    }
};

void Outline(Icon& icon)
{
    // Neighbours are read from a copy: OUTLINE's own alpha of 150 passes the test for more than
    // 100, so reading the icon being written would let the outline spread.
    const Icon source = icon;
    for (int y = 0; y < ICON; ++y) {
        for (int x = 0; x < ICON; ++x) {
            if (source.px[y * ICON + x].a != 0)
                continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy) {
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    edge = nx >= 0 && ny >= 0 && nx < ICON && ny < ICON &&
                           source.px[ny * ICON + nx].a > 100;
                }
            }
            if (edge)
                icon.At(x, y) = OUTLINE;
        }
    }
}

} // namespace

Icon RenderModelIcon(const BlockType& type, const TileLookup& tiles)
{
    Rasteriser raster;
    // Faces turned away from the viewer would show through glass as a tangle of frames.
    const bool seeThrough = type.isTransparent;
    if (type.meshData) {
        for (int f = 0; f < 6; ++f) {
            const FaceMeshData& face = type.meshData->faces[f];
            // VIEW points away from the viewer, so a positive product means a back face. Opaque
            // blocks need no such test, since nearer fragments hide their back faces.
            if (seeThrough && glm::dot(face.normal, VIEW) > 0.0f)
                continue;
            raster.Face(face, tiles(type.faceTextures[f], type.isTransparent));
        }
    }
    if (type.facingMap) {
        // A short run of fence: connectors toward -z and +z.
        for (int c = 0; c < 2; ++c)
            raster.Face(type.facingMap->faces[c], tiles(type.faceTextures[0], type.isTransparent));
    }
    Icon icon = raster.Resolve();
    Outline(icon);
    return icon;
}

Icon RenderPictureIcon(const std::vector<const Tile*>& stack)
{
    const int rows = static_cast<int>(stack.size()) * TILE;
    auto at = [&](int x, int y) { return stack[static_cast<size_t>(y / TILE)]->At(x, y % TILE); };
    // The bounds start inside out, so right stays at -1 when the stack is empty or holds no
    // visible pixel.
    int left = TILE;
    int right = -1;
    int top = rows;
    int bottom = -1;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < TILE; ++x) {
            if (at(x, y).a == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    Icon icon;
    if (right < 0)
        return icon;
    // Whole-number scaling keeps the pixels square; only a picture too tall for twice its
    // size (a door) is scaled by a fraction. A margin leaves room for the outline.
    constexpr float ROOM = ICON - 6;
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    // ROOM is 58. A full 16 x 16 picture gets 3.625, floored to 3, and fills 48 x 48. A 16 x 32
    // door gets 1.8125, left as it is, and fills 29 x 58.
    float scale = std::min(ROOM / width, ROOM / height);
    if (scale >= 2.0f)
        scale = std::floor(scale);
    const int outWidth = static_cast<int>(width * scale);
    const int outHeight = static_cast<int>(height * scale);
    const int x0 = (ICON - outWidth) / 2;
    const int y0 = (ICON - outHeight) / 2;
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            const int sx = std::min(width - 1, static_cast<int>(x / scale));
            const int sy = std::min(height - 1, static_cast<int>(y / scale));
            icon.At(x0 + x, y0 + y) = at(left + sx, top + sy);
        }
    }
    Outline(icon);
    return icon;
}

} // namespace palomir::bake
