// Turns a voxel model of coloured cells into a blueprint, through a colour-to-block table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "blueprints/devtools/BlueprintPallete.h"
#include "blueprints/model/BluePrint.h"

namespace palomir {

/// The developers' model import: the first model of a voxel-model file, its distinct colours,
/// and the blueprint they make. The model's up axis (its third) becomes the blueprint's height.
/// A colour with no block in the table stands for block 1. Each colour may carry quarter turns,
/// which become the facing of its cells. Main thread only.
class VoxBlueprintBuilder {
public:
    struct Voxel {
        /// In the model file's axes.
        glm::ivec3 position{0};
        VoxColor color;
    };
    /// Block of colours the table does not know.
    static constexpr int UNMAPPED_BLOCK = 1;
    /// The blueprint file holds each side in a byte.
    static constexpr int MAX_SIDE = 255;

    std::vector<Voxel> voxels;
    glm::ivec3 size{0};
    /// Distinct colours in order of first appearance, each with alpha 255.
    std::vector<VoxColor> usingColors;
    /// (colour, quarter turns 0-3).
    std::vector<std::pair<VoxColor, int>> rotateByColor;
    BluePrint blueprint;

    /// Reads a voxel-model file's first model and rebuilds the blueprint; colours new to the
    /// table are added with block 1. Damaged input changes nothing: the answer is false with a
    /// sentence for the player in `error`. The per-colour turns are forgotten.
    bool ReadVoxelFile(std::span<const uint8_t> rawData, BlueprintPallete& table,
                       std::string* error);
    /// Rebuilds `blueprint` from the voxels, the table and the turns.
    void UpdateInfo(const BlueprintPallete& table);
    /// One more quarter turn for a colour's cells, modulo 4.
    void Rotate(VoxColor color, const BlueprintPallete& table);
    /// Swaps the model's second and third axes when `isX`, else its first and third.
    void RotateWholeModelAxis(bool isX, const BlueprintPallete& table);
    int TurnsOf(VoxColor color) const;

    /// Fits the blueprint file: no side above `MAX_SIDE`, and something to build.
    bool CanExport() const;
    /// The blueprint file named `name`, without author or description; nothing when the
    /// model does not fit the file.
    std::optional<std::vector<uint8_t>> Export(const std::string& name) const;
};

} // namespace palomir
