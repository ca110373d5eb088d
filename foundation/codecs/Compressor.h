// Raw DEFLATE without a digest.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace palomir {

/// The compressed stream of `ByteEncoder::Compress` without its digest trailer. Any thread.
class Compressor {
public:
    static std::vector<uint8_t> FastCompress(std::span<const uint8_t> bytes);
    /// Throws `CompressionError` for a stream that is not whole.
    static std::vector<uint8_t> FastDecompress(std::span<const uint8_t> stream);
};

} // namespace palomir
