/*
 * Checks a blob's trailing MD5, then inflates the stream before it under a size bound, giving an
 * empty result on mismatch or CompressionError.
 */
#include "server/SealedBlob.h"

#include "foundation/codecs/ByteEncoder.h"
#include "platform/Compression.h"

#include <algorithm>

namespace palomir {

std::optional<std::vector<uint8_t>> SealedBlob::Open(std::span<const uint8_t> blob,
                                                     size_t maxInflated)
{
    // Tested first, because the subtraction below would wrap around for a blob shorter than a
    // digest.
    if (blob.size() < ByteEncoder::DIGEST_SIZE) {
        return std::nullopt;
    }
    const auto stream = blob.first(blob.size() - ByteEncoder::DIGEST_SIZE);
    const auto digest = ByteEncoder::GetMD5(stream);
    if (!std::equal(digest.begin(), digest.end(), blob.end() - ByteEncoder::DIGEST_SIZE)) {
        return std::nullopt;
    }
    try {
        return Compression::Inflate(stream, maxInflated);
    } catch (const CompressionError&) {
        return std::nullopt;
    }
}

} // namespace palomir
