// Reads the published voxel-model chunk format.
#pragma once

#include "platform/vox/VoxModel.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace palomir {

/// Reads the models and colours of a voxel-model file; scene, material and layer chunks are
/// skipped. Every length is checked against what holds it, so damaged input gives nothing and
/// one sentence, never a read past the end. Any thread.
class VoxReader {
public:
    /// The largest side of a model the format allows.
    static constexpr int MAX_SIDE = 256;
    /// Files beyond this are refused before reading.
    static constexpr size_t MAX_BYTES = 256u << 20;

    static std::optional<VoxFile> Read(std::span<const uint8_t> bytes,
                                       std::string* error = nullptr);
    /// The colours a file without a colour chunk uses.
    static const std::array<VoxColor, 256>& DefaultPalette();
};

} // namespace palomir
