/*
 * Finds a walkable route between two world cells by A* over a copied window of voxel cells.
 * FindPath copies the four chunks round the midpoint and hands that window, with the offset that
 * maps world cells into it, to FindPathInWindow. There the cell words become a solid-or-free grid,
 * and a GridPathfindingJob searches it with a min-heap as its open set. The indices it returns run
 * from goal to start and are shifted back into world cells. Unloaded chunks, a height out of range
 * and a search that gives up all end in an empty vector.
 */
#include "actors/ai/BotAIBrain.h"

#include "foundation/root/GlobalData.h"
#include "platform/Jobs.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace palomir {

namespace {

constexpr int CHUNK_SIDE = 16;
constexpr int HALF_CHUNK = 8;
constexpr int JUMP_HEIGHT = 2;
constexpr int JOB_BATCH = 64;
constexpr uint16_t EDIT_AIR = 0x8000;
constexpr float NO_SCORE = std::numeric_limits<float>::max();

/// Where a cell lies in a block of cells `side` wide and deep, z fastest.
size_t CellIndex(int z, int x, int y, int side)
{
    const auto width = static_cast<size_t>(side);
    return static_cast<size_t>(z) +
           width * (static_cast<size_t>(x) + width * static_cast<size_t>(y));
}

int Mod(int value, int by)
{
    return value % by; // world cells are never negative
}

float Distance(glm::ivec3 a, glm::ivec3 b)
{
    return glm::distance(glm::vec3(a), glm::vec3(b));
}

} // namespace

// --- open set ------------------------------------------------------------------------------

void BotAIBrain::NativeMinHeap::Insert(PathNode node)
{
    nodes.push_back(node);
    // The new node climbs from the end while it beats its parent. Into keys 3, 5, 4 a 2 enters at
    // slot 3, passes the 5 at slot 1, then the 3 at slot 0.
    size_t i = nodes.size() - 1;
    while (i > 0) {
        const size_t parent = (i - 1) / 2;
        if (!(nodes[i].FScore < nodes[parent].FScore)) {
            break;
        }
        std::swap(nodes[i], nodes[parent]);
        i = parent;
    }
}

// The heap must hold a node, as front of an empty vector is undefined; Execute tests Count first.
// The last node fills the root's place, so the array keeps no gap, and then sinks to where it
// belongs.
BotAIBrain::PathNode BotAIBrain::NativeMinHeap::ExtractMin()
{
    const PathNode root = nodes.front();
    nodes.front() = nodes.back();
    nodes.pop_back();
    if (!nodes.empty()) {
        MinHeapify(0);
    }
    return root;
}

void BotAIBrain::NativeMinHeap::MinHeapify(size_t i)
{
    for (;;) {
        size_t smallest = i;
        const size_t left = 2 * i + 1;
        const size_t right = 2 * i + 2;
        if (left < nodes.size() && nodes[left].FScore < nodes[smallest].FScore) {
            smallest = left;
        }
        // Comparing with the smaller so far picks the lesser of the two children; lifting the
        // other one would put it above a smaller key.
        if (right < nodes.size() && nodes[right].FScore < nodes[smallest].FScore) {
            smallest = right;
        }
        if (smallest == i) {
            return;
        }
        std::swap(nodes[i], nodes[smallest]);
        i = smallest;
    }
}

bool BotAIBrain::NativeMinHeap::Contains(int index) const
{
    return std::any_of(nodes.begin(), nodes.end(),
                       [index](const PathNode& n) { return n.Index == index; });
}

// --- grid search ---------------------------------------------------------------------------

glm::ivec3 BotAIBrain::GridPathfindingJob::IndexTo3D(int index) const
{
    // A layer is one height level. In a 32 by 32 grid, index 1064 gives y 1064 / 1024 = 1, x 40 /
    // 32 = 1 and z 1064 % 32 = 8; PositionToIndex turns (1, 1, 8) back into 1064.
    const int layer = gridSize.x * gridSize.z;
    return {(index % layer) / gridSize.z, index / layer, index % gridSize.z};
}

int BotAIBrain::GridPathfindingJob::PositionToIndex(glm::ivec3 p) const
{
    return p.z + gridSize.z * (gridSize.x * p.y + p.x);
}

bool BotAIBrain::GridPathfindingJob::IsValidPosition(glm::ivec3 p) const
{
    return p.x >= 0 && p.x < gridSize.x && p.y >= 0 && p.y < gridSize.y && p.z >= 0 &&
           p.z < gridSize.z;
}

bool BotAIBrain::GridPathfindingJob::IsWalkable(glm::ivec3 p) const
{
    // Needs a position that passed IsValidPosition. The index test can't catch a coordinate off
    // the side: z 32 at x 0 gives index 32, which is the cell z 0 at x 1.
    const int i = PositionToIndex(p);
    return i >= 0 && static_cast<size_t>(i) < grid.size() && grid[static_cast<size_t>(i)] == 0;
}

bool BotAIBrain::GridPathfindingJob::IsGrounded(glm::ivec3 p) const
{
    const glm::ivec3 below = p - glm::ivec3(0, 1, 0);
    // The lowest level has no cell below it, so a cell at y 0 counts as not grounded.
    return IsValidPosition(below) && grid[static_cast<size_t>(PositionToIndex(below))] != 0;
}

void BotAIBrain::GridPathfindingJob::GetNeighbors(glm::ivec3 p, bool isOnGround,
                                                  bool isPreviousOnGround,
                                                  std::vector<glm::ivec3>& out) const
{
    out.clear();
    // A cell on the ground, or entered from one, spreads at its own level; further out in the air,
    // sideways steps go one level down. From a ledge at y 10 a route can pass two air cells at y
    // 10, and the third lies at y 9.
    const int level = isOnGround || isPreviousOnGround ? p.y : p.y - 1;
    for (const glm::ivec3& d : Directions) {
        const glm::ivec3 q(p.x + d.x, level, p.z + d.z);
        if (IsValidPosition(q) && IsWalkable(q)) {
            out.push_back(q);
        }
    }
    if (isOnGround) {
        for (const glm::ivec3& d : Directions) {
            const glm::ivec3 q(p.x + d.x, p.y + JUMP_HEIGHT, p.z + d.z);
            if (IsValidPosition(q) && IsWalkable(q)) {
                out.push_back(q);
            }
        }
    }
    const glm::ivec3 drop(p.x, p.y - 1, p.z);
    if (IsValidPosition(drop) && IsWalkable(drop)) {
        out.push_back(drop);
    }
}

void BotAIBrain::GridPathfindingJob::Execute()
{
    path.clear();
    const size_t cells = grid.size();
    if (startIndex < 0 || endIndex < 0 || static_cast<size_t>(startIndex) >= cells ||
        static_cast<size_t>(endIndex) >= cells) {
        return;
    }
    NativeMinHeap open(cells);
    std::unordered_map<int, int> cameFrom;
    std::vector<float> g(cells, NO_SCORE);
    std::vector<float> f(cells, NO_SCORE);
    const glm::ivec3 goal = IndexTo3D(endIndex);
    g[static_cast<size_t>(startIndex)] = 0.0f;
    // Scores add the cost so far to the straight-line distance left. A step costs its own length,
    // 1 straight, about 1.41 diagonal, about 2.24 for a straight jump, so the estimate never
    // exceeds the real cost.
    f[static_cast<size_t>(startIndex)] = Distance(IndexTo3D(startIndex), goal);
    // The flag tells whether the cell a node was reached from stood on the ground. It is true for
    // the start, so a bot that begins in the air may still step sideways at its own level.
    open.Insert({startIndex, f[static_cast<size_t>(startIndex)], true});
    std::vector<glm::ivec3> neighbours;
    while (open.Count() > 0) {
        // The cap is on nodes waiting in the heap, not on nodes expanded. Reaching it gives up
        // with no route, even if one exists.
        if (open.Count() >= static_cast<size_t>(depthLimit)) {
            return;
        }
        const PathNode current = open.ExtractMin();
        if (current.Index == endIndex) {
            // Follows cameFrom back from the goal. The start never gets an entry, since its cost
            // of 0 cannot be bettered, so the walk ends there; with start equal to goal the route
            // is that one cell.
            for (int at = endIndex;;) {
                path.push_back(at);
                const auto from = cameFrom.find(at);
                if (from == cameFrom.end()) {
                    break;
                }
                at = from->second;
            }
            return;
        }
        const glm::ivec3 p = IndexTo3D(current.Index);
        const bool isOnGround = IsGrounded(p);
        GetNeighbors(p, isOnGround, current.isPreviousOnGroud, neighbours);
        for (const glm::ivec3& n : neighbours) {
            const int ni = PositionToIndex(n);
            const float tentative = g[static_cast<size_t>(current.Index)] + Distance(p, n);
            // There is no closed set: a cell already expanded goes back into the heap when a
            // cheaper route to it turns up. An equal cost changes nothing.
            if (tentative < g[static_cast<size_t>(ni)]) {
                cameFrom[ni] = current.Index;
                g[static_cast<size_t>(ni)] = tentative;
                f[static_cast<size_t>(ni)] = tentative + Distance(n, goal);
                if (!open.Contains(ni)) {
                    open.Insert({ni, f[static_cast<size_t>(ni)], isOnGround});
                }
            }
        }
    }
}

// --- the window -----------------------------------------------------------------------------

glm::ivec2 BotAIBrain::WindowCorner(glm::vec3 startPoint, glm::vec3 endPoint)
{
    const glm::ivec3 c(glm::floor((startPoint + endPoint) * 0.5f));
    // Rounds to the nearest chunk border, which keeps the midpoint at least 8 cells away from the
    // window's edges. An x of 39 gives border 32 and corner 16; 40 gives border 48 and corner 32.
    auto snap = [](int v) {
        const int r = Mod(v, CHUNK_SIDE);
        return r < HALF_CHUNK ? v - r : v - r + CHUNK_SIDE;
    };
    return {snap(c.x) - CHUNK_SIDE, snap(c.z) - CHUNK_SIDE};
}

std::vector<CellWord> BotAIBrain::GetChunksMapInPath(glm::vec3 startPoint, glm::vec3 endPoint,
                                                     glm::ivec2* offset)
{
    const glm::ivec2 corner = WindowCorner(startPoint, endPoint);
    const int bx = corner.x + CHUNK_SIDE;
    const int bz = corner.y + CHUNK_SIDE;
    Chunk* topLeft = World::GetChunkFromVector3(glm::ivec3(bx - 1, 0, bz));
    Chunk* topRight = World::GetChunkFromVector3(glm::ivec3(bx, 0, bz));
    Chunk* bottomLeft = World::GetChunkFromVector3(glm::ivec3(bx - 1, 0, bz - 1));
    Chunk* bottomRight = World::GetChunkFromVector3(glm::ivec3(bx, 0, bz - 1));
    *offset = {Mod(bx + CHUNK_SIDE, WINDOW), Mod(bz + CHUNK_SIDE, WINDOW)};
    const int h = VoxelData::ChunkHeight();
    const size_t layer = static_cast<size_t>(CHUNK_SIDE) * CHUNK_SIDE;
    for (Chunk* chunk : {topLeft, topRight, bottomLeft, bottomRight}) {
        if (!chunk || chunk->HaveBeenDestroyed() || chunk->Cells().size() < layer * h) {
            return {};
        }
    }
    std::vector<CellWord> window(static_cast<size_t>(WINDOW) * WINDOW * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < WINDOW; ++x) {
            for (int z = 0; z < WINDOW; ++z) {
                const Chunk* source = x <= CHUNK_SIDE - 1
                                          ? (z <= CHUNK_SIDE - 1 ? bottomLeft : topLeft)
                                          : (z <= CHUNK_SIDE - 1 ? bottomRight : topRight);
                // The window's corner is a multiple of 16, so window and chunk coordinates agree
                // modulo 16: window x 20 is x 4 in the right-hand chunk.
                window[CellIndex(z, x, y, WINDOW)] =
                    source
                        ->Cells()[CellIndex(Mod(z, CHUNK_SIDE), Mod(x, CHUNK_SIDE), y, CHUNK_SIDE)];
            }
        }
    }
    return window;
}

std::vector<uint8_t> BotAIBrain::ToOccupancy(std::span<const CellWord> window,
                                             std::span<const uint16_t> spaceBlocksId)
{
    // Bytes rather than vector<bool>, because workers write neighbouring entries at the same time
    // and packed bits would share memory.
    std::vector<uint8_t> grid(window.size(), 0);
    Jobs::RunParallel(static_cast<int>(window.size()), JOB_BATCH, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const CellWord word = window[static_cast<size_t>(i)];
            const bool free =
                word == 0 || word == EDIT_AIR ||
                std::find(spaceBlocksId.begin(), spaceBlocksId.end(), word) != spaceBlocksId.end();
            grid[static_cast<size_t>(i)] = free ? 0 : 1;
        }
    });
    return grid;
}

int BotAIBrain::WindowIndex(glm::ivec3 cell, glm::ivec2 offset)
{
    // The offset makes the window's corner wrap to 0, and y passes through unchanged. With corner
    // x 16 the offset is 16, so world x 16 gives 32 % 32 = 0 and x 40 gives 56 % 32 = 24.
    return Mod(cell.z + offset.y, WINDOW) +
           WINDOW * (Mod(cell.x + offset.x, WINDOW) + WINDOW * cell.y);
}

std::vector<glm::ivec3> BotAIBrain::FindPathInWindow(std::span<const CellWord> window,
                                                     glm::ivec2 offset, int height,
                                                     glm::ivec3 start, glm::ivec3 goal,
                                                     std::span<const uint16_t> spaceBlocksId)
{
    // A character above the world's top (or below it) has no cell of the window.
    if (window.empty() || start.y < 0 || start.y >= height || goal.y < 0 || goal.y >= height) {
        return {};
    }
    const std::vector<uint8_t> grid = ToOccupancy(window, spaceBlocksId);
    GridPathfindingJob job;
    job.grid = grid;
    job.gridSize = {WINDOW, height, WINDOW};
    job.startIndex = WindowIndex(start, offset);
    job.endIndex = WindowIndex(goal, offset);
    job.Execute();
    if (job.path.empty()) {
        return {};
    }
    const int first = job.path.front();
    const glm::ivec3 t(first / WINDOW % WINDOW, first / (WINDOW * WINDOW), first % WINDOW);
    // One shift moves the whole route back, because the window is a contiguous block of the world.
    // A goal at (50, 10, 40) with window cell (18, 10, 8) gives (32, 0, 32).
    const glm::ivec3 shift = goal - t;
    std::vector<glm::ivec3> cells(job.path.size());
    Jobs::RunParallel(static_cast<int>(cells.size()), JOB_BATCH, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            cells[static_cast<size_t>(i)] = job.IndexTo3D(job.path[static_cast<size_t>(i)]) + shift;
        }
    });
    return cells;
}

std::vector<glm::ivec3> BotAIBrain::FindPath(glm::ivec3 start, glm::ivec3 goal)
{
    glm::ivec2 offset{0};
    const std::vector<CellWord> window =
        GetChunksMapInPath(glm::vec3(start), glm::vec3(goal), &offset);
    return FindPathInWindow(window, offset, VoxelData::ChunkHeight(), start, goal,
                            GlobalData::CanBeWalkThroughBlockIds());
}

} // namespace palomir
