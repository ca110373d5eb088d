/*
 * Packs and unpacks raw DEFLATE data, held whole in memory, through zlib. Both directions feed the
 * input in pieces that fit zlib's 32-bit counters, grow the output vector as it fills and cut it
 * to size at the end. Inflating also takes a bound on the result and refuses bytes after the
 * stream's end. Failures that zlib reports are thrown as CompressionError.
 */
#include "platform/Compression.h"

#include <zlib.h>

#include <climits>

namespace palomir {
namespace {

// The minus sign tells zlib to write and expect no header or checksum; 15 gives a window of 32 KB.
constexpr int RAW_WINDOW_BITS = -15;
constexpr int MEMORY_LEVEL = 8;
constexpr size_t OUTPUT_STEP = 64 * 1024;
// zlib counts in 32-bit units; feed it no more than this at a time.
constexpr size_t MAX_FEED = UINT_MAX / 2;

// Frees zlib's state on each way out, exceptions included. The zeroed stream makes zlib use its
// own allocator.
struct Deflater {
    z_stream stream{};
    ~Deflater() { deflateEnd(&stream); }
};

struct Inflater {
    z_stream stream{};
    ~Inflater() { inflateEnd(&stream); }
};

} // namespace

// Empty input still yields a few bytes: its first piece is also the last, so Z_FINISH writes an
// empty final block.
std::vector<uint8_t> Compression::Deflate(std::span<const uint8_t> bytes, int level)
{
    if (level < 1 || level > 9) {
        throw CompressionError("a DEFLATE level runs from 1 to 9");
    }
    Deflater deflater;
    z_stream& z = deflater.stream;
    if (deflateInit2(&z, level, Z_DEFLATED, RAW_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw CompressionError("the compressor could not start");
    }
    std::vector<uint8_t> out(
        deflateBound(&z, static_cast<uLong>(std::min(bytes.size(), MAX_FEED))));
    size_t consumed = 0;
    size_t produced = 0;
    for (;;) {
        const size_t feed = std::min(bytes.size() - consumed, MAX_FEED);
        const bool last = consumed + feed == bytes.size();
        z.next_in = const_cast<Bytef*>(bytes.data() + consumed);
        z.avail_in = static_cast<uInt>(feed);
        int result = Z_OK;
        // Before the last piece it is enough that zlib has taken the input, since it may hold
        // output back for later calls. With the last piece only Z_STREAM_END means that everything
        // is written.
        do {
            if (produced == out.size()) {
                out.resize(out.size() + OUTPUT_STEP);
            }
            z.next_out = out.data() + produced;
            z.avail_out = static_cast<uInt>(std::min(out.size() - produced, MAX_FEED));
            const uInt before = z.avail_out;
            result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            produced += before - z.avail_out;
            if (result == Z_STREAM_ERROR) {
                throw CompressionError("the compressor failed");
            }
        } while (last ? result != Z_STREAM_END : z.avail_in != 0);
        consumed += feed;
        if (last) {
            break;
        }
    }
    out.resize(produced);
    return out;
}

std::vector<uint8_t> Compression::Inflate(std::span<const uint8_t> stream, size_t maxSize)
{
    // No bytes at all count as empty data, not as a damaged stream.
    if (stream.empty()) {
        return {};
    }
    Inflater inflater;
    z_stream& z = inflater.stream;
    if (inflateInit2(&z, RAW_WINDOW_BITS) != Z_OK) {
        throw CompressionError("the inflater could not start");
    }
    std::vector<uint8_t> out;
    size_t consumed = 0;
    size_t produced = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (z.avail_in == 0) {
            if (consumed == stream.size()) {
                throw CompressionError("the DEFLATE stream ends before its final block");
            }
            const size_t feed = std::min(stream.size() - consumed, MAX_FEED);
            z.next_in = const_cast<Bytef*>(stream.data() + consumed);
            z.avail_in = static_cast<uInt>(feed);
            consumed += feed;
        }
        // The buffer grows by 64 KB at first, then by half its size once that is more: 64, 128,
        // 192, 288 KB. With a maxSize of 100 it gets 101 bytes, so a result of 100 passes and a
        // 101st byte is an error.
        if (produced == out.size()) {
            if (out.size() > maxSize) {
                throw CompressionError("the DEFLATE stream inflates past its bound");
            }
            // One byte of room beyond the bound tells a stream that overflows it from one that
            // fills it exactly.
            out.resize(std::min(out.size() + std::max(OUTPUT_STEP, out.size() / 2), maxSize + 1));
        }
        z.next_out = out.data() + produced;
        z.avail_out = static_cast<uInt>(std::min(out.size() - produced, MAX_FEED));
        const uInt before = z.avail_out;
        result = inflate(&z, Z_NO_FLUSH);
        produced += before - z.avail_out;
        if (result != Z_OK && result != Z_STREAM_END) {
            // Z_BUF_ERROR only means no progress was possible; with room and input left that
            // cannot happen, so every other code is a damaged stream.
            if (result != Z_BUF_ERROR) {
                throw CompressionError("the DEFLATE stream is damaged");
            }
        }
        if (produced > maxSize) {
            throw CompressionError("the DEFLATE stream inflates past its bound");
        }
    }
    // Looks for leftovers both in the current piece and in the input not yet fed.
    if (z.avail_in != 0 || consumed != stream.size()) {
        throw CompressionError("bytes follow the end of the DEFLATE stream");
    }
    out.resize(produced);
    return out;
}

} // namespace palomir
