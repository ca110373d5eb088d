#include "voxel/light/BlockLighting.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

#include "platform/Log.h"
#include "voxel/cell/CellIndex.h"
#include "voxel/light/LightWorld.h"

namespace palomir {
namespace {

constexpr int WIDTH = 16;
constexpr int LAYER = 256;
/// Light below this level does not cross into a side chunk.
constexpr int MIN_CROSSING_LEVEL = 3;
/// A flooded cell passes light on only from this level.
constexpr int MIN_SPREADING_LEVEL = 2;
/// Darkening leaves strongly absorbing blocks as they are.
constexpr int OPAQUE_LIMIT = -16;
// The darkening box: 16 cells before and 15 after the cell on x and z, 16 below to 72 above.
constexpr int BOX_REACH = 16;
constexpr int BOX_WIDTH = 32;
constexpr int BOX_HEIGHT = 89;

int LevelAt(std::span<const CellWord> cells, std::span<const int> levels, int index)
{
    return levels[static_cast<size_t>(Cell::BlockId(cells[static_cast<size_t>(index)]))];
}

// Side codes: -1 toward z - 1, +1 toward z + 1, -2 toward x - 1, +2 toward x + 1.
ChunkCoord SideChunk(ChunkCoord c, int side)
{
    switch (side) {
    case -2:
        return {c.x - 1, c.z};
    case -1:
        return {c.x, c.z - 1};
    case 1:
        return {c.x, c.z + 1};
    default:
        return {c.x + 1, c.z};
    }
}

// The side order every hand-over walks: (x - 1, z), (x, z - 1), (x, z + 1), (x + 1, z).
constexpr int SIDE_ORDER[4] = {-2, -1, 1, 2};

// The cell in the sending chunk that an outgoing entry came from.
int SourceIndex(const LightEntry& e)
{
    const int step = (e.side == 1 || e.side == -1) ? 1 : WIDTH;
    return e.side < 0 ? e.index - 15 * step : e.index + 15 * step;
}

// The flood's queue is reused between passes: no allocation per cell.
std::vector<int>& FloodQueue()
{
    static std::vector<int> queue;
    return queue;
}

std::optional<ChunkCoord> ChunkOfCell(glm::ivec3 cell)
{
    if (cell.x < 0 || cell.z < 0) {
        return std::nullopt;
    }
    return ChunkCoord(cell);
}

} // namespace

void BlockLighting::CollectEmitters(std::span<const CellWord> cells, std::span<const int> levels,
                                    std::vector<uint8_t>& lightMap, std::vector<int>& seeds)
{
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == 0) {
            continue;
        }
        const int lv = levels[static_cast<size_t>(Cell::BlockId(cells[i]))];
        if (lv > 0) {
            seeds.push_back(static_cast<int>(i));
            lightMap[i] = static_cast<uint8_t>(lv);
        }
    }
}

void BlockLighting::Validate(std::span<const CellWord> cells, std::span<const int> levels,
                             std::span<const Arrival> arrivals, std::vector<uint8_t>& lightMap,
                             std::vector<int>& seeds)
{
    const auto size = static_cast<int>(cells.size());
    for (const Arrival& a : arrivals) {
        if (a.index < 0 || a.index >= size) {
            continue;
        }
        const int lv = LevelAt(cells, levels, a.index);
        if (lv > 0) {
            continue;
        }
        const int light = lightMap[static_cast<size_t>(a.index)];
        const int raised = std::max(a.level, light) + lv;
        if (raised <= light) {
            continue;
        }
        lightMap[static_cast<size_t>(a.index)] = static_cast<uint8_t>(raised);
        seeds.push_back(a.index);
    }
}

void BlockLighting::Flood(std::span<const CellWord> cells, std::span<const int> levels,
                          std::span<const int> seeds, std::vector<uint8_t>& lightMap,
                          std::vector<LightEntry>& outgoing)
{
    const auto size = static_cast<int>(cells.size());
    std::vector<int>& queue = FloodQueue();
    queue.assign(seeds.begin(), seeds.end());
    for (size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        if (i < 0 || i >= size) {
            continue;
        }
        const int light = lightMap[static_cast<size_t>(i)];
        const int local[2] = {i % WIDTH, (i % LAYER) / WIDTH};
        // Axes z, x, y; on each, the negative direction first.
        for (int axis = 0; axis < 3; ++axis) {
            const int step = axis == 0 ? 1 : axis == 1 ? WIDTH : LAYER;
            for (int s = -1; s <= 1; s += 2) {
                // A step across a side goes to the side chunk, whatever lies at the opposite
                // side of this one.
                if (axis < 2 && local[axis] == (s < 0 ? 0 : WIDTH - 1)) {
                    if (light >= MIN_CROSSING_LEVEL) {
                        const int mirror = s < 0 ? i + 15 * step : i - 15 * step;
                        outgoing.push_back({s * (axis + 1), mirror, light - 1});
                    }
                    continue;
                }
                const int n = i + s * step;
                if (n < 0 || n >= size) {
                    continue;
                }
                const int lv = LevelAt(cells, levels, n);
                if (lv > 0) {
                    continue;
                }
                const int raised = light - 1 + lv;
                if (raised > lightMap[static_cast<size_t>(n)]) {
                    lightMap[static_cast<size_t>(n)] = static_cast<uint8_t>(raised);
                    if (raised >= MIN_SPREADING_LEVEL) {
                        queue.push_back(n);
                    }
                }
            }
        }
    }
    queue.clear();
}

void BlockLighting::EmmitLightWhenInit(LightWorld& world, ChunkCoord coord)
{
    const LightWorld::ChunkAccess chunk = world.Find(coord);
    if (chunk.light == nullptr) {
        return;
    }
    ChunkLight& light = *chunk.light;
    const std::span<const int> levels = world.LightLevels();
    light.emmitingBlock.clear();
    CollectEmitters(chunk.cells, levels, light.lightMap, light.emmitingBlock);
    light.otherChunkEmitingBlock.clear();
    const std::vector<Arrival> waiting = CollectEmmitingBlockFromOtherChunk(world, coord);
    Validate(chunk.cells, levels, waiting, light.lightMap, light.emmitingBlock);
    const std::vector<int> seeds = light.emmitingBlock;
    PropogationLight(world, coord, seeds);
}

void BlockLighting::PropogationLight(LightWorld& world, ChunkCoord coord,
                                     std::span<const int> seeds)
{
    const LightWorld::ChunkAccess chunk = world.Find(coord);
    if (chunk.light == nullptr) {
        return;
    }
    ChunkLight& light = *chunk.light;
    Flood(chunk.cells, world.LightLevels(), seeds, light.lightMap, light.otherChunkEmitingBlock);
    light.isEmmitLightFirstTime = true;
    // The hand-over may reach back into this chunk's list; deliver a copy.
    const std::vector<LightEntry> sent = light.otherChunkEmitingBlock;
    HandleEmit(world, coord, sent);
}

std::vector<BlockLighting::Arrival>
BlockLighting::CollectEmmitingBlockFromOtherChunk(LightWorld& world, ChunkCoord coord)
{
    std::vector<Arrival> arrivals;
    for (const int side : SIDE_ORDER) {
        const LightWorld::ChunkAccess neighbour = world.Find(SideChunk(coord, side));
        if (neighbour.light == nullptr) {
            continue;
        }
        // The neighbour's light toward us went out on the opposite side code.
        for (const LightEntry& e : neighbour.light->otherChunkEmitingBlock) {
            if (e.side == -side) {
                arrivals.push_back({e.index, e.level});
            }
        }
    }
    return arrivals;
}

void BlockLighting::HandleEmit(LightWorld& world, ChunkCoord coord,
                               std::span<const LightEntry> entries)
{
    if (entries.empty()) {
        return;
    }
    for (const int side : SIDE_ORDER) {
        std::vector<Arrival> arrivals;
        for (const LightEntry& e : entries) {
            if (e.side == side) {
                arrivals.push_back({e.index, e.level});
            }
        }
        if (arrivals.empty()) {
            continue;
        }
        try {
            HandleLightFromAnotherChunk(world, SideChunk(coord, side), arrivals);
        } catch (const std::exception& e) {
            Log::Warning("Light hand-over to chunk {} failed: {}",
                         SideChunk(coord, side).ToString(), e.what());
        }
    }
}

void BlockLighting::HandleLightFromAnotherChunk(LightWorld& world, ChunkCoord coord,
                                                std::span<const Arrival> arrivals)
{
    const LightWorld::ChunkAccess chunk = world.Find(coord);
    if (chunk.light == nullptr || !chunk.light->isEmmitLightFirstTime || arrivals.empty()) {
        return;
    }
    const std::span<const int> levels = world.LightLevels();
    std::vector<int> seeds;
    Validate(chunk.cells, levels, arrivals, chunk.light->lightMap, seeds);
    if (seeds.empty()) {
        return;
    }
    std::vector<LightEntry> outgoing;
    Flood(chunk.cells, levels, seeds, chunk.light->lightMap, outgoing);
    // Light passing through toward a side chunk that is not lit yet waits here for it, as the
    // chunk's own light does; otherwise the order chunks are lit in would leave dark seams.
    std::vector<LightEntry>& waiting = chunk.light->otherChunkEmitingBlock;
    waiting.insert(waiting.end(), outgoing.begin(), outgoing.end());
    HandleEmit(world, coord, outgoing);
    if (chunk.appeared) {
        world.RequestRebuild(coord);
    }
}

void BlockLighting::RecalculateLighting(LightWorld& world, glm::ivec3 cell)
{
    const std::optional<ChunkCoord> coord = ChunkOfCell(cell);
    if (!coord || cell.y < 0 || cell.y >= world.Height()) {
        return;
    }
    const LightWorld::ChunkAccess chunk = world.Find(*coord);
    if (chunk.light == nullptr) {
        return;
    }
    ChunkLight& light = *chunk.light;
    const int i = CellIndex::GlobalTo1DIndex(cell);
    const int id = Cell::RawId(chunk.cells[static_cast<size_t>(i)]);
    const auto darken = [&] {
        const int last = light.lightMap[static_cast<size_t>(i)];
        light.lightMap[static_cast<size_t>(i)] = 0;
        ShutTheLight(world, last, cell);
    };
    // A source replaced by anything, a dimmer source included, takes its light with it.
    const bool wasSource = std::erase(light.emmitingBlock, i) > 0;
    if (id >= 1 && id <= Cell::MAX_BLOCK_ID) {
        const int lv = world.LightLevels()[static_cast<size_t>(id)];
        if (lv > 0) {
            const auto started = std::chrono::steady_clock::now();
            if (wasSource && light.lightMap[static_cast<size_t>(i)] > lv) {
                darken();
            }
            light.emmitingBlock.push_back(i);
            light.lightMap[static_cast<size_t>(i)] = static_cast<uint8_t>(lv);
            // The light other sources sent toward a side chunk not lit yet stays waiting for
            // it: dropped here, that chunk would be lit without it and show a dark seam.
            const int seed[1] = {i};
            PropogationLight(world, *coord, seed);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - started;
            Log::Debug("PropogationLight {}ms", took.count());
        } else if (lv < 0 || wasSource) {
            darken();
        }
        return;
    }
    if (wasSource) {
        darken();
    } else {
        PropogationLightAround(world, cell);
    }
}

void BlockLighting::PropogationLightAround(LightWorld& world, glm::ivec3 cell)
{
    const glm::ivec3 around[6] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0},
                                  {1, 0, 0}, {0, 0, 1},  {0, 0, -1}};
    std::vector<std::pair<ChunkCoord, std::vector<int>>> groups;
    for (const glm::ivec3& step : around) {
        const glm::ivec3 n = cell + step;
        const std::optional<ChunkCoord> coord = ChunkOfCell(n);
        if (!coord || world.Find(*coord).light == nullptr) {
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == *coord; });
        if (group == groups.end()) {
            groups.push_back({*coord, {}});
            group = groups.end() - 1;
        }
        group->second.push_back(CellIndex::GlobalTo1DIndex(n));
    }
    for (const auto& [coord, seeds] : groups) {
        PropogationLight(world, coord, seeds);
    }
}

namespace {

// Per-pass marks over the darkening box, reused between passes: a stamp per cell instead of
// clearing 90 000 flags each time.
struct BoxMarks {
    std::vector<uint32_t> visited = std::vector<uint32_t>(BOX_WIDTH * BOX_HEIGHT * BOX_WIDTH, 0);
    std::vector<uint32_t> cleared = std::vector<uint32_t>(BOX_WIDTH * BOX_HEIGHT * BOX_WIDTH, 0);
    uint32_t pass = 0;

    static int Slot(glm::ivec3 d) { return (d.x * BOX_HEIGHT + d.y) * BOX_WIDTH + d.z; }
};

BoxMarks& Marks()
{
    static BoxMarks marks;
    return marks;
}

struct Darkened {
    ChunkCoord coord;
    LightWorld::ChunkAccess chunk;
    std::vector<int> reEmit;
};

/// One darkening pass around a cell: it clears the light that came through the cell, then lets
/// the brighter cells at the edge of what it cleared shine back in.
class DarkeningPass {
public:
    DarkeningPass(LightWorld& world, glm::ivec3 cell)
        : world(world), levels(world.LightLevels()), height(world.Height()), marks(Marks()),
          origin(cell - glm::ivec3(BOX_REACH))
    {
        ++marks.pass;
        // The cell itself was cleared by the caller: light it sent out is gone too.
        marks.cleared[static_cast<size_t>(BoxMarks::Slot(glm::ivec3(BOX_REACH)))] = marks.pass;
    }

    /// Clears outward from the cell, breadth-first, from the level it had.
    void Clear(glm::ivec3 cell, int lastLightLevel)
    {
        for (const glm::ivec3& step : AROUND) {
            queue.push_back({cell + step, lastLightLevel - 1});
        }
        for (size_t head = 0; head < queue.size(); ++head) {
            Visit(queue[head]);
        }
    }

    /// Light that left a chunk from a cell this pass cleared is no longer there to pick up.
    void ForgetLightSentFromClearedCells()
    {
        for (Darkened& d : met) {
            if (d.chunk.light != nullptr) {
                std::erase_if(d.chunk.light->otherChunkEmitingBlock, [&](const LightEntry& e) {
                    return WasCleared(d.coord.Point1DTo3DGlobal(SourceIndex(e)));
                });
            }
        }
    }

    /// Floods again from the cells kept to shine back in.
    void Refill()
    {
        for (Darkened& d : met) {
            if (d.chunk.light == nullptr || d.reEmit.empty()) {
                continue;
            }
            std::vector<LightEntry> outgoing;
            BlockLighting::Flood(d.chunk.cells, levels, d.reEmit, d.chunk.light->lightMap,
                                 outgoing);
            // What the refill sends toward a side chunk not lit yet waits for it, as the light
            // cleared above did.
            std::vector<LightEntry>& waiting = d.chunk.light->otherChunkEmitingBlock;
            waiting.insert(waiting.end(), outgoing.begin(), outgoing.end());
            BlockLighting::HandleEmit(world, d.coord, outgoing);
        }
    }

    void RequestRebuilds()
    {
        for (const Darkened& d : met) {
            if (d.chunk.light != nullptr) {
                world.RequestRebuild(d.coord);
            }
        }
    }

private:
    struct Wave {
        glm::ivec3 p;
        int level;
    };

    static constexpr glm::ivec3 AROUND[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                             {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

    /// The cell's place in the box's marks, or nothing outside the box.
    std::optional<size_t> SlotOf(glm::ivec3 p) const
    {
        const glm::ivec3 d = p - origin;
        if (d.x < 0 || d.x >= BOX_WIDTH || d.z < 0 || d.z >= BOX_WIDTH || d.y < 0 ||
            d.y >= BOX_HEIGHT) {
            return std::nullopt;
        }
        return static_cast<size_t>(BoxMarks::Slot(d));
    }

    bool WasCleared(glm::ivec3 p) const
    {
        const std::optional<size_t> slot = SlotOf(p);
        return slot && marks.cleared[*slot] == marks.pass;
    }

    /// The chunk met in this pass, added in the order first met.
    Darkened& ChunkAt(ChunkCoord coord)
    {
        for (Darkened& d : met) {
            if (d.coord == coord) {
                return d;
            }
        }
        met.push_back({coord, world.Find(coord), {}});
        return met.back();
    }

    /// One step of the wave: clears the cell, or keeps it to shine back in.
    void Visit(Wave wave)
    {
        const std::optional<size_t> slot = SlotOf(wave.p);
        if (!slot || marks.visited[*slot] == marks.pass) {
            return;
        }
        marks.visited[*slot] = marks.pass;
        const std::optional<ChunkCoord> coord = ChunkOfCell(wave.p);
        if (!coord) {
            return;
        }
        Darkened& target = ChunkAt(*coord);
        if (target.chunk.light == nullptr || wave.p.y < 0 || wave.p.y >= height) {
            return;
        }
        const int index = CellIndex::GlobalTo1DIndex(wave.p);
        const int lv = LevelAt(target.chunk.cells, levels, index);
        if (lv < OPAQUE_LIMIT) {
            return;
        }
        // Another source in the box keeps its level and shines again into what was cleared;
        // otherwise the cells between two lamps stay darker once one of them goes.
        if (lv > 0) {
            KeepToReEmit(target, index);
            return;
        }
        std::vector<uint8_t>& lightMap = target.chunk.light->lightMap;
        if (wave.level < lightMap[static_cast<size_t>(index)]) {
            // Lit by another source: it refills the darkened cells afterwards.
            KeepToReEmit(target, index);
            return;
        }
        lightMap[static_cast<size_t>(index)] = 0;
        marks.cleared[*slot] = marks.pass;
        std::erase(target.reEmit, index);
        // The wave goes one ring further than the light it clears, so that a cell of level 1
        // lit from just outside it is found and shines back in.
        if (wave.level - 1 >= 0) {
            for (const glm::ivec3& step : AROUND) {
                queue.push_back({wave.p + step, wave.level - 1});
            }
        }
    }

    static void KeepToReEmit(Darkened& target, int index)
    {
        if (std::find(target.reEmit.begin(), target.reEmit.end(), index) == target.reEmit.end()) {
            target.reEmit.push_back(index);
        }
    }

    LightWorld& world;
    const std::span<const int> levels;
    const int height;
    BoxMarks& marks;
    const glm::ivec3 origin;
    std::vector<Wave> queue;
    // Chunks met in this pass, in the order first met.
    std::vector<Darkened> met;
};

} // namespace

void BlockLighting::ShutTheLight(LightWorld& world, int lastLightLevel, glm::ivec3 cell)
{
    DarkeningPass pass(world, cell);
    pass.Clear(cell, lastLightLevel);
    pass.ForgetLightSentFromClearedCells();
    pass.Refill();
    pass.RequestRebuilds();
}

} // namespace palomir
