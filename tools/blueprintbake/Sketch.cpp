/*
 * Strokes turn shapes into writes to one flat array of 16-bit cell words, where 0 means empty and
 * anything else is a block number joined with a facing. Box strokes go through Fill, and curved or
 * sloped ones place cells through Set, so the bounds check sits in a few low-level methods. A
 * later stroke overwrites an earlier one and no stroke remembers what it drew, so call order
 * matters: Walls has to come before the Corners and Windows that replace parts of it. Cells and
 * BlockCount read the finished array.
 */
#include "tools/blueprintbake/Sketch.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

// The facing takes the top two bits of a word, which leaves 14 bits for the block number, so ids
// must stay below 16384. Id 5 facing West (3) gives 3 * 16384 + 5 = 49157.
constexpr int FACING_SHIFT = 14;

// Works on each axis separately, so together with High it lets callers pass any two opposite
// corners in either order.
glm::ivec3 Low(glm::ivec3 a, glm::ivec3 b)
{
    return glm::min(a, b);
}

glm::ivec3 High(glm::ivec3 a, glm::ivec3 b)
{
    return glm::max(a, b);
}

} // namespace

// The product of the sides is taken in int before the cast, so the cell count must fit an int.
Sketch::Sketch(glm::ivec3 size, BlockIds ids)
    : size(size), ids(std::move(ids)), cells(static_cast<size_t>(size.x * size.y * size.z), 0)
{}

bool Sketch::Inside(int x, int y, int z) const
{
    return x >= 0 && y >= 0 && z >= 0 && x < size.x && y < size.y && z < size.z;
}

uint16_t Sketch::Word(const std::string& block, Face facing) const
{
    const int id = ids(block);
    return static_cast<uint16_t>(id | (static_cast<int>(facing) << FACING_SHIFT));
}

void Sketch::Set(int x, int y, int z, const std::string& block, Face facing)
{
    // Index does no range check, so this test must come first: in a box 10 deep in z, (0, 0, 10)
    // would land on index 10, which is the cell (0, 1, 0).
    if (Inside(x, y, z)) {
        cells[static_cast<size_t>(Index(x, y, z))] = Word(block, facing);
    }
}

void Sketch::Clear(int x, int y, int z)
{
    if (Inside(x, y, z)) {
        cells[static_cast<size_t>(Index(x, y, z))] = 0;
    }
}

// Cells outside the box count as empty, so a drawing can probe past an edge without checking
// first.
bool Sketch::IsEmpty(int x, int y, int z) const
{
    return !Inside(x, y, z) || cells[static_cast<size_t>(Index(x, y, z))] == 0;
}

void Sketch::Fill(glm::ivec3 a, glm::ivec3 b, const std::string& block, Face facing)
{
    const glm::ivec3 lo = Low(a, b);
    const glm::ivec3 hi = High(a, b);
    // The name is looked up once for the whole box rather than per cell, and even when the box
    // lies fully outside the sketch.
    const uint16_t word = Word(block, facing);
    for (int x = lo.x; x <= hi.x; ++x) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int z = lo.z; z <= hi.z; ++z) {
                if (Inside(x, y, z)) {
                    cells[static_cast<size_t>(Index(x, y, z))] = word;
                }
            }
        }
    }
}

void Sketch::ClearBox(glm::ivec3 a, glm::ivec3 b)
{
    const glm::ivec3 lo = Low(a, b);
    const glm::ivec3 hi = High(a, b);
    for (int x = lo.x; x <= hi.x; ++x) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int z = lo.z; z <= hi.z; ++z) {
                Clear(x, y, z);
            }
        }
    }
}

void Sketch::Walls(glm::ivec3 a, glm::ivec3 b, const std::string& block)
{
    const glm::ivec3 lo = Low(a, b);
    const glm::ivec3 hi = High(a, b);
    // The four slabs overlap in the corner columns, which is harmless because they carry the same
    // block.
    Fill({lo.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, block);
    Fill({lo.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, block);
    Fill({lo.x, lo.y, lo.z}, {lo.x, hi.y, hi.z}, block);
    Fill({hi.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}, block);
}

void Sketch::Corners(glm::ivec3 a, glm::ivec3 b, const std::string& block)
{
    const glm::ivec3 lo = Low(a, b);
    const glm::ivec3 hi = High(a, b);
    for (const int x : {lo.x, hi.x}) {
        for (const int z : {lo.z, hi.z}) {
            Fill({x, lo.y, z}, {x, hi.y, z}, block);
        }
    }
}

void Sketch::Windows(glm::ivec3 a, glm::ivec3 b, int y0, int y1, int step, const std::string& block)
{
    const glm::ivec3 lo = Low(a, b);
    const glm::ivec3 hi = High(a, b);
    const auto along = [&](int from, int to, const std::function<void(int, int)>& put) {
        // Panes are counted from the low end: a wall from 0 to 9 with step 3 gets them at 2 and 5.
        // A wall shorter than five cells gets none, and step must be at least 1 for the loop to
        // advance.
        for (int i = from + 2; i <= to - 2; i += step) {
            for (int y = y0; y <= y1; ++y) {
                put(i, y);
            }
        }
    };
    along(lo.x, hi.x, [&](int x, int y) {
        Set(x, y, lo.z, block);
        Set(x, y, hi.z, block);
    });
    along(lo.z, hi.z, [&](int z, int y) {
        Set(lo.x, y, z, block);
        Set(hi.x, y, z, block);
    });
}

void Sketch::GableRoof(glm::ivec3 a, glm::ivec3 b, int y, const std::string& stairs,
                       const std::string& ridge, const std::string& gable, bool ridgeAlongX)
{
    const glm::ivec3 lo = Low(a, b);
    const glm::ivec3 hi = High(a, b);
    // Across the ridge: u runs from the low eave to the high one; v along the ridge.
    const int u0 = (ridgeAlongX ? lo.z : lo.x) - 1;
    // The eaves lie outside the footprint, so a sketch needs a spare cell on each side or they are
    // clipped.
    const int u1 = (ridgeAlongX ? hi.z : hi.x) + 1;
    const int v0 = (ridgeAlongX ? lo.x : lo.z) - 1;
    const int v1 = (ridgeAlongX ? hi.x : hi.z) + 1;
    const Face up0 = ridgeAlongX ? Face::North : Face::East;
    const Face up1 = ridgeAlongX ? Face::South : Face::West;
    const auto put = [&](int u, int h, int v, const std::string& block, Face facing) {
        if (ridgeAlongX) {
            Set(v, h, u, block, facing);
        } else {
            Set(u, h, v, block, facing);
        }
    };
    // Each layer moves both slopes one cell in and one up. A footprint of 0 to 4 across the ridge
    // starts at -1 and 5 and meets at 2, where a single ridge row closes it at y + 3.
    for (int k = 0;; ++k) {
        const int left = u0 + k;
        const int right = u1 - k;
        const int h = y + k;
        if (left > right) {
            break;
        }
        for (int v = v0; v <= v1; ++v) {
            if (left == right) {
                put(left, h, v, ridge, Face::North);
            } else {
                put(left, h, v, stairs, up0);
                put(right, h, v, stairs, up1);
            }
        }
        // The gable ends: wall between the slopes, just inside the overhang.
        for (int u = left + 1; u <= right - 1; ++u) {
            put(u, h, v0 + 1, gable, Face::North);
            put(u, h, v1 - 1, gable, Face::North);
        }
        // An even span never meets in one cell: 0 to 3 ends with stairs at 1 and 2, so a ridge two
        // cells wide goes on the layer above them.
        if (left == right || left + 1 == right) {
            if (left + 1 == right) {
                for (int v = v0; v <= v1; ++v) {
                    put(left, h + 1, v, ridge, Face::North);
                    put(right, h + 1, v, ridge, Face::North);
                }
            }
            break;
        }
    }
}

void Sketch::HipRoof(glm::ivec3 a, glm::ivec3 b, int y, const std::string& stairs,
                     const std::string& fill, const std::string& top)
{
    const glm::ivec3 lo = Low(a, b) - glm::ivec3(1, 0, 1);
    const glm::ivec3 hi = High(a, b) + glm::ivec3(1, 0, 1);
    for (int k = 0;; ++k) {
        const int x0 = lo.x + k;
        const int x1 = hi.x - k;
        const int z0 = lo.z + k;
        const int z1 = hi.z - k;
        const int h = y + k;
        if (x0 > x1 || z0 > z1) {
            break;
        }
        // Once either side is down to one or two cells there is no room for a ring, so the rest is
        // capped. A 9 by 5 footprint ends in a strip of five `top` cells at y + 3.
        if (x1 - x0 < 2 || z1 - z0 < 2) {
            Fill({x0, h, z0}, {x1, h, z1}, top);
            break;
        }
        for (int x = x0; x <= x1; ++x) {
            Set(x, h, z0, stairs, Face::North);
            Set(x, h, z1, stairs, Face::South);
        }
        // Starts and stops one cell in, so the corners keep the facing set by the loop above.
        for (int z = z0 + 1; z <= z1 - 1; ++z) {
            Set(x0, h, z, stairs, Face::East);
            Set(x1, h, z, stairs, Face::West);
        }
        if (k > 0) {
            Fill({x0 + 1, h - 1, z0 + 1}, {x1 - 1, h - 1, z1 - 1}, fill);
        }
    }
}

void Sketch::Cylinder(float cx, float cz, float radius, int y0, int y1, const std::string& block,
                      bool hollow)
{
    const float outer = radius * radius;
    const float inner = (radius - 1.0f) * (radius - 1.0f);
    for (int x = 0; x < size.x; ++x) {
        for (int z = 0; z < size.z; ++z) {
            // Distance is measured from the cell's middle, so a whole-number centre lies between
            // cells and gives an even width, while a centre ending in .5 gives an odd one.
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dz = static_cast<float>(z) + 0.5f - cz;
            const float d = dx * dx + dz * dz;
            // Hollow only skips the inner cells; whatever stood there stays.
            if (d > outer || (hollow && d < inner)) {
                continue;
            }
            for (int y = y0; y <= y1; ++y) {
                Set(x, y, z, block);
            }
        }
    }
}

void Sketch::Dome(float cx, float cz, float radius, int y, const std::string& block)
{
    const float outer = radius * radius;
    const float inner = (radius - 1.2f) * (radius - 1.2f);
    for (int x = 0; x < size.x; ++x) {
        for (int z = 0; z < size.z; ++z) {
            // The extra layer matters for fractional radii: with 4.5 the top cell's middle is 4.5
            // up, at h = 4.
            for (int h = 0; h < static_cast<int>(radius) + 1; ++h) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float dz = static_cast<float>(z) + 0.5f - cz;
                const float dy = static_cast<float>(h) + 0.5f;
                const float d = dx * dx + dy * dy + dz * dz;
                if (d <= outer && d >= inner) {
                    Set(x, y + h, z, block);
                }
            }
        }
    }
}

void Sketch::Pyramid(glm::ivec3 a, glm::ivec3 b, int y, const std::string& block)
{
    glm::ivec3 lo = Low(a, b);
    glm::ivec3 hi = High(a, b);
    // Stops when the shorter side runs out: a 5 by 9 base gives layers 5 by 9, 3 by 7 and 1 by 5.
    // Only x and z of the corners are used.
    for (int h = y; lo.x <= hi.x && lo.z <= hi.z; ++h) {
        Fill({lo.x, h, lo.z}, {hi.x, h, hi.z}, block);
        lo += glm::ivec3(1, 0, 1);
        hi -= glm::ivec3(1, 0, 1);
    }
}

void Sketch::StairRun(int x, int y, int z, Face facing, int steps, int width,
                      const std::string& stairs, const std::string& under)
{
    // Indexed by the value of Face, so the order must match the enum; North is +z.
    static constexpr glm::ivec3 FORWARD[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    const glm::ivec3 f = FORWARD[static_cast<int>(facing)];
    // Width grows toward +x or +z whichever way the run climbs, so (x, y, z) is the low-side cell
    // of the first step.
    const glm::ivec3 side = {f.z != 0 ? 1 : 0, 0, f.x != 0 ? 1 : 0};
    for (int s = 0; s < steps; ++s) {
        for (int w = 0; w < width; ++w) {
            const glm::ivec3 c = glm::ivec3(x, y + s, z) + f * s + side * w;
            Set(c.x, c.y, c.z, stairs, facing);
            // Fills the column from the run's base up to the stair, so the first step gets nothing
            // under it and the third gets two blocks.
            for (int below = y; below < c.y; ++below) {
                Set(c.x, below, c.z, under);
            }
        }
    }
}

std::vector<uint16_t> Sketch::Cells() const
{
    return cells;
}

int Sketch::BlockCount() const
{
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](uint16_t c) { return c != 0; }));
}

} // namespace palomir
