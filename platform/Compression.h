// Raw DEFLATE streams.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace palomir {

/// A DEFLATE stream could not be read: damaged, cut short, or larger than its bound.
class CompressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Raw DEFLATE (no zlib or gzip header or trailer). The compressor's settings are fixed, because
/// the streams it makes are stored in players' files and compared by digest: the same input
/// always gives the same bytes. May run on any thread.
class Compression {
public:
    static constexpr int DEFAULT_LEVEL = 6;
    /// What `Inflate` refuses to grow past unless told otherwise: far above any stored blob.
    static constexpr size_t DEFAULT_MAX_INFLATED_SIZE = size_t{512} << 20;

    /// The whole input as one raw DEFLATE stream ending in a final block: level 1..9, a 15-bit
    /// window, memory level 8 and the default strategy. Empty input gives the two bytes of an
    /// empty final block.
    static std::vector<uint8_t> Deflate(std::span<const uint8_t> bytes, int level = DEFAULT_LEVEL);

    /// Inflates one complete raw DEFLATE stream. Throws `CompressionError` when the stream is
    /// damaged, ends before its final block, is followed by other bytes, or would inflate past
    /// `maxSize` bytes. Empty input inflates to nothing.
    static std::vector<uint8_t> Inflate(std::span<const uint8_t> stream,
                                        size_t maxSize = DEFAULT_MAX_INFLATED_SIZE);
};

} // namespace palomir
