// The milestone block's binding: a place along a numbered track of a course.
#pragma once

#include "voxel/palette/BlockInitFunction.h"

#include <cstdint>
#include <optional>
#include <span>

namespace palomir {

/// A cell holds 3 bytes: the track id (uint16, little-endian) and the progress along it (255
/// ends the track). Binding registers each milestone with `ProgressHolder`.
class ProgressMilestoneFunction : public BlockInitFunction {
public:
    static constexpr size_t DATA_SIZE = 3;
    static constexpr uint8_t TRACK_END = 255;

    struct Milestone {
        uint16_t trackId = 0;
        uint8_t progress = 0;
    };

    void OnLoaded(Chunk& chunk, std::span<const int> posList) const override;
    /// {"trackId": number, "progress": number}; on any error: logged, a toast, none.
    std::optional<Bytes> GenData(const std::string& rawInput) const override;

    /// None for fewer than 3 bytes (another player's world may hold anything).
    static std::optional<Milestone> Read(std::span<const uint8_t> bytes);
};

} // namespace palomir
