/*
 * Sorts ghost cells into 16 by 16 columns and runs the chunk mesher once for each column that
 * holds a cell. All columns are filled before the first is meshed, since each one also hands the
 * mesher the cells of its eight neighbours. The resulting meshes and origins run in parallel,
 * ordered by column x and then z.
 */
#include "blueprints/ghost/BlueprintGhostMesh.h"

#include "voxel/mesh/ChunkMesh.h"
#include "voxel/mesh/ChunkMeshBuilder.h"
#include "voxel/mesh/ChunkMeshInput.h"

#include <map>
#include <utility>

namespace palomir {

namespace {

constexpr int COLUMN = 16;
constexpr uint8_t FULL_LIGHT = 15;

struct ColumnKey {
    int x = 0;
    int z = 0;
    bool operator<(const ColumnKey& o) const { return x != o.x ? x < o.x : z < o.z; }
};

int FloorDiv(int v)
{
    // Rounds down for negative values too, where plain division would round toward zero: -1 and
    // -16 give -1, and -17 gives -2.
    return v >= 0 ? v / COLUMN : -((-v + COLUMN - 1) / COLUMN);
}

} // namespace

void BlueprintGhostMesh::Build(const MeshBlockTable& table, const std::vector<Cell>& cells,
                               int height, std::vector<ChunkMesh>& meshes,
                               std::vector<glm::ivec3>& origins)
{
    meshes.clear();
    origins.clear();
    // The mesher never draws faces toward its floor or ceiling: one layer of room above.
    const int layers = height + 1;
    const auto layerCells = static_cast<size_t>(COLUMN) * COLUMN;
    std::map<ColumnKey, std::vector<uint16_t>> columns;
    for (const Cell& cell : cells) {
        const ColumnKey key{FloorDiv(cell.position.x), FloorDiv(cell.position.z)};
        auto& map = columns[key];
        if (map.empty()) {
            map.assign(layerCells * static_cast<size_t>(layers), 0);
        }
        const int lx = cell.position.x - key.x * COLUMN;
        const int lz = cell.position.z - key.z * COLUMN;
        // The order is z, then x, then y: cell (17, 2, 3) falls in column (1, 0) with lx 1 and lz
        // 3, at index 3 + 16 + 512 = 531. The height must lie from 0 to height - 1, as nothing
        // checks it here.
        const int index = lz + COLUMN * lx + COLUMN * COLUMN * cell.position.y;
        map[static_cast<size_t>(index)] = cell.word;
    }
    const std::vector<uint8_t> light(layerCells * static_cast<size_t>(layers), FULL_LIGHT);
    const std::vector<uint16_t> empty(layerCells * static_cast<size_t>(layers), 0);
    // Gives a view into the neighbour's cells, or into the shared empty column where there is
    // none, so the columns must not change while meshing runs.
    const auto side = [&](ColumnKey key, int dx, int dz) -> std::span<const uint16_t> {
        const auto found = columns.find({key.x + dx, key.z + dz});
        return found != columns.end() ? std::span<const uint16_t>(found->second)
                                      : std::span<const uint16_t>(empty);
    };
    meshes.reserve(columns.size());
    for (const auto& [key, map] : columns) {
        ChunkMeshInput::Sources sources;
        sources.cells = map;
        sources.light = light;
        sources.tl = side(key, -1, 1);
        sources.t = side(key, 0, 1);
        sources.tr = side(key, 1, 1);
        sources.l = side(key, -1, 0);
        sources.r = side(key, 1, 0);
        sources.bl = side(key, -1, -1);
        sources.b = side(key, 0, -1);
        sources.br = side(key, 1, -1);
        sources.lightT = light;
        sources.lightL = light;
        sources.lightR = light;
        sources.lightB = light;
        ChunkMeshInput input;
        input.CopyFrom(sources, layers);
        ChunkMesh& mesh = meshes.emplace_back();
        ChunkMeshBuilder::Build(table, input, mesh);
        origins.emplace_back(key.x * COLUMN, 0, key.z * COLUMN);
    }
}

} // namespace palomir
