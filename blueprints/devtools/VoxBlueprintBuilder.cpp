/*
 * Remembers a model's coloured voxels in the file's axes and rebuilds the whole blueprint from
 * them after a change. Reading, turning a colour and swapping axes all end in UpdateInfo, which
 * combines voxels, table and turns. A change made to the table elsewhere reaches the blueprint
 * only through another UpdateInfo, and Export writes the blueprint as last built.
 */
#include "blueprints/devtools/VoxBlueprintBuilder.h"

#include <algorithm>

#include "voxel/cell/CellWord.h"

namespace palomir {
namespace {

constexpr uint8_t OPAQUE_ALPHA = 255;

/// The cell order of blueprints, z innermost, in the width of an index.
size_t CellIndex(glm::ivec3 p, glm::ivec3 size)
{
    // In a 2 × 3 × 4 box, cell (1, 2, 3) gives 3 + 4 * (2 + 3 * 1) = 23, the last of 24.
    return static_cast<size_t>(p.z) +
           static_cast<size_t>(size.z) *
               (static_cast<size_t>(p.y) + static_cast<size_t>(size.y) * static_cast<size_t>(p.x));
}

} // namespace

bool VoxBlueprintBuilder::ReadVoxelFile(std::span<const uint8_t> rawData, BlueprintPallete& table,
                                        std::string* error)
{
    std::string why;
    const std::optional<VoxFile> file = VoxReader::Read(rawData, &why);
    // This check stands before the first write to a member or the table, which is why a failed
    // read leaves the old model intact.
    if (!file || file->models.empty()) {
        if (error) {
            *error = "This is not a voxel model that can be read.";
        }
        return false;
    }
    const VoxModel& model = file->models.front();
    voxels.clear();
    usingColors.clear();
    for (const VoxVoxel& v : model.voxels) {
        VoxColor color = file->ColorOf(v);
        // Voxels differing only in alpha become one colour, and the table is searched with alpha
        // 255 from here on.
        color.a = OPAQUE_ALPHA;
        voxels.push_back({v.position, color});
        if (std::find(usingColors.begin(), usingColors.end(), color) == usingColors.end()) {
            usingColors.push_back(color);
        }
    }
    size = model.size;
    rotateByColor.clear();
    for (const VoxColor& color : usingColors) {
        if (!table.Find(color)) {
            table.Set(color, UNMAPPED_BLOCK);
        }
    }
    UpdateInfo(table);
    return true;
}

int VoxBlueprintBuilder::TurnsOf(VoxColor color) const
{
    for (const auto& [c, turns] : rotateByColor) {
        if (c == color) {
            return turns;
        }
    }
    return 0;
}

void VoxBlueprintBuilder::UpdateInfo(const BlueprintPallete& table)
{
    // The model's up axis is its third; the blueprint's is its second.
    const glm::ivec3 s(size.x, size.z, size.y);
    const bool fits = s.x > 0 && s.y > 0 && s.z > 0;
    std::vector<uint16_t> cells(fits ? static_cast<size_t>(s.x) * s.y * s.z : 0, 0);
    for (const Voxel& v : voxels) {
        const glm::ivec3 p(v.position.x, v.position.z, v.position.y);
        // A position outside the box would index a wrong cell or run past the end, so it is
        // dropped.
        if (!fits || glm::any(glm::lessThan(p, glm::ivec3(0))) ||
            glm::any(glm::greaterThanEqual(p, s))) {
            continue;
        }
        // Block 0 in the table means an empty cell, written as plain 0 so that the colour's turns
        // do not get into it.
        const int id = table.Find(v.color).value_or(UNMAPPED_BLOCK);
        // The last voxel at a position wins.
        cells[CellIndex(p, s)] = id == 0 ? 0 : Cell::Make(id, TurnsOf(v.color));
    }
    blueprint =
        BluePrint::FromCells(blueprint.blueprintName, fits ? s : glm::ivec3(0), std::move(cells));
}

void VoxBlueprintBuilder::Rotate(VoxColor color, const BlueprintPallete& table)
{
    auto found = std::find_if(rotateByColor.begin(), rotateByColor.end(),
                              [&](const auto& entry) { return entry.first == color; });
    if (found == rotateByColor.end()) {
        rotateByColor.emplace_back(color, 1);
    } else {
        // The first call stores 1; later ones give 2, 3, 0 and 1 again.
        found->second = (found->second + 1) % 4;
    }
    UpdateInfo(table);
}

void VoxBlueprintBuilder::RotateWholeModelAxis(bool isX, const BlueprintPallete& table)
{
    const auto swap = [isX](glm::ivec3 p) {
        return isX ? glm::ivec3(p.x, p.z, p.y) : glm::ivec3(p.z, p.y, p.x);
    };
    for (Voxel& v : voxels) {
        v.position = swap(v.position);
    }
    // The size must swap along with the positions, or voxels would fall outside the box: with isX,
    // (4, 5, 6) becomes (4, 6, 5).
    size = swap(size);
    UpdateInfo(table);
}

bool VoxBlueprintBuilder::CanExport() const
{
    const glm::ivec3 s = blueprint.size;
    return blueprint.blockCount > 0 && s.x <= MAX_SIDE && s.y <= MAX_SIDE && s.z <= MAX_SIDE;
}

std::optional<std::vector<uint8_t>> VoxBlueprintBuilder::Export(const std::string& name) const
{
    if (!CanExport()) {
        return std::nullopt;
    }
    // Works on a named copy, so the blueprint held here keeps its own name.
    BluePrint named = BluePrint::FromCells(name, blueprint.size, blueprint.neoBlockMap);
    return named.ToBytes();
}

} // namespace palomir
