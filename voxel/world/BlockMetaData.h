// The bytes a block keeps beside its cell word.
#pragma once

#include <cstdint>
#include <vector>

namespace palomir {

/// One cell's metadata in a chunk: its cell index (z + 16x + 256y) and the bytes that block
/// logic and decorations read (a sign's text, a chest's contents).
struct BlockMetaData {
    uint16_t index = 0;
    std::vector<uint8_t> data;
};

} // namespace palomir
