/*
 * Paints block textures from a pattern name, a list of tones and JSON parameters. PaintPattern
 * checks the tones, PaintNamed finds the painter in the table, and the painter fills the tile;
 * Fringe goes back through PaintNamed for the material beneath it. Painters lay down a base first
 * and details over it, so the order of strokes decides what shows. Random choices come from the
 * caller's Rng, so adding, removing or moving a draw changes what is painted after it. Many
 * strokes run past the tile's edges, and the painters rely on Tile to accept such coordinates.
 */
#include "tools/blockbake/Patterns.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace palomir::bake {

namespace {

using Json = nlohmann::json;
using Field = std::array<float, TILE * TILE>;

// Alpha 0 makes a real hole: the icon renderer drops such texels and its crop passes over them.
const Rgba CLEAR{0, 0, 0, 0};

// Throws when the key is absent, is not an array or has fewer than four entries, because painters
// index tones 0 to 3 without checking. Longer lists are kept whole, and Books draws on all of its
// covers.
Tones ReadTones(const Json& params, const char* key)
{
    if (!params.contains(key) || !params[key].is_array())
        throw std::runtime_error(std::string("needs the tone list '") + key + "'");
    Tones tones;
    for (const auto& c : params[key])
        tones.push_back(Rgba::Parse(c.get<std::string>()));
    if (tones.size() < 4)
        throw std::runtime_error(std::string("'") + key + "' needs four tones");
    return tones;
}

// The fallback serves a missing key alone; a value that is present but not a number makes the JSON
// library throw. A fractional number is cut to a whole one, so 3.7 becomes 3.
int IntParam(const Json& params, const char* key, int fallback)
{
    return params.contains(key) ? params[key].get<int>() : fallback;
}

float FloatParam(const Json& params, const char* key, float fallback)
{
    return params.contains(key) ? params[key].get<float>() : fallback;
}

/// Smooth noise that tiles: random values on a cells x cells lattice, eased between.
Field SmoothNoise(Rng& rng, int cells)
{
    // Takes cells * cells draws from rng, row by row. cells must be positive, as it is also a
    // divisor below.
    std::vector<float> lattice(static_cast<size_t>(cells * cells));
    for (float& v : lattice)
        v = rng.Unit();
    // Indices wrap both ways, so the last column eases into the first and the tile repeats without
    // a seam. With 4 cells, x = 15 lies between lattice columns 3 and 4, and 4 wraps to 0.
    auto at = [&](int x, int y) {
        const int index = ((y % cells + cells) % cells) * cells + ((x % cells + cells) % cells);
        return lattice[static_cast<size_t>(index)];
    };
    Field field{};
    const float step = static_cast<float>(TILE) / cells;
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const float fx = x / step;
            const float fy = y / step;
            const int ix = static_cast<int>(fx);
            const int iy = static_cast<int>(fy);
            float tx = fx - ix;
            float ty = fy - iy;
            // The ease flattens the slope at lattice points, which hides the grid. With a step of
            // 4, x = 5 gives tx = 0.25, eased to 0.156.
            tx = tx * tx * (3 - 2 * tx);
            ty = ty * ty * (3 - 2 * ty);
            const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
            const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
            field[y * TILE + x] = top + (bottom - top) * ty;
        }
    }
    return field;
}

/// Two octaves, for patches with some detail at their edges.
Field PatchNoise(Rng& rng)
{
    // Coarse must be drawn before fine to keep results stable for a given rng. The weights add up
    // to 1, so the blend stays within the range of the two fields and the limits passed to
    // Quantise keep their meaning.
    Field coarse = SmoothNoise(rng, 4);
    const Field fine = SmoothNoise(rng, 8);
    for (size_t i = 0; i < coarse.size(); ++i)
        coarse[i] = coarse[i] * 0.7f + fine[i] * 0.3f;
    return coarse;
}

// Distance on a tile that repeats: x = 1 and x = 15 are 2 apart on a 16 pixel tile, not 14. Both
// points have to lie on the tile, or TILE - dx could turn negative.
float WrappedDistance(float ax, float ay, float bx, float by)
{
    float dx = std::fabs(ax - bx);
    float dy = std::fabs(ay - by);
    dx = std::min(dx, TILE - dx);
    dy = std::min(dy, TILE - dy);
    return std::sqrt(dx * dx + dy * dy);
}

// A scattered centre in pixel coordinates, with the number that picks the shade of its stone or
// plate.
struct Cell {
    float x;
    float y;
    int tone;
};

/// Jittered points on a grid, for stones and pebbles that tile.
std::vector<Cell> ScatterCells(Rng& rng, int perSide, int toneCount)
{
    std::vector<Cell> cells;
    const float step = static_cast<float>(TILE) / perSide;
    for (int gy = 0; gy < perSide; ++gy) {
        for (int gx = 0; gx < perSide; ++gx) {
            // Each point stays between 0.2 and 0.8 of its grid square, so neighbours cannot
            // coincide. With perSide = 3 a square is 5.33 pixels wide and the first x falls
            // between about 1.1 and 4.3. The braces fix the order of the draws: x, y, then tone.
            cells.push_back({(gx + 0.2f + 0.6f * rng.Unit()) * step,
                             (gy + 0.2f + 0.6f * rng.Unit()) * step, rng.Below(toneCount)});
        }
    }
    return cells;
}

/// Rounded stones with mortar between and light from the top left.
void Stones(Tile& tile, const Tones& t, Rng& rng, int perSide, float mortar)
{
    // perSide must be at least 1, because front() below needs a cell. With a single cell, second
    // stays huge and no mortar appears.
    const auto cells = ScatterCells(rng, perSide, 3);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            float best = 1e9f;
            float second = 1e9f;
            const Cell* owner = &cells.front();
            for (const Cell& c : cells) {
                const float d = WrappedDistance(px, py, c.x, c.y);
                if (d < best) {
                    second = best;
                    best = d;
                    owner = &c;
                } else if (d < second) {
                    second = d;
                }
            }
            // Where the two nearest centres are almost equally far, the pixel lies on the border
            // between their stones. A step from one centre toward the other changes the difference
            // by two, so a mortar of 1.0 gives a joint about one pixel wide.
            if (second - best < mortar) {
                tile.At(x, y) = t[0];
                continue;
            }
            Rgba body = owner->tone == 0   ? t[1].Mix(t[2], 0.5f)
                        : owner->tone == 1 ? t[2]
                                           : t[2].Mix(t[3], 0.4f);
            float dx = px - owner->x;
            float dy = py - owner->y;
            constexpr float HALF = TILE * 0.5f;
            // The nearest centre may lie across the tile's edge. For px = 0.5 and an owner at 15,
            // dx is -14.5 and folds to 1.5; unfolded, the light would fall on the wrong side of
            // the stone.
            if (dx > HALF)
                dx -= TILE;
            if (dx < -HALF)
                dx += TILE;
            if (dy > HALF)
                dy -= TILE;
            if (dy < -HALF)
                dy += TILE;
            // Positive toward the top left of the stone's centre, negative toward the bottom
            // right. The rim next to the mortar is darkened on the negative side, and pixels well
            // into the positive side are lightened.
            const float lit = -(dx + dy);
            if (second - best < mortar + 1.2f && lit < 0)
                body = t[1];
            else if (lit > 2.2f)
                body = body.Mix(t[3], 0.6f);
            tile.At(x, y) = body;
        }
    }
}

// The first band whose limit lies above the value wins, so limits must ascend. With Stone's bands,
// 0.5 passes 0.34 and 0.45 and takes the colour of 0.66. A value above the last limit would leave
// its pixel as it was, which is why callers end with 2.0.
void Quantise(Tile& tile, const Field& field, const std::vector<std::pair<float, Rgba>>& bands)
{
    for (int i = 0; i < TILE * TILE; ++i) {
        for (const auto& [limit, colour] : bands) {
            if (field[i] < limit) {
                tile.px[i] = colour;
                break;
            }
        }
    }
}

// Mixes with what is already on the tile, so the base has to be painted first.
void Cracks(Tile& tile, const Tones& t, Rng& rng, int count)
{
    // Short, kinked cracks: a dark line with a lit lip along its lower side.
    for (int k = 0; k < count; ++k) {
        int x = rng.Below(TILE);
        int y = rng.Below(TILE);
        const int dx = rng.Below(2) ? 1 : -1;
        const int length = 3 + rng.Below(3);
        for (int s = 0; s < length; ++s) {
            tile.At(x, y) = t[0];
            tile.At(x, y + 1) = tile.At(x, y + 1).Mix(t[3], 0.6f);
            // One step in three goes down, the others go sideways. A downward step puts the next
            // dark pixel on the lip just painted, so the lit line survives beneath the sideways
            // runs.
            if (rng.Below(3) == 0)
                y += 1;
            else
                x += dx;
        }
    }
}

/// Small angular flecks: a lit pixel with a shadow beside it, as grains in rock.
void Flecks(Tile& tile, const Tones& t, Rng& rng, int count)
{
    for (int k = 0; k < count; ++k) {
        const int x = rng.Below(TILE);
        const int y = rng.Below(TILE);
        tile.At(x, y) = t[3];
        tile.At(x + 1, y + 1) = t[1];
    }
}

// --- the patterns ---------------------------------------------------------------------------

void Stone(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    Quantise(tile, PatchNoise(rng),
             {{0.34f, t[1]},
              {0.45f, t[1].Mix(t[2], 0.5f)},
              {0.66f, t[2]},
              {2.0f, t[2].Mix(t[3], 0.5f)}});
    Flecks(tile, t, rng, 7);
    Cracks(tile, t, rng, IntParam(p, "cracks", 3));
}

// "stones" counts along one side, so 3 gives nine stones on the tile.
void Cobble(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    Stones(tile, t, rng, IntParam(p, "stones", 3), FloatParam(p, "mortar", 1.0f));
}

void Gravel(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    Stones(tile, t, rng, 5, 0.7f);
}

void Bricks(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Both sizes are divisors and must not be zero. They should divide TILE evenly, since a
    // remainder at the right or bottom is not covered by whole bricks. The width must also exceed
    // 3 for the pit drawn at the end.
    const int w = IntParam(p, "width", 8);
    const int h = IntParam(p, "height", 4);
    const Rgba mortar = p.contains("mortar") ? Rgba::Parse(p["mortar"].get<std::string>()) : t[0];
    for (int row = 0; row < TILE / h; ++row) {
        // Odd rows move by half a brick. With a width of 8 the second brick there covers columns
        // 12 to 19 and runs over the right edge.
        const int shift = (row % 2) * (w / 2);
        for (int b = 0; b < TILE / w; ++b) {
            // One brick in five is darker, one in five is lighter, and the rest take the plain
            // tone.
            const int tone = rng.Below(5);
            Rgba body = tone == 0 ? t[1].Mix(t[2], 0.4f) : tone == 4 ? t[2].Mix(t[3], 0.35f) : t[2];
            const int x0 = b * w + shift;
            const int y0 = row * h;
            // The body leaves the last column and row of the brick's cell to the mortar: an 8 x 4
            // cell holds a 7 x 3 brick.
            tile.Rect(x0, y0, x0 + w - 2, y0 + h - 2, body);
            tile.HLine(x0, x0 + w - 2, y0, body.Mix(t[3], 0.45f));        // lit top edge
            tile.HLine(x0, x0 + w - 2, y0 + h - 2, body.Mix(t[1], 0.5f)); // shaded bottom
            tile.HLine(x0, x0 + w - 1, y0 + h - 1, mortar);
            tile.VLine(x0 + w - 1, y0, y0 + h - 1, mortar);
            // A dark pit kept off the brick's ends and its lit top row. With a height of 4 that
            // leaves just the second row, and max keeps the bound at 1 for flatter bricks.
            if (rng.Chance(0.6f))
                tile.At(x0 + 1 + rng.Below(w - 3), y0 + 1 + rng.Below(std::max(1, h - 3))) = t[1];
        }
    }
}

void Blocks(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Dressed stone: large blocks with bevelled edges.
    const int w = IntParam(p, "width", 8);
    const int h = IntParam(p, "height", 8);
    for (int row = 0; row < TILE / h; ++row) {
        const int shift = (row % 2) * IntParam(p, "offset", w / 2);
        for (int b = 0; b < TILE / w; ++b) {
            const int x0 = b * w + shift;
            const int y0 = row * h;
            const Rgba body = rng.Chance(0.3f) ? t[2].Mix(t[1], 0.25f) : t[2];
            tile.Rect(x0, y0, x0 + w - 1, y0 + h - 1, body);
            // The light edges stop one pixel short of the right and bottom sides, whose dark lines
            // take the corners. The t[1] line just above the bottom softens the step from the body
            // to the edge.
            tile.HLine(x0, x0 + w - 2, y0, t[3]);
            tile.VLine(x0, y0, y0 + h - 2, t[3].Mix(body, 0.4f));
            tile.HLine(x0 + 1, x0 + w - 1, y0 + h - 1, t[0]);
            tile.VLine(x0 + w - 1, y0, y0 + h - 1, t[0]);
            tile.HLine(x0 + 1, x0 + w - 2, y0 + h - 2, t[1]);
            // Speckles start two pixels in, which for an 8 x 8 block means columns and rows 2 to
            // 5, clear of the bevel.
            for (int k = 0; k < 2; ++k)
                tile.At(x0 + 2 + rng.Below(w - 4), y0 + 2 + rng.Below(h - 4)) =
                    body.Mix(t[1], 0.6f);
            // The flag is tested before the draw, so blocks without moss use no random numbers
            // here. The tufts gather in the three rows above the block's bottom edge.
            if (p.value("mossy", false) && rng.Chance(0.7f)) {
                const Rgba moss = Rgba::Parse(p.value("moss", std::string("#5f8a3a")));
                const int mx = x0 + rng.Below(w);
                for (int k = 0; k < 5; ++k)
                    tile.At(mx + rng.Below(4) - 1, y0 + h - 2 - rng.Below(3)) =
                        moss.Shade(0.85f + 0.3f * rng.Unit());
            }
        }
    }
}

void Planks(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Divides TILE, so it must not be zero; heights that divide it evenly fill the tile with whole
    // boards.
    const int boardHeight = IntParam(p, "board", 4);
    const bool vertical = p.value("vertical", false);
    // Boards are painted lying down on a scratch tile. The closing loop copies it, swapping x and
    // y when vertical, so the drawing code needs one direction alone.
    Tile board;
    for (int row = 0; row < TILE / boardHeight; ++row) {
        const int y0 = row * boardHeight;
        // Boards lean toward the light and the dark tone by turns, which keeps neighbours apart
        // even when their random shares match.
        const Rgba body = t[2].Mix(row % 2 ? t[1] : t[3], 0.12f + 0.1f * rng.Unit());
        board.Rect(0, y0, TILE - 1, y0 + boardHeight - 1, body);
        board.HLine(0, TILE - 1, y0, body.Mix(t[3], 0.35f));
        // Grain: long thin streaks along the board.
        for (int k = 0; k < 3; ++k) {
            const int gx = rng.Below(TILE);
            // Grain keeps off the lit top row and the dark seam: with a height of 4 it falls on
            // the second or third row.
            const int gy = y0 + 1 + rng.Below(std::max(1, boardHeight - 2));
            const int length = 3 + rng.Below(6);
            board.HLine(gx, gx + length, gy, body.Mix(t[1], 0.55f));
        }
        board.HLine(0, TILE - 1, y0 + boardHeight - 1, t[0]);
        // A butt joint where two boards meet, with a nail either side.
        const int joint = (row * 5 + 3 + rng.Below(3)) % TILE;
        board.VLine(joint, y0, y0 + boardHeight - 2, t[0]);
        board.At(joint - 2, y0 + 1) = t[1];
        board.At(joint + 2, y0 + 1) = t[1];
    }
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x)
            tile.At(x, y) = vertical ? board.At(y, x) : board.At(x, y);
    }
}

void Bark(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // For furrowed bark this tone shows wherever two wandering ridges drift apart.
    tile.Fill(t[1]);
    const bool pale = p.value("pale", false); // birch: light bark with dark marks
    if (pale) {
        tile.Fill(t[3]);
        for (int y = 0; y < TILE; ++y) {
            for (int x = 0; x < TILE; ++x) {
                if (rng.Chance(0.12f))
                    tile.At(x, y) = t[2];
            }
        }
        // Dark bands that run part way round the trunk, thick in the middle and thin at the ends.
        for (int band = 0; band < 4; ++band) {
            // A band takes this row and the one below, at most band * 4 + 3, so it cannot run into
            // the next band.
            const int y = band * 4 + rng.Below(3);
            const int x = rng.Below(TILE);
            const int length = 4 + rng.Below(5);
            // The second line covers the middle of the first, so one lighter pixel remains at
            // either end. The lower line is two pixels shorter at both ends; the minimum length of
            // 4 still leaves it one pixel.
            tile.HLine(x, x + length, y, t[1]);
            tile.HLine(x + 1, x + length - 1, y, t[0]);
            tile.HLine(x + 2, x + length - 2, y + 1, t[1]);
        }
        return;
    }
    // Furrowed bark: ridges that run up the trunk, split by dark furrows that wander.
    for (int x = 0; x < TILE; x += 4) {
        // fx carries its drift from row to row. Strips are painted left to right, so where two
        // meet the later one covers the earlier.
        int fx = x + rng.Below(2);
        for (int y = 0; y < TILE; ++y) {
            tile.At(fx, y) = t[0];
            tile.At(fx + 1, y) = t[1].Mix(t[2], 0.3f);
            tile.At(fx + 2, y) = t[2];
            tile.At(fx + 3, y) = t[1];
            if (rng.Chance(0.25f))
                fx += rng.Below(2) ? 1 : -1;
            if (rng.Chance(0.15f))
                tile.At(fx + 2, y) = t[3];
        }
    }
}

void Rings(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // The cut face uses the main tones, and the rim takes those of "bark" if the key is given.
    const Tones bark = p.contains("bark") ? ReadTones(p, "bark") : t;
    const float wobble = 0.6f;
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const float dx = x - 7.5f;
            const float dy = y - 7.5f;
            const float round = std::sqrt(dx * dx + dy * dy);
            const float square = std::max(std::fabs(dx), std::fabs(dy));
            // Mixing the round and the square distance gives rings shaped like rounded squares,
            // and the random part of up to 0.6 roughens their edges. It is drawn for bark pixels
            // too, so the number of draws before a pixel's colour does not depend on d.
            const float d = 0.45f * round + 0.55f * square + wobble * rng.Unit();
            Rgba c;
            // Pixel centres lie 0.5 to 7.5 from the middle, so this picks out just the outermost
            // ring of pixels. The test for 1.2 below catches the four middle pixels, whose d stays
            // under 1.2 even with full wobble.
            if (square > 6.6f)
                c = rng.Chance(0.3f) ? bark[0] : bark[1];
            else if (d < 1.2f)
                c = t[1];
            else
                c = static_cast<int>(d / 1.7f) % 2 ? t[2] : t[3];
            tile.At(x, y) = c;
        }
    }
    tile.At(8, 8) = t[0];
}

void Leaves(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    tile.Fill(CLEAR);
    // Above 1 the foliage gets denser in both passes: 2 halves the chance of a hole to 0.08 and
    // doubles the leaves to 32. It is a divisor, so zero is not allowed.
    const float cover = FloatParam(p, "cover", 1.0f);
    // A dark, leafy underlayer with a few holes, then rounded leaves lit from above.
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            if (!rng.Chance(0.16f / cover))
                tile.At(x, y) = t[0].Mix(t[1], rng.Unit() * 0.6f);
        }
    }
    for (int k = 0; k < static_cast<int>(16 * cover); ++k) {
        const int cx = rng.Below(TILE);
        const int cy = rng.Below(TILE);
        const Rgba body = rng.Chance(0.5f) ? t[2] : t[1].Mix(t[2], 0.6f);
        // A leaf three wide and two high, with a lit upper edge and a shadow below.
        tile.At(cx - 1, cy) = body;
        tile.At(cx, cy) = body;
        tile.At(cx + 1, cy) = body.Mix(t[1], 0.4f);
        tile.At(cx, cy - 1) = t[3];
        tile.At(cx - 1, cy - 1) = body.Mix(t[3], 0.5f);
        tile.At(cx, cy + 1) = t[1];
        tile.At(cx + 1, cy + 1) = t[0];
    }
    // Open gaps that show the sky through the canopy.
    for (int k = 0; k < IntParam(p, "gaps", 5); ++k) {
        // Gaps are cut after the leaves so that they go through them, and before the fruit, which
        // therefore stays whole.
        const int gx = rng.Below(TILE);
        const int gy = rng.Below(TILE);
        tile.At(gx, gy) = CLEAR;
        if (rng.Chance(0.6f))
            tile.At(gx + 1, gy) = CLEAR;
        if (rng.Chance(0.4f))
            tile.At(gx, gy + 1) = CLEAR;
    }
    if (p.contains("fruit")) {
        const Rgba fruit = Rgba::Parse(p["fruit"].get<std::string>());
        for (int k = 0; k < IntParam(p, "fruits", 3); ++k) {
            const int fx = rng.Below(TILE);
            const int fy = rng.Below(TILE);
            // A fruit is a 2 x 2 square that darkens toward its lower right, with a pale highlight
            // above it.
            tile.At(fx, fy) = fruit;
            tile.At(fx + 1, fy) = fruit.Shade(0.8f);
            tile.At(fx, fy + 1) = fruit.Shade(0.7f);
            tile.At(fx + 1, fy + 1) = fruit.Shade(0.6f);
            tile.At(fx, fy - 1) = fruit.Mix(Rgba{255, 255, 255, 255}, 0.5f);
        }
    }
}

// Uses two bands close in tone, then 22 blades mixed from t[2], then four darker pixels.
void GrassTop(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Soft clumps, then blades seen from above: short strokes lit at the tip. Kept low in
    // contrast, so that a meadow of them does not show the tile repeating.
    Quantise(tile, PatchNoise(rng), {{0.42f, t[2].Mix(t[1], 0.35f)}, {2.0f, t[2]}});
    for (int k = 0; k < 22; ++k) {
        const int x = rng.Below(TILE);
        const int y = rng.Below(TILE);
        tile.At(x, y) = t[2].Mix(t[3], 0.7f);
        tile.At(x, y + 1) = t[2].Mix(t[3], 0.3f);
        tile.At(x + 1, y + 1) = t[2].Mix(t[1], 0.6f);
    }
    for (int k = 0; k < 4; ++k)
        tile.At(rng.Below(TILE), rng.Below(TILE)) = t[1];
}

// The crumbs at the end come after the pebbles, so they can cover some of them.
void Dirt(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    Quantise(tile, PatchNoise(rng), {{0.38f, t[1]}, {2.0f, t[2]}});
    // Pebbles and crumbs: a lit pixel with a shadow below it.
    for (int k = 0; k < 9; ++k) {
        const int x = rng.Below(TILE);
        const int y = rng.Below(TILE);
        tile.At(x, y) = t[3];
        if (rng.Chance(0.5f))
            tile.At(x + 1, y) = t[3].Mix(t[2], 0.5f);
        tile.At(x, y + 1) = t[0];
    }
    for (int k = 0; k < 6; ++k)
        tile.At(rng.Below(TILE), rng.Below(TILE)) = t[0].Mix(t[1], 0.5f);
}

// Declared ahead because Fringe calls it, while its definition needs the table that lists Fringe.
void PaintNamed(const std::string& pattern, Tile& tile, const Tones& tones, Rng& rng,
                const Json& p);

/// A side with a fringe of another material on top: grass over dirt, snow over dirt.
void Fringe(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // "under" is required, and ReadTones throws without it. The lower pattern gets the same p, so
    // a key such as "cracks" set here reaches it as well.
    const Tones under = ReadTones(p, "under");
    PaintNamed(p.value("underPattern", std::string("dirt")), tile, under, rng, p);
    const int depth = IntParam(p, "depth", 3);
    for (int x = 0; x < TILE; ++x) {
        // With a depth of 3 a column hangs 3 or 4 pixels down, and a drip brings it to 7 at most.
        int reach = depth + rng.Below(2);
        if (rng.Chance(0.22f))
            reach += 2 + rng.Below(2); // a longer drip
        for (int y = 0; y < reach; ++y)
            tile.At(x, y) = y == 0 ? t[3] : (y + x) % 5 == 0 ? t[3].Mix(t[2], 0.5f) : t[2];
        // The last pixel of the column is repainted as a dark lip, and the shadow goes on the row
        // after it, so the soil must already be there.
        tile.At(x, reach - 1) = t[1];
        tile.At(x, reach) = under[0].Mix(under[1], 0.5f); // the fringe's shadow on the soil
    }
}

void Sand(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    tile.Fill(t[2]);
    // Wind ripples: wavy lines with a lit crest above each.
    for (int band = 0; band < 4; ++band) {
        const int y0 = band * 4 + rng.Below(2);
        int y = y0;
        for (int x = 0; x < TILE; ++x) {
            // The line moves between two rows from one column to the next. Bands start four rows
            // apart, so a trough does not reach the crest of the band below.
            if (rng.Chance(0.3f))
                y = y0 + rng.Below(2);
            tile.At(x, y) = t[1];
            tile.At(x, y - 1) = t[3];
        }
    }
    for (int k = 0; k < 22; ++k)
        tile.At(rng.Below(TILE), rng.Below(TILE)) = rng.Chance(0.5f) ? t[3] : t[1].Mix(t[2], 0.5f);
    for (int k = 0; k < 3; ++k)
        tile.At(rng.Below(TILE), rng.Below(TILE)) = t[0];
}

// Patches come from t[1] and t[2], while t[3] is saved for the sparkles and the lightest patches
// get half of it.
void Snow(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    Quantise(tile, PatchNoise(rng), {{0.33f, t[1]}, {0.7f, t[2]}, {2.0f, t[2].Mix(t[3], 0.5f)}});
    // Sparkles with a soft blue shadow.
    for (int k = 0; k < 10; ++k) {
        const int x = rng.Below(TILE);
        const int y = rng.Below(TILE);
        tile.At(x, y) = t[3];
        tile.At(x + 1, y + 1) = t[1];
    }
    for (int k = 0; k < 3; ++k)
        tile.At(rng.Below(TILE), rng.Below(TILE)) = t[0];
}

void Ice(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Must lie between 0 and 255, because the cast keeps just the low eight bits: 256 would become
    // 0. The same alpha goes on all the strokes here, so streaks and cracks are as translucent as
    // the rest.
    const uint8_t alpha = static_cast<uint8_t>(IntParam(p, "alpha", 255));
    tile.Fill(t[2].WithAlpha(alpha));
    // Streaks of reflected light, then cracks.
    for (int k = 0; k < 3; ++k) {
        const int x = rng.Below(TILE);
        const int y = rng.Below(TILE);
        for (int s = 0; s < 5; ++s)
            tile.At(x + s, y - s) = t[3].WithAlpha(alpha);
    }
    for (int k = 0; k < 2; ++k) {
        int x = rng.Below(TILE);
        int y = rng.Below(TILE);
        for (int s = 0; s < 7; ++s) {
            tile.At(x, y) = t[0].WithAlpha(alpha);
            tile.At(x + 1, y) = t[1].WithAlpha(alpha);
            // The crack goes down one row per step and moves at most one column sideways, so it
            // stays connected.
            x += rng.Below(3) - 1;
            y += 1;
        }
    }
}

void Water(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // The crests add 30 to this, 220 by default. Above 225 the sum would no longer fit in eight
    // bits and the crests would turn nearly clear.
    const uint8_t alpha = static_cast<uint8_t>(IntParam(p, "alpha", 190));
    tile.Fill(t[2].WithAlpha(alpha));
    // Wave crests, each a short arc with its trough below.
    for (int k = 0; k < 9; ++k) {
        const int x = rng.Below(TILE);
        // Steps of 7 round 16 rows visit 0, 7, 14, 5, 12, 3, 10, 1 and 8 before the jitter, which
        // spreads the waves over the tile better than free draws would.
        const int y = (k * 7 + rng.Below(3)) % TILE;
        const int length = 3 + rng.Below(3);
        // The crest leaves out both ends, which sit one row lower in a weaker tone and so bend the
        // line into an arc. With a length of 3 the crest covers x + 1 and x + 2, and the ends are
        // x and x + 3.
        tile.HLine(x + 1, x + length - 1, y, t[3].WithAlpha(static_cast<uint8_t>(alpha + 30)));
        tile.At(x, y + 1) = t[3].Mix(t[2], 0.5f).WithAlpha(alpha);
        tile.At(x + length, y + 1) = t[3].Mix(t[2], 0.5f).WithAlpha(alpha);
        tile.HLine(x + 1, x + length - 1, y + 1, t[1].WithAlpha(alpha));
    }
    for (int k = 0; k < 6; ++k)
        tile.At(rng.Below(TILE), rng.Below(TILE)) = t[0].WithAlpha(alpha);
}

void Lava(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Dark plates of cooling crust afloat on glowing rock, brightest in the cracks.
    const auto cells = ScatterCells(rng, 3, 3);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            float best = 1e9f;
            float second = 1e9f;
            const Cell* owner = &cells.front();
            for (const Cell& c : cells) {
                const float d = WrappedDistance(x + 0.5f, y + 0.5f, c.x, c.y);
                if (d < best) {
                    second = best;
                    best = d;
                    owner = &c;
                } else if (d < second) {
                    second = d;
                }
            }
            const float edge = second - best;
            Rgba c;
            if (edge < 0.9f)
                c = t[3];
            else if (edge < 2.0f)
                c = t[2];
            else if (owner->tone == 0)
                c = t[2].Mix(t[1], 0.5f); // a plate that is still molten
            else
                c = edge < 3.0f ? t[1] : t[0].Mix(t[1], 0.3f * owner->tone);
            tile.At(x, y) = c;
        }
    }
    for (int k = 0; k < 4; ++k)
        tile.At(rng.Below(TILE), rng.Below(TILE)) = t[3];
}

void Glass(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // The icon renderer drops texels with an alpha below 16 and outlines beside those above 100,
    // so the default of 50 shows in a model icon without counting as a solid edge by itself.
    const uint8_t pane = static_cast<uint8_t>(IntParam(p, "alpha", 50));
    tile.Fill(t[2].WithAlpha(pane));
    const Rgba frame = t[0];
    // The frame keeps the alpha of its own tone. The highlights inside it have fixed alphas that
    // do not follow the "alpha" key.
    tile.HLine(0, TILE - 1, 0, frame);
    tile.HLine(0, TILE - 1, TILE - 1, frame);
    tile.VLine(0, 0, TILE - 1, frame);
    tile.VLine(TILE - 1, 0, TILE - 1, frame);
    tile.HLine(1, TILE - 2, 1, t[3].WithAlpha(170));
    tile.VLine(1, 1, TILE - 2, t[3].WithAlpha(140));
    tile.HLine(2, TILE - 2, TILE - 2, t[1].WithAlpha(120));
    // Glints across the pane.
    for (int s = 0; s < 4; ++s) {
        tile.At(4 + s, 7 - s) = t[3].WithAlpha(200);
        tile.At(6 + s, 8 - s) = t[3].WithAlpha(130);
    }
    tile.At(11, 11) = t[3].WithAlpha(150);
    tile.At(12, 10) = t[3].WithAlpha(150);
    if (p.value("bars", false)) {
        // Bars come last and so cross over the glints. They stop at the frame, which has the same
        // colour.
        tile.VLine(8, 1, TILE - 2, frame);
        tile.HLine(1, TILE - 2, 8, frame);
    }
}

void Knit(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Knitted wool: columns of V-shaped stitches, each lit on its upper edge.
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const int column = x % 4;
            // Gives 0, 1, 1, 0 across a stitch, so the two middle columns run one row ahead of the
            // outer ones: their highlight falls on row 3, that of the outer ones on row 4. Both
            // patterns repeat after 4 pixels, which lets the tile join up.
            const int lean = column < 2 ? column : 3 - column;
            const int phase = (y + lean) % 4;
            Rgba c = phase == 0 ? t[3].Mix(t[2], 0.3f) : phase == 3 ? t[1] : t[2];
            if (column == 0 && phase == 3)
                c = t[1].Mix(t[0], 0.4f);
            tile.At(x, y) = c;
        }
    }
    for (int k = 0; k < 5; ++k)
        tile.At(rng.Below(TILE), rng.Below(TILE)) = t[2].Mix(t[3], 0.6f);
}

void Shingles(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Rows of overlapping round-ended tiles, each lit at its top and shaded where it overlaps.
    const int w = IntParam(p, "width", 4);
    const int h = IntParam(p, "height", 4);
    for (int row = 0; row < TILE / h; ++row) {
        const int shift = (row % 2) * (w / 2);
        for (int b = 0; b < TILE / w; ++b) {
            const Rgba body = rng.Chance(0.25f) ? t[2].Mix(t[1], 0.35f) : t[2];
            const int x0 = b * w + shift;
            const int y0 = row * h;
            for (int dy = 0; dy < h; ++dy) {
                for (int dx = 0; dx < w; ++dx) {
                    // Later tests override earlier ones. In a 4 x 4 shingle the top row becomes
                    // t[3], t[3], t[3], t[1] and the bottom row t[0], t[1], t[1], t[0]; the dark
                    // lower corners make the end look round.
                    Rgba c = dy == 0 ? t[3] : dy == h - 1 ? t[1] : body;
                    if (dx == w - 1)
                        c = t[1];
                    if (dy == h - 1 && (dx == 0 || dx == w - 1))
                        c = t[0];
                    tile.At(x0 + dx, y0 + dy) = c;
                }
            }
        }
    }
}

void Thatch(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    tile.Fill(t[1]);
    for (int x = 0; x < TILE; ++x) {
        for (int layer = 0; layer < 3; ++layer) {
            // Layers start five rows apart and are at least five pixels long with their tip. Going
            // from the top down, a lower layer covers the ends of the one above where they
            // overlap.
            const int top = layer * 5 + rng.Below(2);
            const int length = 4 + rng.Below(3);
            const Rgba straw = rng.Chance(0.3f) ? t[3] : t[2];
            tile.VLine(x, top, top + length, straw);
            tile.At(x, top + length) = t[0];
        }
    }
    // These binding lines fall on rows 4, 10 and 14 and go over the straw.
    for (int layer = 0; layer < 3; ++layer)
        tile.HLine(0, TILE - 1, layer * 5 + 4 + layer % 2, t[1].Mix(t[0], 0.5f));
}

void Plaster(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // A single coarse octave keeps the patches broad and faint, unlike the rougher PatchNoise.
    Quantise(tile, SmoothNoise(rng, 4), {{0.3f, t[2].Mix(t[1], 0.5f)}, {2.0f, t[2]}});
    // Trowel marks: soft arcs.
    for (int k = 0; k < 4; ++k) {
        const int x = rng.Below(TILE);
        const int y = rng.Below(TILE);
        for (int s = 0; s < 5; ++s)
            tile.At(x + s, y + (s == 0 || s == 4 ? 1 : 0)) = k % 2 ? t[3] : t[1];
    }
    for (int k = 0; k < 5; ++k)
        tile.At(rng.Below(TILE), rng.Below(TILE)) = t[1];
}

void Marble(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    tile.Fill(t[3]);
    const Field field = SmoothNoise(rng, 4);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            // Veins follow the zero crossings of the sine. Without noise these would be straight
            // diagonals about 5.7 apart in x + y; the noise term shifts the phase and makes them
            // wander. Values under 0.12 form the dark core, those up to 0.3 its softer border.
            const float v = std::sin((x + y) * 0.55f + field[y * TILE + x] * 7.0f);
            if (std::fabs(v) < 0.12f)
                tile.At(x, y) = t[1];
            else if (std::fabs(v) < 0.3f)
                tile.At(x, y) = t[2];
        }
    }
    for (int k = 0; k < 3; ++k)
        tile.At(rng.Below(TILE), rng.Below(TILE)) = t[0];
}

void Metal(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    tile.Fill(t[2]);
    for (int k = 0; k < 10; ++k) {
        const int y = 2 + rng.Below(12);
        const int x = 2 + rng.Below(8);
        // A scratch ends at column 14 at the latest. The edges are drawn afterwards and cover that
        // part.
        tile.HLine(x, x + 2 + rng.Below(4), y, rng.Chance(0.5f) ? t[3] : t[2].Mix(t[1], 0.5f));
    }
    tile.HLine(0, TILE - 1, 0, t[3]);
    tile.VLine(0, 0, TILE - 1, t[3]);
    // The dark sides follow the light ones and take the two corners they share. The rivets come
    // last, as their shadows in the lower row fall on the inner shade line.
    tile.HLine(0, TILE - 1, TILE - 1, t[0]);
    tile.VLine(TILE - 1, 0, TILE - 1, t[0]);
    tile.HLine(1, TILE - 2, TILE - 2, t[1]);
    tile.VLine(TILE - 2, 1, TILE - 2, t[1]);
    for (int cy : {2, 13}) {
        for (int cx : {2, 13}) {
            tile.At(cx, cy) = t[3];
            tile.At(cx, cy + 1) = t[0];
        }
    }
}

void Gem(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Facets: a lattice of diamonds, each lit on its upper half.
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const int u = (x + y) % 8;
            // x - y can be as low as -15, and % would keep the minus sign, so 16 is added first.
            // The period of 8 fits the tile twice, so the diamonds carry on across its edges.
            const int v = (x - y + 16) % 8;
            Rgba c = (u < 4) == (v < 4) ? t[2] : t[1];
            // The dark facet lines are tested before the light ones beside them, so they stay
            // unbroken where the two cross. At (5, 2), u is 7 and v is 3, so neither applies and
            // the pixel gets t[1].
            if (u == 0 || v == 0)
                c = t[0];
            else if (u == 1 || v == 1)
                c = t[3];
            tile.At(x, y) = c;
        }
    }
    for (int k = 0; k < 3; ++k) {
        const int x = rng.Below(TILE);
        const int y = rng.Below(TILE);
        // Sparks are plain white whatever the tones.
        tile.At(x, y) = Rgba{255, 255, 255, 255};
    }
}

void Lamp(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // A glowing pane in a frame with crossbars: brightest in the middle.
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const float d = std::max(std::fabs(x - 7.5f), std::fabs(y - 7.5f));
            // Distance is taken along the larger axis, so the glow is square. Up to 1.5 the pixel
            // is pure t[3], at 4.5 it has 0.6 of t[2], and from 6.5 on it is pure t[2].
            tile.At(x, y) = t[3].Mix(t[2], std::clamp((d - 1.5f) / 5.0f, 0.0f, 1.0f));
        }
    }
    // A "frame" list must have four tones, or ReadTones throws; without the key, the frame is made
    // from the two darkest tones of the lamp.
    const Tones frame = p.contains("frame") ? ReadTones(p, "frame") : Tones{t[0], t[0], t[1], t[1]};
    for (int i = 0; i < 2; ++i) {
        tile.HLine(0, TILE - 1, i == 0 ? 0 : TILE - 1, frame[i == 0 ? 2 : 0]);
        tile.VLine(i == 0 ? 0 : TILE - 1, 0, TILE - 1, frame[i == 0 ? 2 : 0]);
    }
    tile.HLine(1, TILE - 2, 1, frame[1]);
    tile.HLine(1, TILE - 2, TILE - 2, frame[1]);
    tile.VLine(1, 1, TILE - 2, frame[1]);
    tile.VLine(TILE - 2, 1, TILE - 2, frame[1]);
    // On unless switched off, the opposite of Glass. The bars run from 2 to TILE - 3 and so stop
    // at the inner frame.
    if (p.value("bars", true)) {
        tile.VLine(7, 2, TILE - 3, frame[1].Mix(t[2], 0.3f));
        tile.HLine(2, TILE - 3, 7, frame[1].Mix(t[2], 0.3f));
    }
    tile.At(0, 0) = frame[3];
    tile.At(TILE - 1, 0) = frame[3];
}

void Books(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // "wood" and "covers" are both required. The main tones supply just t[0], the darkness behind
    // the books.
    const Tones wood = ReadTones(p, "wood");
    const Tones covers = ReadTones(p, "covers");
    tile.Fill(wood[1]);
    for (int shelf = 0; shelf < 2; ++shelf) {
        const int base = shelf * 8;
        tile.HLine(0, TILE - 1, base, wood[3]);
        tile.HLine(0, TILE - 1, base + 1, wood[2]);
        // A shelf takes eight rows: two for the board and six for the books, whose tops start on
        // the first or second of these.
        tile.Rect(0, base + 2, TILE - 1, base + 7, t[0]);
        int x = 1;
        while (x < TILE - 1) {
            const int width = 1 + rng.Below(2);
            const int top = base + 2 + rng.Below(2);
            const Rgba cover = covers[rng.Below(static_cast<int>(covers.size()))];
            // The last book is cut at TILE - 2 to leave the side wall free. x grows by at least 1
            // per book, so the loop ends.
            tile.Rect(x, top, std::min(x + width - 1, TILE - 2), base + 7, cover);
            tile.At(x, top) = cover.Mix(Rgba{255, 255, 255, 255}, 0.35f);
            if (base + 5 < TILE)
                tile.At(x, base + 5) = cover.Shade(0.7f);
            x += width + (rng.Chance(0.2f) ? 1 : 0);
        }
        tile.VLine(0, base + 2, base + 7, wood[2]);
        tile.VLine(TILE - 1, base + 2, base + 7, wood[1]);
    }
}

void Crate(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // p is const, so the fixed board height goes into a copy. Other keys, such as "vertical",
    // still reach Planks.
    Json planks = p;
    planks["board"] = 4;
    Planks(tile, t, rng, planks);
    // A frame and a diagonal brace.
    for (int i = 0; i < 2; ++i) {
        // Rails two pixels thick, at 0-1 and 14-15 in both directions. They cover the plank ends,
        // so Planks has to run first.
        tile.Rect(0, i * 14, TILE - 1, i * 14 + 1, t[3].Mix(t[2], 0.4f));
        tile.Rect(i * 14, 0, i * 14 + 1, TILE - 1, t[3].Mix(t[2], 0.4f));
    }
    tile.HLine(0, TILE - 1, 1, t[1]);
    tile.HLine(0, TILE - 1, TILE - 1, t[0]);
    tile.VLine(TILE - 1, 0, TILE - 1, t[0]);
    for (int s = 2; s < 14; ++s) {
        // The brace climbs from (2, 13) to (13, 2). Its three pixels per step go from light to
        // dark, as if lit from the upper left, and the nails are set after it.
        tile.At(s, 15 - s) = t[3];
        tile.At(s, 16 - s) = t[2];
        tile.At(s + 1, 16 - s) = t[1];
    }
    for (int cy : {1, 14}) {
        for (int cx : {1, 14})
            tile.At(cx, cy) = t[0];
    }
}

void Stripes(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Diagonal warning stripes inside a border.
    const int width = IntParam(p, "width", 4);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x)
            tile.At(x, y) = ((x + y) / width) % 2 ? t[1] : t[3];
    }
    tile.Rect(0, 0, TILE - 1, 0, t[0]);
    tile.Rect(0, TILE - 1, TILE - 1, TILE - 1, t[0]);
    tile.Rect(0, 0, 0, TILE - 1, t[0]);
    tile.Rect(TILE - 1, 0, TILE - 1, TILE - 1, t[0]);
}

void Panel(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // A smooth raised panel: for machines, pads and painted surfaces.
    tile.Fill(t[2]);
    tile.HLine(0, TILE - 1, 0, t[3]);
    tile.VLine(0, 0, TILE - 1, t[3]);
    tile.HLine(0, TILE - 1, TILE - 1, t[0]);
    tile.VLine(TILE - 1, 0, TILE - 1, t[0]);
    tile.Rect(2, 2, TILE - 3, TILE - 3, t[2].Mix(t[1], 0.3f));
    tile.HLine(2, TILE - 3, 2, t[1]);
    tile.VLine(2, 2, TILE - 3, t[1]);
    tile.HLine(3, TILE - 3, TILE - 3, t[3].Mix(t[2], 0.4f));
    tile.VLine(TILE - 3, 3, TILE - 3, t[3].Mix(t[2], 0.4f));
}

void Cactus(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    // Ribs running up the stem, with pale spines on the ridges.
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const int rib = x % 4;
            tile.At(x, y) = rib == 0   ? t[0]
                            : rib == 1 ? t[1]
                            : rib == 2 ? t[2]
                                       : t[3].Mix(t[2], 0.5f);
        }
    }
    const Rgba spine = p.contains("spine") ? Rgba::Parse(p["spine"].get<std::string>()) : t[3];
    for (int x = 2; x < TILE; x += 4) {
        // Spines stand four rows apart. Columns 2 and 10 start at row 0, columns 6 and 14 at row
        // 2, so neighbouring ribs are staggered.
        for (int y = (x / 4) % 2 * 2; y < TILE; y += 4)
            tile.At(x, y) = spine;
    }
}

// Takes rng and p just to fit the Painter signature.
void Solid(Tile& tile, const Tones& t, Rng& rng, const Json& p)
{
    tile.Fill(t[2]);
}

using Painter = void (*)(Tile&, const Tones&, Rng&, const Json&);

// The table is built on the first call and shared after that. A new painter has to be entered here
// to be found by PaintNamed and listed by PatternNames; names must match exactly, including case.
const std::map<std::string, Painter>& Painters()
{
    static const std::map<std::string, Painter> painters = {
        {"stone", Stone},     {"cobble", Cobble},     {"gravel", Gravel}, {"bricks", Bricks},
        {"blocks", Blocks},   {"planks", Planks},     {"bark", Bark},     {"rings", Rings},
        {"leaves", Leaves},   {"grassTop", GrassTop}, {"dirt", Dirt},     {"fringe", Fringe},
        {"sand", Sand},       {"snow", Snow},         {"ice", Ice},       {"water", Water},
        {"lava", Lava},       {"glass", Glass},       {"knit", Knit},     {"shingles", Shingles},
        {"thatch", Thatch},   {"plaster", Plaster},   {"marble", Marble}, {"metal", Metal},
        {"gem", Gem},         {"lamp", Lamp},         {"books", Books},   {"crate", Crate},
        {"stripes", Stripes}, {"panel", Panel},       {"cactus", Cactus}, {"solid", Solid},
    };
    return painters;
}

// Does not check the number of tones: PaintPattern does so for the main list and ReadTones for the
// one Fringe passes in.
void PaintNamed(const std::string& pattern, Tile& tile, const Tones& tones, Rng& rng, const Json& p)
{
    const auto it = Painters().find(pattern);
    if (it == Painters().end())
        throw std::runtime_error("unknown pattern '" + pattern + "'");
    it->second(tile, tones, rng, p);
}

} // namespace

// Too few tones or an unknown name throws before the tile is touched. A bad parameter can surface
// later, with part of the tile painted, such as a "fruit" that is not a string.
void PaintPattern(const std::string& pattern, Tile& tile, const Tones& tones, Rng& rng,
                  const nlohmann::json& params)
{
    if (tones.size() < 4)
        throw std::runtime_error("a pattern needs four tones, darkest first");
    PaintNamed(pattern, tile, tones, rng, params);
}

// Names come out in the map's sorted order, not in the order of the table. The list is built once,
// and the reference stays valid while the program runs.
const std::vector<std::string>& PatternNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, _] : Painters())
            list.push_back(name);
        return list;
    }();
    return names;
}

} // namespace palomir::bake
