// What the capture screen does to the world and the blueprint, apart from its looks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "blueprints/capture/RegionSelection.h"
#include "blueprints/model/BluePrint.h"

namespace palomir {

/// Keeps a blueprint that always holds the blocks of the selected box, trimmed to the smallest
/// box around them, and packs it as a blueprint file. Free objects are stored as air: they are
/// no blocks and cannot be built. A box without blocks gives an empty blueprint, which cannot
/// be packed. Main thread only.
class RegionCapture {
public:
    /// Reads a cell's whole word; 0 where nothing is loaded.
    using CellReader = std::function<uint16_t(glm::ivec3)>;

    /// Corners stay this far from the world's floor and ceiling.
    static constexpr int HEIGHT_MARGIN = 2;
    /// Past this many cells apart, a step on that axis only moves toward the positive side,
    /// unless it brings the corners closer.
    static constexpr int FAR_APART = 50;
    /// The file holds each side in a byte.
    static constexpr int MAX_SIDE = 255;
    /// Longest name in UTF-8 bytes: the file is named after the name and its digest.
    static constexpr size_t MAX_NAME_BYTES = 172;

    RegionSelection selection;
    BluePrint blueprint;

    /// A new selection around the player, read at once.
    void Open(glm::vec3 playerPosition, const CellReader& read);
    /// Moves the current corner by the step `d` entered on the screen. Nothing happens when the
    /// corner would leave the heights allowed or a side would exceed `MAX_SIDE`; else the box is
    /// read again. True when it moved.
    bool Move(glm::ivec3 d, float cameraYaw, int chunkHeight, const CellReader& read);
    /// Reads the selected box into `blueprint`.
    void Recompute(const CellReader& read);
    bool HasBlocks() const { return blueprint.blockCount > 0; }

    /// The blueprint file with this name (cut to `MAX_NAME_BYTES`), tags and picture angle;
    /// nothing for a box without blocks or an empty name.
    std::optional<std::vector<uint8_t>> Pack(std::string_view name, int32_t category,
                                             glm::ivec3 snapAngle) const;

    /// The cells of a box trimmed to its blocks, in blueprint cell order, free objects as air.
    static BluePrint Trim(const CellReader& read, glm::ivec3 min, glm::ivec3 size);
    /// `name` cut to at most `MAX_NAME_BYTES` without splitting a character.
    static std::string LimitName(std::string_view name);
};

} // namespace palomir
