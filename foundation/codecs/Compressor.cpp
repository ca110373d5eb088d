#include "foundation/codecs/Compressor.h"

#include "platform/Compression.h"

namespace palomir {

std::vector<uint8_t> Compressor::FastCompress(std::span<const uint8_t> bytes)
{
    return Compression::Deflate(bytes, Compression::DEFAULT_LEVEL);
}

std::vector<uint8_t> Compressor::FastDecompress(std::span<const uint8_t> stream)
{
    return Compression::Inflate(stream);
}

} // namespace palomir
