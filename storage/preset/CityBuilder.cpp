/*
 * Builds a whole town from a JSON recipe: a plan of characters, in which each character stands for
 * a square of cells, is painted block by block into a NeoSnapshot. CityBuilder::Build sets up the
 * city and its spawn, then Town reads the recipe and paints in a fixed order, from bare ground
 * through roads and lawns to parks, markets and houses, with later writes replacing earlier ones.
 * Every write goes through Painter, which turns world cells into chunk and index. Block names
 * become ids through a BlockIds function, which IdsFromDefinitions makes from block definition
 * texts. Variety comes from Hash and not from a random generator, so the same recipe and ids paint
 * the same cells.
 */
#include "storage/preset/CityBuilder.h"

#include "foundation/codecs/ByteEncoder.h"
#include "voxel/cell/ChunkCoord.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPalleteLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace palomir {

namespace {

// Everything above the ground up to this height is cleared, so terrain and its trees never
// grow through the town.
constexpr int CLEAR_HEIGHT = 56;
// Layers under the surface: stone up to here, then soil.
constexpr int SOIL_DEPTH = 4;
// A storey: a floor and four cells of wall.
constexpr int STOREY = 5;
constexpr int WALL_HEIGHT = 4;
// Street lamps stand this far from a player's spawn at least.
constexpr int SPAWN_CLEARANCE = 3;

enum class Ground { Lawn, Road, Pavement, Park, Market, House };

/// A well-mixed number from a cell and a salt, the same on every machine.
uint32_t Hash(int x, int z, uint32_t salt)
{
    // Negative coordinates wrap to large unsigned numbers, which is well defined, and the
    // multiplications wrap the same way. Changing a constant or a salt changes the flowers, trees
    // and reeds of every town built afterwards.
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(z) * 0x85EBCA77u ^
                 salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// The one place where the town's cells are written. It keeps a reference to the snapshot, which
// has to outlive it.
class Painter {
public:
    Painter(NeoSnapshot& cells, int height) : cells(cells), height(height) {}

    void Set(int x, int y, int z, int id, int facing = 0)
    {
        // Layer 0 and anything at or above the height are dropped silently, so callers may paint
        // past the top without checking.
        if (y < 1 || y >= height) {
            return;
        }
        const ChunkCoord chunk = ChunkCoord::FromCell(x, z);
        // Within a chunk z counts by 1, x by 16 and y by 256. In the chunk that starts at x 16 and
        // z 0, the cell x 18, y 10, z 5 gets 5 + 16 * 2 + 256 * 10 = 2597. WordAt repeats this
        // formula, so the two must change together.
        const int index = (z - chunk.z * 16) + 16 * (x - chunk.x * 16) + 256 * y;
        cells.OnBlockChanged(chunk.LongIndex(), index, Cell::Make(id, facing));
    }
    void Air(int x, int y, int z) { Set(x, y, z, 0); }
    // Both corners are included. If a corner of from lies beyond to on some axis, nothing is
    // painted.
    void Fill(glm::ivec3 from, glm::ivec3 to, int id)
    {
        for (int y = from.y; y <= to.y; ++y) {
            for (int z = from.z; z <= to.z; ++z) {
                for (int x = from.x; x <= to.x; ++x) {
                    Set(x, y, z, id);
                }
            }
        }
    }

private:
    NeoSnapshot& cells;
    int height;
};

// Looks up the recipe's block names by role. It holds references only, so the recipe and the id
// function must live as long as the Town that uses it.
struct Materials {
    const Json& json;
    const CityBuilder::BlockIds& ids;

    int operator()(const char* name) const
    {
        if (!json.contains(name) || !json[name].is_string()) {
            throw std::runtime_error(std::string("the recipe's materials lack \"") + name + "\"");
        }
        return ids(json[name].get<std::string>());
    }
    // An empty list is refused here, which is what lets callers take a hash modulo the list's size
    // without dividing by zero.
    std::vector<int> List(const char* name) const
    {
        if (!json.contains(name) || !json[name].is_array() || json[name].empty()) {
            throw std::runtime_error(std::string("the recipe's materials lack the list \"") + name +
                                     "\"");
        }
        std::vector<int> list;
        for (const auto& entry : json[name]) {
            list.push_back(ids(entry.get<std::string>()));
        }
        return list;
    }
};

struct Style {
    int walls = 0;
    // Also shows as a band round the house at the level of an upper floor.
    int corners = 0;
    int floor = 0;
    int roof = 0;
    // The top line of a gable roof, or the raised edge of a shop's flat roof.
    int ridge = 0;
    int window = 0;
    int carpet = 0;
    int storeys = 1;
    bool shop = false;
};

/// A rectangle of cells, both ends included.
struct Area {
    int x0 = 0;
    int z0 = 0;
    int x1 = 0;
    int z1 = 0;

    int Width() const { return x1 - x0 + 1; }
    int Depth() const { return z1 - z0 + 1; }
    bool Contains(int x, int z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    // A negative amount grows the area, which the gable roof uses for its eaves. Insetting too far
    // leaves x0 above x1, and then Contains is false for every cell.
    Area Inset(int by) const { return {x0 + by, z0 + by, x1 - by, z1 - by}; }
};

/// Walks a house's inside from its door: u runs along the door's wall, v away from it.
struct Frame {
    Area inside;
    int side = 0; // the door's wall: 0 at -z, 1 at +z, 2 at -x, 3 at +x

    int Width() const { return side < 2 ? inside.Width() : inside.Depth(); }
    int Depth() const { return side < 2 ? inside.Depth() : inside.Width(); }
    // Each case is a pure turn of the room, never a mirror image, so furniture keeps its left and
    // right whichever wall has the door. With the door at +z and an inside of x 2 to 9, z 2 to 7,
    // At(0, 0) is x 9, z 7 and At(1, 2) is x 8, z 5. The result's y holds the world z. The range
    // is not checked: the awning code passes u = -1 on purpose, and Put does its own clipping.
    glm::ivec2 At(int u, int v) const
    {
        switch (side) {
        case 0:
            return {inside.x0 + u, inside.z0 + v};
        case 1:
            return {inside.x1 - u, inside.z1 - v};
        case 2:
            return {inside.x0 + v, inside.z1 - u};
        default:
            return {inside.x1 - v, inside.z0 + u};
        }
    }
};

// Reads the recipe in its constructor and paints in Build. It writes into the caller's city and
// keeps references to it, the recipe's materials and the ids, so it is meant to live only for one
// build.
class Town {
public:
    Town(const Json& recipe, const CityBuilder::BlockIds& ids, CityBuilder::City& city)
        : m{Field(recipe, "materials"), ids}, ids(ids), city(city),
          paint(city.cells, city.cells.CellsPerChunk() / 256)
    {
        const Json& origin = Field(recipe, "origin");
        ox = origin.at(0).get<int>();
        oz = origin.at(1).get<int>();
        ground = Field(recipe, "ground").get<int>();
        size = Field(recipe, "cellsPerChar").get<int>();
        for (const auto& row : Field(recipe, "plan")) {
            plan.push_back(row.get<std::string>());
        }
        // Beyond an empty plan, this also refuses fewer than 2 cells per character.
        if (plan.empty() || size < 2) {
            throw std::runtime_error("the recipe's plan is empty");
        }
        city.footprintMin = {ox, oz};
        // The maximum is one past the last cell: an origin of 0 with 10 columns of 4 cells gives
        // 40, while the last painted x is 39.
        city.footprintMax = {ox + Columns() * size, oz + Rows() * size};
        for (const auto& [letter, style] : Field(recipe, "styles").items()) {
            // Only the first character of a style's name counts, because the plan refers to a
            // style by one letter. If two names share it, the one read later wins.
            styles[letter.at(0)] = ReadStyle(style);
        }
    }

    void Build()
    {
        // This must come first, since it clears everything above the ground and would wipe out
        // whatever was painted earlier.
        LayGround();
        for (int row = 0; row < Rows(); ++row) {
            for (int col = 0; col < Columns(); ++col) {
                switch (KindAt(col, row)) {
                case Ground::Road:
                    Road(col, row);
                    break;
                case Ground::Pavement:
                    Pavement(col, row);
                    break;
                case Ground::Lawn:
                    Lawn(CharArea(col, row));
                    break;
                // Parks, markets and houses span several squares, so they are left for the patch
                // loops below, which paint each one as a whole.
                default:
                    break;
                }
            }
        }
        for (const auto& [letter, area] : Patches('P')) {
            Park(area);
        }
        for (const auto& [letter, area] : Patches('M')) {
            Market(area);
        }
        // A house letter without a style throws here, after the rest of the town has been painted.
        for (const auto& [letter, area] : HousePatches()) {
            House(area, letter);
        }
    }

private:
    // Static, so that the constructor can call it while the members are still being set up. The
    // check comes first because operator[] on a const JSON object must not be given a missing key.
    static const Json& Field(const Json& object, const char* name)
    {
        if (!object.is_object() || !object.contains(name)) {
            throw std::runtime_error(std::string("the recipe lacks \"") + name + "\"");
        }
        return object[name];
    }

    Style ReadStyle(const Json& s) const
    {
        Style style;
        style.walls = ids(Field(s, "walls").get<std::string>());
        style.corners = ids(Field(s, "corners").get<std::string>());
        style.floor = ids(Field(s, "floor").get<std::string>());
        style.roof = ids(Field(s, "roof").get<std::string>());
        style.ridge = ids(Field(s, "ridge").get<std::string>());
        style.window = ids(Field(s, "window").get<std::string>());
        style.carpet = ids(Field(s, "carpet").get<std::string>());
        // Other storey counts are pulled into range: 0 becomes 1 and 5 becomes 2. HomeInside knows
        // only these two layouts.
        style.storeys = std::clamp(Field(s, "storeys").get<int>(), 1, 2);
        // The one optional field of a style; without it the building is a home.
        style.shop = s.value("shop", false);
        return style;
    }

    int Rows() const { return static_cast<int>(plan.size()); }
    int Columns() const { return static_cast<int>(plan[0].size()); }
    // Outside the plan, and past the end of a row shorter than the first, the answer is a
    // character that KindAt takes as lawn. Callers can therefore ask about neighbours of edge
    // squares without checking bounds.
    char CharAt(int col, int row) const
    {
        if (row < 0 || row >= Rows() || col < 0 || col >= static_cast<int>(plan[row].size())) {
            return 'g';
        }
        return plan[row][col];
    }
    Ground KindAt(int col, int row) const
    {
        const char c = CharAt(col, row);
        if (c == '=') {
            return Ground::Road;
        }
        if (c == '.') {
            return Ground::Pavement;
        }
        // P and M have to be tested before the general A to Z range, or parks and markets would be
        // taken for houses.
        if (c == 'P') {
            return Ground::Park;
        }
        if (c == 'M') {
            return Ground::Market;
        }
        if (c >= 'A' && c <= 'Z') {
            return Ground::House;
        }
        return Ground::Lawn;
    }
    Area CharArea(int col, int row) const
    {
        // With ox 100 and 4 cells per character, column 3 covers x 112 to 115.
        const int x = ox + col * size;
        const int z = oz + row * size;
        return {x, z, x + size - 1, z + size - 1};
    }
    bool IsRoadCell(int x, int z) const
    {
        // Integer division rounds toward zero, so -1 / 4 would give 0 and count a cell outside the
        // plan as part of the first column. Negative offsets are therefore sent to -1, which reads
        // as lawn.
        const int col = (x - ox) >= 0 ? (x - ox) / size : -1;
        const int row = (z - oz) >= 0 ? (z - oz) / size : -1;
        return KindAt(col, row) == Ground::Road;
    }

    /// Each connected patch of one character, with its bounding rectangle in cells.
    std::vector<std::pair<char, Area>> Patches(char only) const
    {
        std::vector<std::pair<char, Area>> found;
        std::vector<std::vector<bool>> seen(Rows(), std::vector<bool>(Columns(), false));
        for (int row = 0; row < Rows(); ++row) {
            for (int col = 0; col < Columns(); ++col) {
                const char c = CharAt(col, row);
                // A filter of 0 takes every house letter, and any other value takes just that
                // character. Squares already claimed by an earlier patch are passed over.
                if (seen[row][col] ||
                    !(only == 0 ? (c >= 'A' && c <= 'Z' && c != 'P' && c != 'M') : c == only)) {
                    continue;
                }
                int c0 = col;
                int c1 = col;
                int r0 = row;
                int r1 = row;
                // A flood fill with an explicit stack, which widens the bounds with each square it
                // takes out.
                std::vector<std::pair<int, int>> open{{col, row}};
                seen[row][col] = true;
                while (!open.empty()) {
                    const auto [x, y] = open.back();
                    open.pop_back();
                    c0 = std::min(c0, x);
                    c1 = std::max(c1, x);
                    r0 = std::min(r0, y);
                    r1 = std::max(r1, y);
                    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                    for (const auto& step : steps) {
                        const int nx = x + step[0];
                        const int ny = y + step[1];
                        // Only squares that share a side and have the same character join. Two
                        // neighbouring houses with one letter thus become a single large house,
                        // while squares that touch at a corner stay apart.
                        if (ny >= 0 && ny < Rows() && nx >= 0 && nx < Columns() && !seen[ny][nx] &&
                            CharAt(nx, ny) == c) {
                            // Marking on entry, not on removal, keeps a square from being put on
                            // the stack twice.
                            seen[ny][nx] = true;
                            open.emplace_back(nx, ny);
                        }
                    }
                }
                // The result is the bounding rectangle, so an L-shaped patch also covers the
                // squares in its notch, and whatever was painted there is overwritten.
                const Area first = CharArea(c0, r0);
                const Area last = CharArea(c1, r1);
                found.emplace_back(c, Area{first.x0, first.z0, last.x1, last.z1});
            }
        }
        return found;
    }
    // Passes 0 for the filter, which leaves out P and M.
    std::vector<std::pair<char, Area>> HousePatches() const { return Patches(0); }

    // --- ground --------------------------------------------------------------------------------

    void LayGround()
    {
        const int deep = m("deep");
        const int under = m("under");
        const Area all{ox, oz, ox + Columns() * size - 1, oz + Rows() * size - 1};
        for (int z = all.z0; z <= all.z1; ++z) {
            for (int x = all.x0; x <= all.x1; ++x) {
                for (int y = 1; y < ground; ++y) {
                    // With the ground at 20, layers 1 to 15 are deep and 16 to 19 are under. Layer
                    // 20 itself is left for the road, lawn and other painters to fill.
                    paint.Set(x, y, z, y < ground - SOIL_DEPTH ? deep : under);
                }
                for (int y = ground + 1; y <= CLEAR_HEIGHT; ++y) {
                    paint.Air(x, y, z);
                }
            }
        }
    }

    void Lawn(const Area& area)
    {
        const int lawn = m("lawn");
        const std::vector<int> flowers = m.List("flowers");
        for (int z = area.z0; z <= area.z1; ++z) {
            for (int x = area.x0; x <= area.x1; ++x) {
                paint.Set(x, ground, z, lawn);
                const uint32_t h = Hash(x, z, 1);
                // About 7 cells in 100 get a flower. The kind is taken from higher bits of the
                // same hash, so it does not simply follow from the test that let the cell through.
                if (h % 100 < 7) {
                    paint.Set(x, ground + 1, z, flowers[(h >> 8) % flowers.size()]);
                }
            }
        }
    }

    void Road(int col, int row)
    {
        const Area area = CharArea(col, row);
        const bool alongX =
            KindAt(col - 1, row) == Ground::Road || KindAt(col + 1, row) == Ground::Road;
        const bool alongZ =
            KindAt(col, row - 1) == Ground::Road || KindAt(col, row + 1) == Ground::Road;
        // A bend counts as a crossing too, since it has road neighbours on both axes. Both are
        // left without markings.
        const bool crossing = alongX && alongZ;
        // The last stretch before a crossing carries a zebra crossing.
        const bool zebraX =
            alongX && !alongZ &&
            (KindAt(col - 1, row - 1) == Ground::Road || KindAt(col + 1, row - 1) == Ground::Road ||
             KindAt(col - 1, row + 1) == Ground::Road || KindAt(col + 1, row + 1) == Ground::Road);
        const bool zebraZ =
            alongZ && !alongX &&
            (KindAt(col - 1, row - 1) == Ground::Road || KindAt(col + 1, row - 1) == Ground::Road ||
             KindAt(col - 1, row + 1) == Ground::Road || KindAt(col + 1, row + 1) == Ground::Road);
        const int road = m("road");
        const int marking = m("marking");
        for (int z = area.z0; z <= area.z1; ++z) {
            for (int x = area.x0; x <= area.x1; ++x) {
                const int across = alongX ? z - area.z0 : x - area.x0;
                const int along = alongX ? x - area.x0 : z - area.z0;
                bool marked = false;
                if (zebraX || zebraZ) {
                    // With 4 cells per square this marks rows 0 and 2 across the road, each from 1
                    // to 2 along it, so that the first and last cells stay plain.
                    marked = across % 2 == 0 && along > 0 && along < size - 1;
                } else if (!crossing) {
                    // A line two cells wide, at 1 and 2 across when the square has 4 cells. The
                    // dashes go by world position and not by place in the square, so they run on
                    // evenly over square borders: 12 to 14 marked, 15 to 17 plain.
                    const int centre = size / 2;
                    const int position = alongX ? x : z;
                    marked = (across == centre - 1 || across == centre) && position % 6 < 3;
                }
                paint.Set(x, ground, z, marked ? marking : road);
            }
        }
    }

    void Pavement(int col, int row)
    {
        const Area area = CharArea(col, row);
        const int pavement = m("pavement");
        const int kerb = m("kerb");
        for (int z = area.z0; z <= area.z1; ++z) {
            for (int x = area.x0; x <= area.x1; ++x) {
                // Only cells that share a side with road become kerb. The test is made per cell,
                // so it also finds road in a neighbouring square.
                const bool byRoad = IsRoadCell(x - 1, z) || IsRoadCell(x + 1, z) ||
                                    IsRoadCell(x, z - 1) || IsRoadCell(x, z + 1);
                paint.Set(x, ground, z, byRoad ? kerb : pavement);
            }
        }
        // A lamp on every third stretch by the road, one cell in from the kerb.
        if ((col * 7 + row * 3) % 3 != 0) {
            // The row adds a multiple of 3 and 7 leaves a remainder of 1, so the test depends on
            // the column alone: columns 0, 3 and 6 pass, whatever the row.
            return;
        }
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            // The sides are tried in the order +x, -x, +z, -z, and the first with road takes the
            // lamp, so a square between two roads still gets only one.
            if (KindAt(col + step[0], row + step[1]) != Ground::Road) {
                continue;
            }
            const int cx = area.x0 + size / 2;
            const int cz = area.z0 + size / 2;
            // On the axis toward the road the lamp stands one cell in from the edge, and on the
            // other axis in the middle. For a square from x 8 to 11 with road at +x, that is x 10.
            const int x = step[0] > 0 ? area.x1 - 1 : step[0] < 0 ? area.x0 + 1 : cx;
            const int z = step[1] > 0 ? area.z1 - 1 : step[1] < 0 ? area.z0 + 1 : cz;
            StreetLamp(x, z);
            return;
        }
    }

    void StreetLamp(int x, int z)
    {
        // Both distances must be below 3 to skip the lamp, so the free area is a square of 5 by 5
        // cells round the spawn. This relies on city.spawn being set before the town is built.
        if (std::abs(x - city.spawn.x) < SPAWN_CLEARANCE &&
            std::abs(z - city.spawn.z) < SPAWN_CLEARANCE) {
            return;
        }
        const int post = m("lampPost");
        paint.Fill({x, ground + 1, z}, {x, ground + 3, z}, post);
        paint.Set(x, ground + 4, z, m("lampHead"));
    }

    void Tree(int x, int z, uint32_t h)
    {
        const std::vector<int> leaves = m.List("leaves");
        // The caller's hash settles both the leaf kind and the trunk, which is 4 or 5 cells high.
        const int leaf = leaves[h % leaves.size()];
        const int trunkTop = ground + 4 + static_cast<int>((h >> 4) % 2);
        paint.Fill({x, ground + 1, z}, {x, trunkTop, z}, m("trunk"));
        const int radius = 2;
        for (int dy = -1; dy <= 2; ++dy) {
            for (int dz = -radius; dz <= radius; ++dz) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The reach is 2 for the lower three layers and 1 for the top one. With the
                    // limit of r * r + 1, a reach of 2 takes in (2, 1), whose sum is 5, but not
                    // (2, 2), whose sum is 8. The centre is skipped up to the trunk's top, so
                    // leaves do not replace the trunk.
                    const int r = dy > 0 ? radius - dy + 1 : radius;
                    if (dx * dx + dz * dz > r * r + 1 || (dx == 0 && dz == 0 && dy <= 0)) {
                        continue;
                    }
                    // A few gaps, so the crown does not look cut from one block.
                    if (Hash(x + dx, z + dz, static_cast<uint32_t>(7 + dy)) % 9 == 0) {
                        // The salt changes with the layer, from 6 to 9, so the gaps do not line up
                        // from one layer to the next.
                        continue;
                    }
                    paint.Set(x + dx, trunkTop + dy, z + dz, leaf);
                }
            }
        }
    }

    // --- the park ------------------------------------------------------------------------------

    void Park(const Area& area)
    {
        const int lawn = m("lawn");
        const int path = m("path");
        const std::vector<int> flowers = m.List("flowers");
        const int cx = (area.x0 + area.x1) / 2;
        const int cz = (area.z0 + area.z1) / 2;
        // The ring path is the two-cell band between this rectangle and the same one inset by 2.
        // The cross through the middle is three cells wide.
        const Area ring = area.Inset(3);
        const auto isPath = [&](int x, int z) {
            const bool cross = std::abs(x - cx) <= 1 || std::abs(z - cz) <= 1;
            const bool onRing = ring.Contains(x, z) && !ring.Inset(2).Contains(x, z);
            return cross || onRing;
        };
        // The pond lies in the quarter toward -x and +z.
        // On a whole cell: cities are built the same on every machine.
        const int pondCellX = area.x0 + (cx - area.x0) / 2;
        // For a park from 0 to 39 on both axes the centre is 19, which puts the pond at x 9, z 29
        // with a radius of 40 / 9, about 4.4.
        const int pondCellZ = cz + (area.z1 - cz) / 2;
        const auto pondX = static_cast<float>(pondCellX);
        const auto pondZ = static_cast<float>(pondCellZ);
        const float pondRadius = static_cast<float>(area.Width()) / 9.0f;
        const auto pondDistance = [&](int x, int z) {
            const float dx = static_cast<float>(x) - pondX;
            const float dz = static_cast<float>(z) - pondZ;
            // Weighting z by 1.6 flattens the circle into an oval: a radius of 4.4 reaches 4.4
            // cells along x but only about 3.5 along z.
            return std::sqrt(dx * dx + dz * dz * 1.6f);
        };
        for (int z = area.z0; z <= area.z1; ++z) {
            for (int x = area.x0; x <= area.x1; ++x) {
                const float pond = pondDistance(x, z);
                // The tests run in order of precedence. Water and shore come before paths, so a
                // path stops at the pond, and paths come before the hedge, which leaves the
                // openings in it.
                if (pond < pondRadius) {
                    // The water is two cells deep and replaces the top layer of soil.
                    paint.Set(x, ground - 1, z, m("water"));
                    paint.Set(x, ground, z, m("water"));
                    continue;
                }
                if (pond < pondRadius + 1.2f) {
                    paint.Set(x, ground, z, m("shore"));
                    if (Hash(x, z, 3) % 5 == 0) {
                        paint.Set(x, ground + 1, z, m("reeds"));
                    }
                    continue;
                }
                if (isPath(x, z)) {
                    paint.Set(x, ground, z, path);
                    continue;
                }
                paint.Set(x, ground, z, lawn);
                // A hedge round the park, open where the paths leave it.
                const bool edge = x == area.x0 || x == area.x1 || z == area.z0 || z == area.z1;
                if (edge) {
                    paint.Set(x, ground + 1, z, m("hedge"));
                    continue;
                }
                const uint32_t h = Hash(x, z, 11);
                if (h % 100 < 12) {
                    paint.Set(x, ground + 1, z, flowers[(h >> 8) % flowers.size()]);
                }
            }
        }
        // Trees on the lawns, clear of paths, pond and fountain.
        constexpr int TREE_SPACING = 6;
        // Trees start from a grid with steps of 6 and are shifted by -1 to 1 on each axis, so the
        // rows look less regular.
        for (int z = area.z0 + 2; z <= area.z1 - 2; z += TREE_SPACING) {
            for (int x = area.x0 + 2; x <= area.x1 - 2; x += TREE_SPACING) {
                const uint32_t h = Hash(x, z, 5);
                const int tx = x + static_cast<int>(h % 3) - 1;
                const int tz = z + static_cast<int>((h >> 3) % 3) - 1;
                // A crown reaches 2 cells from the trunk, so a margin of 3 keeps it off the water.
                bool clear = pondDistance(tx, tz) > pondRadius + 3.0f;
                for (int dz = -2; dz <= 2 && clear; ++dz) {
                    for (int dx = -2; dx <= 2 && clear; ++dx) {
                        // Every cell of the 5 by 5 square under the crown has to be off the paths.
                        clear = !isPath(tx + dx, tz + dz);
                    }
                }
                // The shift can move a tree from the grid's first column, x0 + 2, to x0 + 1, where
                // its crown would stick out of the park. This check drops such a tree.
                if (clear && area.Inset(2).Contains(tx, tz)) {
                    Tree(tx, tz, h);
                }
            }
        }
        // Painted after the paths because it stands on the place where they cross and replaces it.
        Fountain(cx, cz);
        // Benches facing the fountain along the paths, and lamps where the paths cross the ring.
        const int bench = m("bench");
        // The paths reach 1 cell to each side of the centre line, so an offset of 2 puts the
        // benches right beside them.
        for (const int d : {-5, 5}) {
            paint.Set(cx + d, ground + 1, cz + 2, bench);
            paint.Set(cx + d, ground + 1, cz - 2, bench);
            paint.Set(cx + 2, ground + 1, cz + d, bench);
            paint.Set(cx - 2, ground + 1, cz + d, bench);
        }
        for (const int d : {-1, 1}) {
            // In a park from 0 to 39 the ring runs from 3 to 36 and the centre is 19. The two
            // lamps on this axis then come out at x 19 - 16 - 2 = 1 and 19 + 16 + 2 = 37, just
            // outside the ring, with z 21 beside the path.
            StreetLamp(cx + d * (cx - ring.x0) + d * 2, cz + 2);
            StreetLamp(cx - 2, cz + d * (cz - ring.z0) + d * 2);
        }
    }

    void Fountain(int cx, int cz)
    {
        const int stone = m("fountain");
        const int water = m("water");
        constexpr int RADIUS = 3;
        for (int dz = -RADIUS; dz <= RADIUS; ++dz) {
            for (int dx = -RADIUS; dx <= RADIUS; ++dx) {
                const int d = dx * dx + dz * dz;
                if (d > RADIUS * RADIUS + 1) {
                    continue;
                }
                paint.Set(cx + dx, ground, cz + dz, stone);
                // Squared distances up to 10 belong to the basin, and those above 5 are rim. So
                // (2, 1) is water, (2, 2) is rim and (3, 2) is left out.
                const bool rim = d > (RADIUS - 1) * (RADIUS - 1) + 1;
                paint.Set(cx + dx, ground + 1, cz + dz, rim ? stone : water);
            }
        }
        // The column goes in after the basin because it replaces the water in the middle cell.
        paint.Fill({cx, ground + 1, cz}, {cx, ground + 3, cz}, stone);
        paint.Set(cx, ground + 4, cz, m("fountainLamp"));
    }

    // --- the market square ---------------------------------------------------------------------

    void Market(const Area& area)
    {
        const int plaza = m("plaza");
        const int path = m("path");
        for (int z = area.z0; z <= area.z1; ++z) {
            for (int x = area.x0; x <= area.x1; ++x) {
                const bool border = x == area.x0 || x == area.x1 || z == area.z0 || z == area.z1;
                // The border and every fourth diagonal use the path block, which gives the square
                // a slanted pattern.
                paint.Set(x, ground, z, border || (x + z) % 4 == 0 ? path : plaza);
            }
        }
        const std::vector<int> awnings = m.List("awning");
        const int stalls = 4;
        // In a market 40 cells wide the spacing is 10, so the stalls begin 2, 12, 22 and 32 cells
        // from the edge. Each is 4 cells wide and 3 deep.
        const int spacing = area.Width() / stalls;
        for (int i = 0; i < stalls; ++i) {
            const int x0 = area.x0 + 2 + i * spacing;
            const int z0 = area.z0 + 3;
            Stall({x0, z0, x0 + 3, z0 + 2}, awnings[static_cast<size_t>(i) % awnings.size()], i);
        }
        const int cx = (area.x0 + area.x1) / 2;
        const int cz = area.z1 - 3;
        StreetLamp(cx - 6, cz);
        StreetLamp(cx + 6, cz);
        const std::vector<int> flowers = m.List("flowers");
        // Each step of 3 is one hedge, one flower and one free cell, so people can walk through
        // the row.
        for (int x = area.x0 + 2; x <= area.x1 - 2; x += 3) {
            paint.Set(x, ground + 1, area.z1 - 1, m("hedge"));
            paint.Set(x + 1, ground + 1, area.z1 - 1,
                      flowers[static_cast<size_t>(x) % flowers.size()]);
        }
    }

    void Stall(const Area& a, int awning, int n)
    {
        const int post = m("fence");
        for (const int x : {a.x0, a.x1}) {
            for (const int z : {a.z0, a.z1}) {
                paint.Fill({x, ground + 1, z}, {x, ground + 2, z}, post);
            }
        }
        // The counter along the front, goods on it.
        for (int x = a.x0 + 1; x < a.x1; ++x) {
            // The number is the stall's place in the row, so crates and barrels alternate from
            // stall to stall.
            paint.Set(x, ground + 1, a.z1, n % 2 == 0 ? m("crate") : m("barrel"));
        }
        // The roof lies right on the posts, which are two cells high, and leaves two free cells
        // beneath it.
        paint.Fill({a.x0, ground + 3, a.z0}, {a.x1, ground + 3, a.z1}, awning);
    }

    // --- houses --------------------------------------------------------------------------------

    int DoorSide(const Area& lot) const
    {
        // The wall that faces pavement: -z, +z, -x, +x in that order of preference.
        const int cMid = ((lot.x0 + lot.x1) / 2 - ox) / size;
        const int rMid = ((lot.z0 + lot.z1) / 2 - oz) / size;
        const int c0 = (lot.x0 - ox) / size;
        const int c1 = (lot.x1 - ox) / size;
        const int r0 = (lot.z0 - oz) / size;
        const int r1 = (lot.z1 - oz) / size;
        // Each wall is judged by the single square beyond its middle, so pavement that only
        // touches a corner of the lot does not count. At the plan's edge that square reads as
        // lawn.
        if (KindAt(cMid, r0 - 1) == Ground::Pavement) {
            return 0;
        }
        if (KindAt(cMid, r1 + 1) == Ground::Pavement) {
            return 1;
        }
        if (KindAt(c0 - 1, rMid) == Ground::Pavement) {
            return 2;
        }
        if (KindAt(c1 + 1, rMid) == Ground::Pavement) {
            return 3;
        }
        // A lot without pavement at any of the four still gets a door, at -z.
        return 0;
    }

    void House(const Area& lot, char letter)
    {
        const auto found = styles.find(letter);
        if (found == styles.end()) {
            throw std::runtime_error(std::string("the recipe has no style \"") + letter + "\"");
        }
        const Style& style = found->second;
        // Covers the whole lot first. The house then replaces the middle, and a margin of one cell
        // stays as garden.
        Lawn(lot);
        const Area walls = lot.Inset(1);
        const Frame frame{walls.Inset(1), DoorSide(lot)};
        // The roof sits on top of the last storey: with the ground at 20 it starts at 25 for one
        // storey and at 30 for two.
        const int roofBase = ground + STOREY * style.storeys;
        for (int s = 0; s < style.storeys; ++s) {
            const int floorY = ground + s * STOREY;
            // The slab reaches under the walls. On an upper storey it is laid in the corner block,
            // and the next fill puts the real floor inside it, so the band shows only from
            // outside.
            paint.Fill({walls.x0, floorY, walls.z0}, {walls.x1, floorY, walls.z1},
                       s == 0 ? style.floor : style.corners);
            paint.Fill({frame.inside.x0, floorY, frame.inside.z0},
                       {frame.inside.x1, floorY, frame.inside.z1}, style.floor);
            Walls(walls, frame, style, floorY, s == 0);
        }
        if (style.shop) {
            FlatRoof(walls, frame, style, roofBase);
            ShopInside(frame, style);
        } else {
            // The roof also lays the ceiling. The rooms are furnished last, since the stairs have
            // to cut through an upper floor that already exists.
            GableRoof(walls, style, roofBase);
            HomeInside(frame, style);
        }
        // A path from the door to the pavement.
        const glm::ivec2 door = frame.At(frame.Width() / 2, 0);
        const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        for (int i = 1; i <= 2; ++i) {
            // Step 1 is the doorway in the wall and step 2 the garden margin, which brings the
            // path to the lot's edge. The air above removes any flower that Lawn has put there.
            paint.Set(door.x + steps[frame.side][0] * i, ground, door.y + steps[frame.side][1] * i,
                      m("path"));
            paint.Air(door.x + steps[frame.side][0] * i, ground + 1,
                      door.y + steps[frame.side][1] * i);
        }
    }

    // Builds one storey, walls and empty room together. The door exists only when withDoor is set,
    // so upper storeys may have a window above it.
    void Walls(const Area& walls, const Frame& frame, const Style& style, int floorY, bool withDoor)
    {
        const glm::ivec2 door = frame.At(frame.Width() / 2, 0);
        const int stepsOut[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        const glm::ivec2 doorWall{door.x + stepsOut[frame.side][0],
                                  door.y + stepsOut[frame.side][1]};
        for (int z = walls.z0; z <= walls.z1; ++z) {
            for (int x = walls.x0; x <= walls.x1; ++x) {
                const bool onX = x == walls.x0 || x == walls.x1;
                const bool onZ = z == walls.z0 || z == walls.z1;
                if (!onX && !onZ) {
                    for (int y = floorY + 1; y <= floorY + WALL_HEIGHT; ++y) {
                        // Empties the room, which on the ground floor also removes the lawn's
                        // flowers.
                        paint.Air(x, y, z);
                    }
                    continue;
                }
                const bool corner = onX && onZ;
                const int along = onZ ? x - walls.x0 : z - walls.z0;
                const bool doorFace = withDoor && ((frame.side < 2 && onZ && z == doorWall.y) ||
                                                   (frame.side >= 2 && onX && x == doorWall.x));
                const bool isDoor = withDoor && x == doorWall.x && z == doorWall.y;
                // Covers the door's column and the one on either side, which stay free of windows
                // so that the door has solid wall round it.
                const bool nearDoor =
                    withDoor && std::abs(x - doorWall.x) + std::abs(z - doorWall.y) <= 1;
                for (int y = floorY + 1; y <= floorY + WALL_HEIGHT; ++y) {
                    const int level = y - floorY;
                    int id = corner ? style.corners : style.walls;
                    // The opening is two cells high, and the two levels above it are wall.
                    if (isDoor && level <= 2) {
                        paint.Air(x, y, z);
                        continue;
                    }
                    // On a shop's door side nearly the whole wall is glass up to level 3.
                    const bool shopWindow =
                        !corner && style.shop && doorFace && !nearDoor && level <= 3;
                    // Elsewhere there are windows at 1, 4, 7 and so on along the wall, two cells
                    // high.
                    const bool rowWindow =
                        !corner && !nearDoor && along % 3 == 1 && (level == 2 || level == 3);
                    if (shopWindow || rowWindow) {
                        id = style.window;
                    }
                    paint.Set(x, y, z, id);
                }
            }
        }
    }

    void GableRoof(const Area& walls, const Style& style, int roofBase)
    {
        // The ridge follows the longer side, which keeps the roof low. From here on, a runs across
        // the ridge and b along it, so one loop serves both directions.
        const bool ridgeAlongX = walls.Width() >= walls.Depth();
        // One cell larger than the walls on each side, which makes the overhang and fills the lot
        // exactly.
        const Area eaves = walls.Inset(-1);
        const int a0 = ridgeAlongX ? eaves.z0 : eaves.x0;
        const int a1 = ridgeAlongX ? eaves.z1 : eaves.x1;
        const int b0 = ridgeAlongX ? eaves.x0 : eaves.z0;
        const int b1 = ridgeAlongX ? eaves.x1 : eaves.z1;
        const int gable0 = ridgeAlongX ? walls.x0 : walls.z0;
        const int gable1 = ridgeAlongX ? walls.x1 : walls.z1;
        const auto set = [&](int across, int y, int alongRidge, int id) {
            if (ridgeAlongX) {
                paint.Set(alongRidge, y, across, id);
            } else {
                paint.Set(across, y, alongRidge, id);
            }
        };
        // The ceiling closes the rooms below.
        paint.Fill({walls.x0, roofBase, walls.z0}, {walls.x1, roofBase, walls.z1}, style.floor);
        int k = 0;
        // Each turn goes one layer up and moves both slopes one cell in. With eaves from 0 to 8
        // they meet in one cell at k = 4, which becomes the ridge; with 0 to 9 they end side by
        // side at 4 and 5.
        for (; a0 + k <= a1 - k; ++k) {
            const int y = roofBase + k;
            const int low = a0 + k;
            const int high = a1 - k;
            for (int b = b0; b <= b1; ++b) {
                set(low, y, b, low == high ? style.ridge : style.roof);
                set(high, y, b, low == high ? style.ridge : style.roof);
                for (int across = low + 1; across < high; ++across) {
                    // Between the slopes, the two end walls are filled up to form the gables, with
                    // one window in the middle of the third layer. Elsewhere the attic is emptied,
                    // except in the lowest layer, where that would remove the ceiling laid above.
                    const bool gable = b == gable0 || b == gable1;
                    if (gable) {
                        set(across, y, b,
                            k > 0 && across == (a0 + a1) / 2 && k == 2 ? style.window
                                                                       : style.walls);
                    } else if (k > 0) {
                        set(across, y, b, 0);
                    }
                }
            }
            // For an even width there is no single top cell, so a ridge two cells wide is laid one
            // layer higher.
            if (high - low == 1) {
                for (int b = b0; b <= b1; ++b) {
                    set(low, y + 1, b, style.ridge);
                    set(high, y + 1, b, style.ridge);
                }
                break;
            }
        }
    }

    void FlatRoof(const Area& walls, const Frame& frame, const Style& style, int roofBase)
    {
        paint.Fill({walls.x0, roofBase, walls.z0}, {walls.x1, roofBase, walls.z1}, style.roof);
        for (int z = walls.z0; z <= walls.z1; ++z) {
            for (int x = walls.x0; x <= walls.x1; ++x) {
                if (x == walls.x0 || x == walls.x1 || z == walls.z0 || z == walls.z1) {
                    // A raised edge, one cell high, round the roof.
                    paint.Set(x, roofBase + 1, z, style.ridge);
                }
            }
        }
        // A striped awning over the shop window.
        const std::vector<int> awnings = m.List("awning");
        const int stepsOut[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        for (int u = -1; u <= frame.Width(); ++u) {
            const glm::ivec2 at = frame.At(u, 0);
            // Two steps out from the room's first row is the cell in front of the wall; one step
            // would be the wall itself.
            const int x = at.x + stepsOut[frame.side][0] * 2;
            const int z = at.y + stepsOut[frame.side][1] * 2;
            paint.Set(x, ground + WALL_HEIGHT, z, awnings[static_cast<size_t>((u + 1) / 2) % 2]);
        }
    }

    // Places one piece of furniture by its position in the room. Anything outside the room is
    // dropped, so the fixed layouts below lose pieces in a small house and never break into its
    // walls. The height is not checked here.
    void Put(const Frame& frame, int u, int v, int y, int id, int facing = 0)
    {
        if (u < 0 || v < 0 || u >= frame.Width() || v >= frame.Depth()) {
            return;
        }
        const glm::ivec2 at = frame.At(u, v);
        paint.Set(at.x, y, at.y, id, facing);
    }

    void HomeInside(const Frame& f, const Style& style)
    {
        const int w = f.Width();
        const int d = f.Depth();
        const int y = ground + 1;
        const int facing = f.side;
        // Kitchen along the back wall, bookshelves in the back corner.
        const int kitchen[] = {m("counter"), m("stove"), m("counter"), m("cabinet")};
        for (int i = 0; i < 4; ++i) {
            // In a room 8 cells wide the four pieces stand at u 4 to 7, ending at the right wall.
            Put(f, w - 4 + i, d - 1, y, kitchen[i], facing);
        }
        Put(f, 0, d - 1, y, m("bookshelf"));
        Put(f, 0, d - 1, y + 1, m("bookshelf"));
        // The table with its chairs, on a carpet.
        const int tu = w / 2;
        const int tv = d / 2;
        // The carpet is 5 by 3 cells and lies on the same layer as the furniture, so the table and
        // chairs have to come after it to replace its cells.
        for (int v = tv - 1; v <= tv + 1; ++v) {
            for (int u = tu - 2; u <= tu + 2; ++u) {
                Put(f, u, v, y, style.carpet);
            }
        }
        Put(f, tu, tv, y, m("table"));
        Put(f, tu - 1, tv, y, m("chair"), 1);
        Put(f, tu + 1, tv, y, m("chair"), 3);
        Put(f, 0, 0, y, m("pot"));
        Put(f, w - 1, 0, y, m("pot"));
        // The fourth cell of wall height, right below the ceiling.
        Put(f, tu, tv, y + WALL_HEIGHT - 1, m("ceilingLamp"));
        // With a single storey the bed has to fit downstairs, along the right wall, and there are
        // no stairs to build.
        if (style.storeys == 1) {
            Put(f, w - 1, 2, y, m("bed"), facing);
            Put(f, w - 1, 3, y, m("bed"), facing);
            Put(f, w - 1, 1, y, m("cabinet"));
            return;
        }
        // Steps up along the left wall, through a hole in the upper floor.
        const int upper = ground + STOREY;
        for (int i = 0; i < 4; ++i) {
            // Step i is a solid column i + 1 cells high. The last one ends at ground + 4, one
            // below the upper floor at ground + 5.
            for (int h = 0; h <= i; ++h) {
                Put(f, 0, 1 + i, y + h, style.floor);
            }
            // Opens the floor above the steps to give headroom, and the column beside them too,
            // apart from its first cell.
            Put(f, 0, 1 + i, upper, 0);
            Put(f, 1, 1 + i, upper, i == 0 ? style.floor : 0);
        }
        // Puts back the floor beside the top step as a place to step off, which leaves the side
        // opening at v 2 and 3.
        Put(f, 1, 4, upper, style.floor);
        for (int i = 0; i < 4; ++i) {
            // Clears the ground floor beside the steps, where the carpet or a chair may lie in a
            // narrow room. It must therefore run after both are placed.
            Put(f, 1, i + 1, y, 0);
        }
        const int up = upper + 1;
        for (int v = 1; v <= d - 2; ++v) {
            // Starting at u 3 keeps the carpet away from the stairwell, which takes up u 0 and 1.
            for (int u = 3; u <= w - 2; ++u) {
                Put(f, u, v, up, style.carpet);
            }
        }
        Put(f, w - 1, d - 2, up, m("bed"), facing);
        Put(f, w - 1, d - 3, up, m("bed"), facing);
        Put(f, w - 1, 0, up, m("cabinet"));
        Put(f, 3, d - 1, up, m("bookshelf"));
        Put(f, 4, d - 1, up, m("barrel"));
        Put(f, w / 2, d / 2, up + WALL_HEIGHT - 1, m("ceilingLamp"));
    }

    void ShopInside(const Frame& f, const Style& style)
    {
        const int w = f.Width();
        const int d = f.Depth();
        const int y = ground + 1;
        // A counter across the room with a way round at one end; goods on shelves behind it.
        for (int u = 1; u < w - 1; ++u) {
            // In a room 8 cells wide the counter covers u 1 to 6, so the cells against both side
            // walls stay open.
            Put(f, u, d - 3, y, m("counter"), f.side);
        }
        const int goods[] = {m("bookshelf"), m("barrel"), m("crate")};
        for (int u = 0; u < w; ++u) {
            const int good = goods[static_cast<size_t>(u) % 3];
            Put(f, u, d - 1, y, good);
            // The goods are stacked two high. Crates get a barrel on top, and the other kinds are
            // repeated.
            Put(f, u, d - 1, y + 1, good == m("crate") ? m("barrel") : good);
        }
        // Each table takes up three cells: itself, a chair and a gap. At a width of 8 that puts
        // tables at u 1 and 4 with chairs at 2 and 5.
        for (int u = 1; u < w - 1; u += 3) {
            Put(f, u, 1, y, m("table"));
            Put(f, u + 1, 1, y, m("chair"), 3);
        }
        for (int u = 2; u < w - 2; ++u) {
            Put(f, u, 0, y, style.carpet);
        }
        Put(f, 0, 0, y, m("pot"));
        Put(f, w - 1, 0, y, m("pot"));
        Put(f, w / 2, d / 2, y + WALL_HEIGHT - 1, m("ceilingLamp"));
        Put(f, 1, d / 2, y + WALL_HEIGHT - 1, m("ceilingLamp"));
        Put(f, w - 2, d / 2, y + WALL_HEIGHT - 1, m("ceilingLamp"));
    }

    Materials m;
    const CityBuilder::BlockIds& ids;
    // Filled in place; the caller reads the result from its own city after Build.
    CityBuilder::City& city;
    Painter paint;
    std::vector<std::string> plan;
    std::map<char, Style> styles;
    int ox = 0;
    int oz = 0;
    // The y of the surface layer: roads and lawns lie in it, and things that stand on them start
    // one above.
    int ground = 0;
    // Cells per plan character along each side.
    int size = 4;
};

} // namespace

CityBuilder::City CityBuilder::Build(const Json& recipe, const BlockIds& ids)
{
    if (!recipe.is_object()) {
        throw std::runtime_error("the recipe is not a JSON object");
    }
    const int version = recipe.value("serializeVersion", 0);
    // A chunk holds 256 cells per layer. Town divides by 256 again to get the height at which
    // Painter stops.
    City city{recipe.value("name", std::string()),
              recipe.value("description", std::string()),
              recipe.value("biome", std::string("Land")),
              recipe.value("seed", 0),
              version,
              {},
              NeoSnapshot(VoxelData::HeightForVersion(version) * 256)};
    try {
        const Json& spawn = recipe.at("spawn");
        // This has to happen before the town is built, because street lamps keep their distance
        // from the spawn.
        city.spawn = {spawn.at(0).get<int>(), spawn.at(1).get<int>(), spawn.at(2).get<int>()};
        Town(recipe, ids, city).Build();
    } catch (const nlohmann::json::exception& error) {
        // JSON errors such as a wrong type or a short array become runtime errors, so callers see
        // the same type as for the errors Town raises itself.
        throw std::runtime_error(std::string("the recipe is malformed: ") + error.what());
    }
    return city;
}

CityBuilder::BlockIds
CityBuilder::IdsFromDefinitions(const std::vector<std::string>& definitionTexts)
{
    // Shared, because the returned function outlives this call, and its copies then use one map
    // instead of each carrying their own.
    auto byName = std::make_shared<std::map<std::string, int, std::less<>>>();
    for (const std::string& text : definitionTexts) {
        Json file;
        std::string error;
        if (!JsonText::Parse(text, file, &error) || !file.contains("blocks")) {
            throw std::runtime_error("a block definition file is unreadable: " + error);
        }
        // If a name occurs more than once, even across texts, the last id read counts.
        for (const auto& block : file["blocks"]) {
            (*byName)[block.at("name").get<std::string>()] = block.at("id").get<int>();
        }
    }
    return [byName](const std::string& name) {
        const auto found = byName->find(name);
        if (found == byName->end()) {
            // An unknown name stops the build instead of turning into some default block, so a
            // misspelt material is noticed at once.
            throw std::runtime_error("the palette has no block \"" + name + "\"");
        }
        return found->second;
    };
}

CityBuilder::BlockIds CityBuilder::IdsFromContent(const std::string& assetFolder)
{
    std::vector<std::string> definitions;
    for (const auto& file :
         BlockPalleteLoader::ReadFolder(BlockPalleteLoader::DefaultBlockFolder(assetFolder))) {
        definitions.push_back(file.text);
    }
    return IdsFromDefinitions(definitions);
}

std::vector<uint8_t> CityBuilder::PresetData(const NeoSnapshot& cells)
{
    return ByteEncoder::Compress(cells.GenCommitBytes());
}

std::vector<uint8_t> CityBuilder::CompressedSnapshotData(const NeoSnapshot& cells)
{
    // The file form is passed on as it is, while PresetData compresses the commit bytes itself.
    return cells.ToFileBytes();
}

// Gives nothing for a chunk without changes, for an index outside the stored words and for a word
// of 0, so a caller cannot tell these cases apart.
std::optional<CellWord> CityBuilder::WordAt(const NeoSnapshot& cells, glm::ivec3 cell)
{
    const ChunkCoord chunk = ChunkCoord::FromCell(cell.x, cell.z);
    const ChunkChanges* changes = cells.GetChunk(chunk.LongIndex());
    // The same layout that Painter::Set writes. A negative y makes the index negative, which the
    // next check catches before the cast.
    const int index = (cell.z - chunk.z * 16) + 16 * (cell.x - chunk.x * 16) + 256 * cell.y;
    if (changes == nullptr || index < 0 || static_cast<size_t>(index) >= changes->words.size() ||
        changes->words[static_cast<size_t>(index)] == 0) {
        return std::nullopt;
    }
    return changes->words[static_cast<size_t>(index)];
}

} // namespace palomir
