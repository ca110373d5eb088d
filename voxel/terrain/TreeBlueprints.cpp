/*
 * Draws each tree into a small zeroed box of cells and returns the box as a newly made shared
 * blueprint. The trunk goes in first and the leaf layers fill empty cells only, so the crown
 * closes around the logs without replacing them. Snow comes last, because it looks for the
 * finished top of each column.
 */
#include "voxel/terrain/TreeBlueprints.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "blueprints/model/BluePrint.h"

namespace palomir {
namespace {

// A box of cells drawn around a centre column.
class Sketch {
public:
    // Widths are odd so that the trunk has a true centre: width 5 allows dx and dz from -2 to 2.
    Sketch(int width, int height) : width(width), height(height), cells(width * height * width, 0)
    {}

    void Set(int dx, int y, int dz, uint16_t id)
    {
        const int x = dx + width / 2;
        const int z = dz + width / 2;
        // Cells outside the box are dropped without notice.
        if (x < 0 || x >= width || z < 0 || z >= width || y < 0 || y >= height) {
            return;
        }
        // z runs fastest, then y, then x, unlike a chunk's map. In a 5 by 7 box the centre cell at
        // y 3 is 2 + 5 * (3 + 7 * 2) = 87.
        const int index = z + width * (y + height * x);
        cells[static_cast<size_t>(index)] = id;
    }
    // Get has no range check, unlike Set. Layer and Diamond call it for each cell they may fill,
    // so their radius must not exceed width / 2 and y must lie inside the box.
    uint16_t Get(int dx, int y, int dz) const
    {
        const int index = (dz + width / 2) + width * (y + height * (dx + width / 2));
        return cells[static_cast<size_t>(index)];
    }
    void Trunk(int top, uint16_t log)
    {
        // `top` is included: Trunk(4) sets the five cells y 0 to 4.
        for (int y = 0; y <= top; ++y) {
            Set(0, y, 0, log);
        }
    }
    /// Fills a square layer of radius r; `cut` leaves the corners out.
    void Layer(int y, int r, uint16_t id, bool cut)
    {
        for (int dx = -r; dx <= r; ++dx) {
            for (int dz = -r; dz <= r; ++dz) {
                // A layer of radius 0 is a single cell that would count as its own corner, so r >
                // 0 keeps it. Radius 2 with cut corners covers 25 - 4 = 21 cells.
                if (cut && std::abs(dx) == r && std::abs(dz) == r && r > 0) {
                    continue;
                }
                if (Get(dx, y, dz) == 0) {
                    Set(dx, y, dz, id);
                }
            }
        }
    }
    /// Cells within |dx| + |dz| <= r.
    void Diamond(int y, int r, uint16_t id)
    {
        for (int dx = -r; dx <= r; ++dx) {
            for (int dz = -r; dz <= r; ++dz) {
                // Radius 1 covers 5 cells and radius 2 covers 13.
                if (std::abs(dx) + std::abs(dz) <= r && Get(dx, y, dz) == 0) {
                    Set(dx, y, dz, id);
                }
            }
        }
    }
    /// Lays `snow` on the highest cell of every column that holds `on`.
    void SnowOn(uint16_t on, uint16_t snow)
    {
        if (snow == 0) {
            return;
        }
        const int r = width / 2;
        for (int dx = -r; dx <= r; ++dx) {
            for (int dz = -r; dz <= r; ++dz) {
                // Starting at height - 2 keeps y + 1 inside the box. The walk ends at the first
                // filled cell from above, so a column topped by a log gets no snow.
                for (int y = height - 2; y >= 0; --y) {
                    if (Get(dx, y, dz) == on && Get(dx, y + 1, dz) == 0) {
                        Set(dx, y + 1, dz, snow);
                        break;
                    }
                    if (Get(dx, y, dz) != 0) {
                        break;
                    }
                }
            }
        }
    }
    std::shared_ptr<const BluePrint> Make(const std::string& name) const
    {
        return std::make_shared<BluePrint>(
            BluePrint::FromCells(name, {width, height, width}, cells));
    }

private:
    int width;
    int height;
    std::vector<uint16_t> cells;
};

std::string Name(const char* kind, uint16_t a, uint16_t b)
{
    return std::string(kind) + " " + std::to_string(a) + "/" + std::to_string(b);
}

} // namespace

std::shared_ptr<const BluePrint> TreeBlueprints::Broadleaf(uint16_t log, uint16_t leaves)
{
    Sketch s(5, 7);
    s.Trunk(4, log);
    s.Layer(3, 2, leaves, true);
    s.Layer(4, 2, leaves, true);
    // The trunk ends at y 4, so this layer and the next close the crown above it.
    s.Layer(5, 1, leaves, false);
    s.Diamond(6, 1, leaves);
    return s.Make(Name("Broadleaf", log, leaves));
}

std::shared_ptr<const BluePrint> TreeBlueprints::Slim(uint16_t log, uint16_t leaves)
{
    Sketch s(3, 8);
    s.Trunk(5, log);
    s.Diamond(3, 1, leaves);
    s.Layer(4, 1, leaves, false);
    s.Layer(5, 1, leaves, true);
    s.Diamond(6, 1, leaves);
    s.Set(0, 7, 0, leaves);
    return s.Make(Name("Slim", log, leaves));
}

std::shared_ptr<const BluePrint> TreeBlueprints::Blossom(uint16_t log, uint16_t blossom)
{
    Sketch s(5, 6);
    s.Trunk(3, log);
    s.Diamond(2, 1, blossom);
    s.Layer(3, 2, blossom, true);
    s.Layer(4, 2, blossom, true);
    s.Layer(5, 1, blossom, true);
    return s.Make(Name("Blossom", log, blossom));
}

std::shared_ptr<const BluePrint> TreeBlueprints::Conifer(uint16_t log, uint16_t needles,
                                                         uint16_t snow)
{
    // The top needle stands at y 8; the tenth row leaves room for the snow on it at y 9.
    Sketch s(5, 10);
    s.Trunk(6, log);
    s.Diamond(2, 2, needles);
    s.Layer(3, 1, needles, false);
    s.Diamond(4, 2, needles);
    s.Diamond(5, 1, needles);
    s.Layer(6, 1, needles, true);
    s.Diamond(7, 1, needles);
    s.Set(0, 8, 0, needles);
    s.SnowOn(needles, snow);
    return s.Make(Name("Conifer", log, needles));
}

std::shared_ptr<const BluePrint> TreeBlueprints::NarrowConifer(uint16_t log, uint16_t needles,
                                                               uint16_t snow)
{
    // As in the wider cone, one row stays free above the top needle, here y 8 above y 7.
    Sketch s(3, 9);
    s.Trunk(5, log);
    s.Layer(2, 1, needles, false);
    s.Diamond(3, 1, needles);
    s.Layer(4, 1, needles, true);
    s.Diamond(5, 1, needles);
    s.Set(0, 6, 0, needles);
    s.Set(0, 7, 0, needles);
    s.SnowOn(needles, snow);
    return s.Make(Name("NarrowConifer", log, needles));
}

std::shared_ptr<const BluePrint> TreeBlueprints::Bush(uint16_t leaves)
{
    Sketch s(3, 2);
    // With its corners cut, radius 1 is a cross of five cells; the bush has no trunk.
    s.Layer(0, 1, leaves, true);
    s.Set(0, 1, 0, leaves);
    return s.Make(Name("Bush", leaves, leaves));
}

} // namespace palomir
