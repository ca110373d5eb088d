/*
 * Converts a region's chunk words to and from their stored bytes and merges edits into them. Read
 * and Write go through the slots in array order without writing slot numbers, so an empty chunk
 * still takes its 2-byte count, and a region with no words is 12 + 128 = 140 bytes long.
 */
#include "storage/format/RegionBlockFile.h"

#include "storage/format/ByteCursor.h"

#include <algorithm>

namespace palomir {

namespace {

constexpr size_t HEADER_BYTES = 12;

} // namespace

std::optional<RegionBlockFile> RegionBlockFile::Read(std::span<const uint8_t> bytes)
{
    ByteCursor cursor(bytes);
    RegionBlockFile file;
    file.time = cursor.Read<int64_t>();
    const auto rest = cursor.Read<int32_t>();
    // Ok comes first: it proves that the 12 header bytes are there, so the subtraction cannot wrap
    // below zero.
    if (!cursor.Ok() || rest < 0 || static_cast<size_t>(rest) != bytes.size() - HEADER_BYTES) {
        return std::nullopt;
    }
    for (auto& chunk : file.chunks) {
        const auto length = cursor.Read<uint16_t>();
        const auto words = cursor.Take(length);
        if (!cursor.Ok() || length % 2 != 0) {
            return std::nullopt;
        }
        chunk.resize(length / 2);
        if (!chunk.empty()) {
            std::memcpy(chunk.data(), words.data(), chunk.size() * 2);
        }
    }
    if (!cursor.AtEnd()) {
        return std::nullopt;
    }
    return file;
}

std::vector<uint8_t> RegionBlockFile::Write() const
{
    std::vector<uint8_t> out;
    ByteCursor::Write<int64_t>(out, time);
    ByteCursor::Write<int32_t>(out, 0);
    for (const auto& chunk : chunks) {
        size_t used = chunk.size();
        // Trailing zeros say the same as missing words, so 5, 0, 7, 0, 0 is stored as three words;
        // the inner 0 stays to hold its cell's place.
        while (used > 0 && chunk[used - 1] == 0) {
            --used;
        }
        used = std::min<size_t>(used, MAX_CHUNK_BYTES / 2);
        ByteCursor::Write<uint16_t>(out, static_cast<uint16_t>(used * 2));
        const auto at = out.size();
        out.resize(at + used * 2);
        if (used > 0) {
            std::memcpy(out.data() + at, chunk.data(), used * 2);
        }
    }
    // The length field sits at byte 8, right after the time.
    ByteCursor::Patch<int32_t>(out, 8, static_cast<int32_t>(out.size() - HEADER_BYTES));
    return out;
}

// The slot must be 0 to 63 and is not checked. Stored words 5, 6 under an edit of 0, 9, 0, 3, 0
// grow to four and become 5, 9, 0, 3. An edit therefore cannot set a stored word back to 0.
void RegionBlockFile::Apply(int slot, std::span<const uint16_t> words)
{
    auto& chunk = chunks[static_cast<size_t>(slot)];
    size_t last = words.size();
    while (last > 0 && words[last - 1] == 0) {
        --last;
    }
    if (chunk.size() < last) {
        chunk.resize(last, 0);
    }
    for (size_t i = 0; i < last; ++i) {
        if (words[i] != 0) {
            chunk[i] = words[i];
        }
    }
}

} // namespace palomir
