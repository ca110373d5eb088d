// The voxel world's hot paths on one core, for a grassland chunk with trees of the game's palette:
// generation, first lighting, and meshing with its copy of the maps; and meshing the worst case, a
// checkerboard.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "tests/support/ShippedContent.h"
#include "voxel/light/BlockLighting.h"
#include "voxel/light/ChunkLight.h"
#include "voxel/light/LightWorld.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/mesh/ChunkMeshBuilder.h"
#include "voxel/mesh/ChunkMeshInput.h"
#include "voxel/mesh/MeshBlockTable.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/terrain/ChunkPopulator.h"

namespace palomir {
namespace {

// Times populating, first lighting and meshing of one chunk by calling the voxel code directly,
// without starting the engine. Neighbourhood holds the 3 x 3 chunks that lighting and meshing need
// around the centre, filled by a generator function passed in. It serves the lighting code as a
// LightWorld and the mesher through Sources. The two meshing benchmarks share MeshOnce and differ
// only in that generator.
constexpr int H = 128;
constexpr int CELLS = 256 * H;
constexpr int SEED = 12345;
// A wooded stretch of grassland with a lake shore.
constexpr ChunkCoord CENTRE{301, 305};

const BiomeEviromentRule& Land()
{
    return *ShippedBiomes()->Find("Land");
}

std::vector<CellWord> Generate(ChunkCoord c)
{
    std::vector<CellWord> cells(CELLS, 0);
    ChunkPopulator::Populate(Land(), c, cells, SEED);
    return cells;
}

// Chunks are keyed by their offset from CENTRE, from -1 to 1 on each axis, while the LightWorld
// calls use absolute chunk coordinates.
class Neighbourhood : public LightWorld {
public:
    struct Chunk {
        std::vector<CellWord> cells;
        ChunkLight light{CELLS};
    };

    Neighbourhood(std::vector<CellWord> (*make)(ChunkCoord))
        : levels(ShippedPalette()->LightLevels().begin(), ShippedPalette()->LightLevels().end())
    {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                // The generator receives absolute coordinates, so terrain continues across the
                // borders between the nine chunks.
                chunks[{dx, dz}].cells = make({CENTRE.x + dx, CENTRE.z + dz});
            }
        }
    }

    int Height() const override { return H; }
    std::span<const int> LightLevels() const override { return levels; }
    ChunkAccess Find(ChunkCoord c) override
    {
        // Turns an absolute coordinate into an offset: (302, 305) becomes {1, 0}. Anything outside
        // the nine chunks gets a default ChunkAccess, which bounds the world the lighting sees.
        auto it = chunks.find({c.x - CENTRE.x, c.z - CENTRE.z});
        if (it == chunks.end()) {
            return {};
        }
        return {it->second.cells, &it->second.light, true};
    }
    // No meshes are kept here, so a rebuild request needs no answer.
    void RequestRebuild(ChunkCoord) override {}

    Chunk& At(int dx, int dz) { return chunks.at({dx, dz}); }

    // The sources refer to the maps held by this object, so it must outlive their use. Here t is z
    // + 1 and l is x - 1; the diagonal chunks supply cells but no light.
    ChunkMeshInput::Sources Sources()
    {
        ChunkMeshInput::Sources s;
        s.cells = At(0, 0).cells;
        s.light = At(0, 0).light.lightMap;
        s.tl = At(-1, 1).cells;
        s.t = At(0, 1).cells;
        s.tr = At(1, 1).cells;
        s.l = At(-1, 0).cells;
        s.r = At(1, 0).cells;
        s.bl = At(-1, -1).cells;
        s.b = At(0, -1).cells;
        s.br = At(1, -1).cells;
        s.lightT = At(0, 1).light.lightMap;
        s.lightL = At(-1, 0).light.lightMap;
        s.lightR = At(1, 0).light.lightMap;
        s.lightB = At(0, -1).light.lightMap;
        return s;
    }

private:
    // A copy of the palette's levels, kept as a member so the span returned by LightLevels stays
    // valid as long as the object.
    std::vector<int> levels;
    std::map<std::pair<int, int>, Chunk> chunks;
};

// Filled cells touch only empty ones on their six sides, so no face is hidden by a neighbour. The
// coordinate can be ignored: 16 is even, so the pattern carries on across chunk borders.
std::vector<CellWord> Checkerboard(ChunkCoord)
{
    std::vector<CellWord> cells(CELLS, 0);
    for (int i = 0; i < CELLS; ++i) {
        // Cells run along z, then x, then y. Index 272 is x = 1, y = 1, z = 0, an even sum, so it
        // is filled; 273 has z = 1 and stays empty.
        const int x = (i % 256) / 16;
        const int y = i / 256;
        const int z = i % 16;
        cells[static_cast<size_t>(i)] = (x + y + z) % 2 == 0 ? 2 : 0;
    }
    return cells;
}

void populate_chunk_us(benchmark::State& state)
{
    std::vector<CellWord> cells(CELLS, 0);
    size_t trees = 0;
    for (auto _ : state) {
        // Clearing gives each pass the same empty start; its cost is part of the figure.
        std::fill(cells.begin(), cells.end(), 0);
        trees = ChunkPopulator::Populate(Land(), CENTRE, cells, SEED).size();
        benchmark::DoNotOptimize(cells.data());
    }
    state.counters["trees"] = static_cast<double>(trees);
}
BENCHMARK(populate_chunk_us)->Unit(benchmark::kMicrosecond);

void light_chunk_us(benchmark::State& state)
{
    Neighbourhood world(&Generate);
    // The eight neighbours are lit before timing starts, so the loop measures the centre's
    // lighting beside chunks that already have theirs.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            if (dx != 0 || dz != 0) {
                BlockLighting::EmmitLightWhenInit(world, {CENTRE.x + dx, CENTRE.z + dz});
            }
        }
    }
    ChunkLight& light = world.At(0, 0).light;
    for (auto _ : state) {
        // Both the map and the flag are put back before each pass; otherwise later passes would
        // start from a chunk that is already lit.
        std::fill(light.lightMap.begin(), light.lightMap.end(), 0);
        light.isEmmitLightFirstTime = false;
        BlockLighting::EmmitLightWhenInit(world, CENTRE);
        benchmark::DoNotOptimize(light.lightMap.data());
    }
}
BENCHMARK(light_chunk_us)->Unit(benchmark::kMicrosecond);

// Copying the maps and building the mesh are timed together, while the block table is made once
// beforehand. No lighting is run, so the light maps are as ChunkLight constructed them. Input and
// mesh are reused between passes, and the vertex counter describes the last build.
void MeshOnce(benchmark::State& state, std::vector<CellWord> (*make)(ChunkCoord))
{
    Neighbourhood world(make);
    const MeshBlockTable table(*ShippedPalette());
    ChunkMeshInput input;
    ChunkMesh mesh;
    for (auto _ : state) {
        input.CopyFrom(world.Sources(), H);
        ChunkMeshBuilder::Build(table, input, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
}

void mesh_chunk_us(benchmark::State& state)
{
    MeshOnce(state, &Generate);
}
BENCHMARK(mesh_chunk_us)->Unit(benchmark::kMicrosecond);

void mesh_worst_chunk_us(benchmark::State& state)
{
    MeshOnce(state, &Checkerboard);
}
BENCHMARK(mesh_worst_chunk_us)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace palomir
