// Compressed blobs from clients, opened with a bound on what they may inflate to.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace palomir {

/// A blob as the game's byte encoder seals it: a raw DEFLATE stream followed by the MD5 of the
/// stream. Safe on any input.
class SealedBlob {
public:
    /// The payload; nothing when the digest does not match, the stream is damaged, or it would
    /// inflate past `maxInflated` bytes.
    static std::optional<std::vector<uint8_t>> Open(std::span<const uint8_t> blob,
                                                    size_t maxInflated);
};

} // namespace palomir
