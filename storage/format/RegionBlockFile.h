// A region's block data as the server stores and serves it.
#pragma once

#include "storage/format/RegionKey.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace palomir {

/// The cell words of the 64 chunks of one region, each from cell 0 up to its last non-zero word
/// (0 = the generated cell stays, 0x8000 = air). Bytes: 64-bit time in Unix milliseconds, 32-bit
/// length of the rest, then per slot a 16-bit byte count and the words.
class RegionBlockFile {
public:
    /// A chunk's byte count is 16 bits, so a full 128-high chunk cannot be stored whole: its
    /// words are cut at this many bytes.
    static constexpr int MAX_CHUNK_BYTES = 65534;

    int64_t time = 0;
    std::array<std::vector<uint16_t>, RegionKey::SLOTS> chunks;

    /// Nothing when the length field or an entry does not match the bytes.
    static std::optional<RegionBlockFile> Read(std::span<const uint8_t> bytes);
    std::vector<uint8_t> Write() const;

    /// Lays a commit's words over a chunk: a 0 keeps the stored word, anything else replaces it.
    void Apply(int slot, std::span<const uint16_t> words);
};

} // namespace palomir
