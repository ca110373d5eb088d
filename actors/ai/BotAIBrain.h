// Walkable routes for bots between two world cells, found in a window of four chunks.
#pragma once

#include "voxel/cell/CellWord.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace palomir {

/// A bot stands in one free cell (its feet). It walks between free cells, leaves a ledge
/// sideways once, jumps from the ground two cells up into a neighbouring column and drops
/// freely; it never flies or climbs. A search copies the 2 × 2 chunks around the midpoint of
/// start and goal into a 32 × H × 32 window, marks each cell solid or free, and runs A* with an
/// open set capped at 500 nodes. Main thread; the per-cell work runs on the job workers.
class BotAIBrain {
public:
    static constexpr int WINDOW = 32;

    struct PathNode {
        int Index = 0;
        float FScore = 0.0f;
        bool isPreviousOnGroud = false;
    };

    /// A binary min-heap on `FScore`; a node whose key equals its parent's stays below it.
    class NativeMinHeap {
    public:
        explicit NativeMinHeap(size_t capacity) { nodes.reserve(capacity); }
        void Insert(PathNode node);
        PathNode ExtractMin();
        bool Contains(int index) const;
        size_t Count() const { return nodes.size(); }

    private:
        void MinHeapify(size_t i);
        std::vector<PathNode> nodes;
    };

    /// A* over an occupancy grid (true = solid) of `gridSize`, from `startIndex` to `endIndex`.
    struct GridPathfindingJob {
        static constexpr int depthLimit = 500;
        /// The horizontal steps, straight ones first.
        static constexpr std::array<glm::ivec3, 8> Directions{{
            {1, 0, 0},
            {-1, 0, 0},
            {0, 0, 1},
            {0, 0, -1},
            {1, 0, 1},
            {-1, 0, 1},
            {1, 0, -1},
            {-1, 0, -1},
        }};

        std::span<const uint8_t> grid;
        glm::ivec3 gridSize{WINDOW, 0, WINDOW};
        int startIndex = 0;
        int endIndex = 0;
        /// The route from the goal back to the start, both included; empty when none.
        std::vector<int> path;

        void Execute();
        glm::ivec3 IndexTo3D(int index) const;
        int PositionToIndex(glm::ivec3 p) const;
        bool IsValidPosition(glm::ivec3 p) const;
        bool IsWalkable(glm::ivec3 p) const;
        bool IsGrounded(glm::ivec3 p) const;
        void GetNeighbors(glm::ivec3 p, bool isOnGround, bool isPreviousOnGround,
                          std::vector<glm::ivec3>& out) const;
    };

    /// The window of cells around the midpoint of `startPoint` and `endPoint`, index
    /// z + 32·(x + 32·y), and the offset that maps a world cell into it. Empty when a chunk of
    /// the window is not loaded.
    static std::vector<CellWord> GetChunksMapInPath(glm::vec3 startPoint, glm::vec3 endPoint,
                                                    glm::ivec2* offset);
    /// The window's corner chunks' origins, for a midpoint: (bx − 16, bz − 16).
    static glm::ivec2 WindowCorner(glm::vec3 startPoint, glm::vec3 endPoint);
    /// Solid (1) or free (0) for every window cell: free is air, or a word equal to one of
    /// `spaceBlocksId` as a whole.
    static std::vector<uint8_t> ToOccupancy(std::span<const CellWord> window,
                                            std::span<const uint16_t> spaceBlocksId);
    /// The window index of a world cell.
    static int WindowIndex(glm::ivec3 cell, glm::ivec2 offset);

    /// The whole search in the open world: world cells from the goal back to the start, or
    /// nothing. A start or goal outside the world's height finds nothing.
    static std::vector<glm::ivec3> FindPath(glm::ivec3 start, glm::ivec3 goal);
    /// The same over a window already made, for searches that bring their own cells.
    static std::vector<glm::ivec3> FindPathInWindow(std::span<const CellWord> window,
                                                    glm::ivec2 offset, int height, glm::ivec3 start,
                                                    glm::ivec3 goal,
                                                    std::span<const uint16_t> spaceBlocksId);
};

} // namespace palomir
