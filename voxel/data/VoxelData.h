// The world's fixed dimensions, streaming distances and shared geometry tables.
#pragma once

#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace palomir {

/// World constants and the small tables every voxel routine shares. Only `ChunkHeight` depends
/// on the world that is open; the three view values are set once at start by device memory.
class VoxelData {
public:
    static constexpr int ChunkWidth = 16;
    static constexpr int SqrChunkWidth = 256;
    /// Column heights: worlds saved before serialize version 10 are 90 cells high.
    static constexpr int LEGACY_CHUNK_HEIGHT = 90;
    static constexpr int CHUNK_HEIGHT = 128;
    static constexpr int MAX_CHUNK_HEIGHT = CHUNK_HEIGHT;
    static constexpr int TALL_WORLD_VERSION = 10;
    static constexpr int WorldSizeInChunks = 600;
    static constexpr int WorldSizeInVoxels = WorldSizeInChunks * ChunkWidth;
    static constexpr int TextureAtlasSizeInBlocks = 4;
    static constexpr float NormalizedBlockTextureSize = 1.0f / TextureAtlasSizeInBlocks;

    static inline int ViewDistanceInChunks = 12;
    static inline int SqrViewDistanceInChunks = 144;
    static inline int PrebuildChunkCount = 1000;
    /// The nearest view: the two outer rings are never drawn, so this leaves two drawn rings.
    static constexpr int MIN_VIEW_DISTANCE = 4;
    /// The view distance the device's memory allows, in chunks; the view distance above is
    /// the player's share of it.
    static void SetDeviceViewDistance(int chunks);
    static int DeviceViewDistance() { return deviceViewDistance; }
    /// Takes `setting` / `fullSetting` of the device's view distance (the full setting all of
    /// it), rounded, and never less than `MIN_VIEW_DISTANCE`.
    static void ScaleViewDistance(int setting, int fullSetting);
    /// The graphics quality's share of that distance, 0..1 (1 keeps all of it).
    static void SetQualityViewShare(float share);

    /// Cells per column of the current world: 90 below serialize version 10, else 128.
    /// Outside a world it answers 128.
    static int ChunkHeight() { return HeightForVersion(currentSerializeVersion); }
    static constexpr int HeightForVersion(int serializeVersion)
    {
        return serializeVersion < TALL_WORLD_VERSION ? LEGACY_CHUNK_HEIGHT : CHUNK_HEIGHT;
    }
    /// Called by world storage whenever another world becomes current.
    static void SetCurrentSerializeVersion(int version) { currentSerializeVersion = version; }
    static int CurrentSerializeVersion() { return currentSerializeVersion; }

    /// Face order of block meshes: +z, +x, -z, -x, top, bottom. A quarter turn carries side i
    /// onto side (i + 1) mod 4.
    static constexpr std::array<glm::ivec3, 6> faceChecks{{
        {0, 0, 1},
        {1, 0, 0},
        {0, 0, -1},
        {-1, 0, 0},
        {0, 1, 0},
        {0, -1, 0},
    }};
    static constexpr const std::array<glm::ivec3, 6>& nativeFaceChecks = faceChecks;

    /// Corners of the unit cube.
    static constexpr std::array<glm::ivec3, 8> voxelVerts{{
        {0, 0, 0},
        {1, 0, 0},
        {1, 1, 0},
        {0, 1, 0},
        {0, 0, 1},
        {1, 0, 1},
        {1, 1, 1},
        {0, 1, 1},
    }};

    /// The cloud layer's face order, with its quads as corners of `voxelVerts`.
    static constexpr std::array<glm::ivec3, 6> faceChecksTest{{
        {0, 0, -1},
        {0, 0, 1},
        {-1, 0, 0},
        {1, 0, 0},
        {0, -1, 0},
        {0, 1, 0},
    }};
    static constexpr std::array<std::array<int, 4>, 6> VoxelTris{{
        {0, 3, 1, 2},
        {5, 6, 4, 7},
        {4, 7, 0, 3},
        {1, 2, 5, 6},
        {4, 0, 5, 1},
        {3, 7, 2, 6},
    }};

    /// Quads in the order -z, +z, top, bottom, -x, +x, with the matching offsets.
    static constexpr std::array<std::array<int, 4>, 6> voxelTris{{
        {0, 3, 1, 2},
        {5, 6, 4, 7},
        {3, 7, 2, 6},
        {1, 5, 0, 4},
        {4, 7, 0, 3},
        {1, 2, 5, 6},
    }};
    static constexpr std::array<glm::ivec3, 6> aroundMoves{{
        {0, 0, -1},
        {0, 0, 1},
        {0, 1, 0},
        {0, -1, 0},
        {-1, 0, 0},
        {1, 0, 0},
    }};

    static constexpr std::array<glm::vec2, 4> voxelUvs{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};

    /// A fence's connector order: -z, +z, -x, +x.
    static constexpr std::array<glm::ivec3, 4> neighborChecks{{
        {0, 0, -1},
        {0, 0, 1},
        {-1, 0, 0},
        {1, 0, 0},
    }};
    /// The order in which cactus branches are tried.
    static constexpr std::array<glm::ivec3, 4> nearbyMoves{{
        {0, 0, -1},
        {-1, 0, 0},
        {0, 0, 1},
        {1, 0, 0},
    }};

    /// The neighbour that mesh face `index` of a block with facing `rotation` looks at. Top and
    /// bottom do not turn.
    static constexpr glm::ivec3 GetRotatedFace(int index, int rotation)
    {
        return index < 4 ? faceChecks[(index + rotation) % 4] : faceChecks[index];
    }
    /// index + d.x + 16·d.z + 256·d.y. The first component steps by 1 and the third by 16, the
    /// reverse of their roles in the cell index; its one caller only tries all four sides.
    static constexpr int MoveVoxelInChunk(int index, glm::ivec3 d)
    {
        return index + d.x + 16 * d.z + 256 * d.y;
    }
    static constexpr bool IsValidMove(int index, int newIndex, glm::ivec3 d, int chunkHeight)
    {
        if (newIndex < 0 || newIndex >= SqrChunkWidth * chunkHeight) {
            return false;
        }
        if (d.x != 0 && index / 16 != newIndex / 16) {
            return false;
        }
        return !(d.z != 0 && index / 256 != newIndex / 256);
    }

    /// The tables are compile-time constants; kept for the start-up sequence's order.
    static void Init() {}

private:
    static inline int currentSerializeVersion = TALL_WORLD_VERSION;
    static inline int deviceViewDistance = 12;
    static inline float viewShare = 1.0f;
    static inline float qualityShare = 1.0f;
    static void ApplyViewShare();
};

/// Facing rotation tables: facing f turns a block by f quarter turns about the vertical axis
/// through the cell centre, +90° carrying +z onto +x.
struct FacingRotation {
    /// Euler angles in degrees.
    static constexpr std::array<glm::vec3, 4> directions{{
        {0, 0, 0},
        {0, 90, 0},
        {0, 180, 0},
        {0, -90, 0},
    }};
    static constexpr std::array<glm::ivec3, 4> forwardDirections{{
        {0, 0, 1},
        {1, 0, 0},
        {0, 0, -1},
        {-1, 0, 0},
    }};
    /// Block-local geometry turns about this point.
    static constexpr glm::vec3 centre{0.5f, 0.5f, 0.5f};

    /// The rotation of facing f.
    static glm::quat Rotation(int facing);
    /// A block-local point turned by facing f about `centre`.
    static glm::vec3 RotatePoint(glm::vec3 p, int facing);
    /// An integer offset turned by facing f, exactly.
    static constexpr glm::ivec3 RotateOffset(glm::ivec3 v, int facing)
    {
        switch (facing & 3) {
        case 1:
            return {v.z, v.y, -v.x};
        case 2:
            return {-v.x, v.y, -v.z};
        case 3:
            return {-v.z, v.y, v.x};
        default:
            return v;
        }
    }
};

} // namespace palomir
