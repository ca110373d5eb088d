/*
 * Copies one chunk and the touching cells of its neighbours into padded arrays, so that the mesh
 * job can look one cell past a side without bounds tests in x and z. CopyFrom zeroes everything,
 * finds the highest layer holding a block and fills the layers up to the one above it; the rest
 * stay air and unlit.
 */
#include "voxel/mesh/ChunkMeshInput.h"

#include <algorithm>
#include <cstring>

namespace palomir {
namespace {

template<class T>
std::span<const T> OrOwn(std::span<const T> map, std::span<const T> own)
{
    return map.size() == own.size() ? map : own;
}

constexpr int Own(int x, int y, int z)
{
    return z + 16 * x + 256 * y;
}

} // namespace

void ChunkMeshInput::CopyFrom(const Sources& s, int h)
{
    height = h;
    const size_t size = static_cast<size_t>(PADDED_LAYER) * static_cast<size_t>(h);
    cells.assign(size, 0);
    light.assign(size, 0);
    layerUsed.assign(static_cast<size_t>(h), 0);

    // Layers above the highest block and the one over it are never read.
    int top = -1;
    for (int y = h - 1; y >= 0 && top < 0; --y) {
        const CellWord* layer = s.cells.data() + 256 * y;
        for (int k = 0; k < 256; ++k) {
            if ((layer[k] & Cell::BLOCK_ID_MASK) != 0) {
                top = y;
                break;
            }
        }
    }
    // With the highest block at y = 63, layers 0 to 64 are copied, since top faces, corner samples
    // and the snow test look one layer up. An empty chunk has top = -1 and copies just layer 0.
    const int copied = std::min(h, top + 2);

    const auto t = OrOwn(s.t, s.cells);
    const auto b = OrOwn(s.b, s.cells);
    const auto l = OrOwn(s.l, s.cells);
    const auto r = OrOwn(s.r, s.cells);
    const auto tl = OrOwn(s.tl, s.cells);
    const auto tr = OrOwn(s.tr, s.cells);
    const auto bl = OrOwn(s.bl, s.cells);
    const auto br = OrOwn(s.br, s.cells);
    const auto lightT = OrOwn(s.lightT, s.light);
    const auto lightB = OrOwn(s.lightB, s.light);
    const auto lightL = OrOwn(s.lightL, s.light);
    const auto lightR = OrOwn(s.lightR, s.light);

    for (int y = 0; y < copied; ++y) {
        int used = 0;
        for (int x = 0; x < 16; ++x) {
            const size_t from = static_cast<size_t>(Own(x, y, 0));
            const size_t to = static_cast<size_t>(Index(x, y, 0));
            // z is the fastest index in both layouts, so a row of 16 copies whole.
            std::memcpy(&cells[to], &s.cells[from], 16 * sizeof(CellWord));
            std::memcpy(&light[to], &s.light[from], 16);
            for (int z = 0; z < 16; ++z) {
                used |= s.cells[from + z] & Cell::BLOCK_ID_MASK;
            }
        }
        layerUsed[static_cast<size_t>(y)] = used != 0 ? 1 : 0;
        for (int k = 0; k < 16; ++k) {
            // The border rows: the neighbour's cells that touch this chunk.
            cells[Index(k, y, -1)] = b[Own(k, y, 15)];
            cells[Index(k, y, 16)] = t[Own(k, y, 0)];
            cells[Index(-1, y, k)] = l[Own(15, y, k)];
            cells[Index(16, y, k)] = r[Own(0, y, k)];
            light[Index(k, y, -1)] = lightB[Own(k, y, 15)];
            light[Index(k, y, 16)] = lightT[Own(k, y, 0)];
            light[Index(-1, y, k)] = lightL[Own(15, y, k)];
            light[Index(16, y, k)] = lightR[Own(0, y, k)];
        }
        // Only occlusion samples the corner columns, so they get cells but their light stays 0.
        cells[Index(-1, y, -1)] = bl[Own(15, y, 15)];
        cells[Index(-1, y, 16)] = tl[Own(15, y, 0)];
        cells[Index(16, y, -1)] = br[Own(0, y, 15)];
        cells[Index(16, y, 16)] = tr[Own(0, y, 0)];
    }
}

} // namespace palomir
