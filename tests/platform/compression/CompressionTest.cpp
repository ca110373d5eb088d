/*
 * Holds the raw DEFLATE functions to fixed streams made by gzip, and then to their rules for
 * bounds and broken input. Deflate is compared byte for byte with one stream, while Inflate reads
 * both, so a fault shared by the two directions cannot hide in a round trip. The long stream also
 * serves, whole or altered, for the bound and damage tests.
 */
#include "platform/Compression.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"

namespace palomir {
namespace {

using test::BytesOf;
using test::Hex;

// The text, and its DEFLATE body as the gzip tool makes it at level 6 (header and trailer cut).
constexpr std::string_view TEXT = "Palomir worlds are built block by block, block by block.";
constexpr std::string_view TEXT_DEFLATED =
    "0b48ccc9cfcd2c5228cf2fca492956482c4a55482acdcc295148cac9"
    "4fce5648aa843074d0f87a00";

// gzip -6 of the 10,000 bytes (i * 7) mod 251: several blocks' worth of back references.
constexpr std::string_view PATTERN_DEFLATED =
    "6360e7139551d632b4b077f30d894eca2c28af6bed993c6be18af5dbf61e397de9e683e7efbe3272f08bc9aa681b"
    "593ab8fb85c624671556d4b7f54e99bd68e586edfb8e9eb97cebe18bf7df983805c4e554758cad1c3dfcc36253b2"
    "8b2a1bdafba6ce59bc6ae38efdc7ce5eb9fde8e587efcc5c8212f26aba26d64e9e01e171a939c5558d1dfdd3e62e"
    "59bd69e781e3e7aede79fceae30f166e214905753d531b67afc088f8b4dc92eaa6ce09d3e72d5db379d7c113e7af"
    "dd7df2fad34f561e6129450d7d335b17efa0c884f4bcd29ae6ae8933e62f5bbb65f7a19317aedf7bfae6f32f365e"
    "1169254d03733b579fe0a8c48cfcb2da96ee4933172c5fb775cfe153176fdc7ff6f60bc3a8d747bd3eeaf551af8f"
    "7a7dd4eba35e1ff5faa8d747bd3eeaf551af8f7a7dd4eba35e1ff5faa8d747bd3eeaf551af8f7a7dd4eba35e1ff5"
    "faa8d747bd3eeaf551af8f7a7dd4eba35e1ff5faa8d747bd3eeaf551af8f7a7df8781d00";

// Rebuilds the input behind PATTERN_DEFLATED. The values repeat every 251 bytes, for instance
// index 36 gives 252 % 251 = 1, and this repetition is what yields the back references.
std::vector<uint8_t> Pattern()
{
    std::vector<uint8_t> bytes(10000);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 % 251);
    }
    return bytes;
}

TEST(Compression, DeflateMatchesTheGzipToolAtLevelSix)
{
    EXPECT_EQ(Compression::Deflate(BytesOf(TEXT)), Hex(TEXT_DEFLATED));
    // Empty input still makes a stream: one final block that holds nothing but its end mark.
    EXPECT_EQ(Compression::Deflate({}), Hex("0300"));
}

TEST(Compression, InflateReadsStreamsOfAnotherWriter)
{
    EXPECT_EQ(Compression::Inflate(Hex(TEXT_DEFLATED)), BytesOf(TEXT));
    EXPECT_EQ(Compression::Inflate(Hex(PATTERN_DEFLATED)), Pattern());
    EXPECT_TRUE(Compression::Inflate(Hex("0300")).empty());
    // No input at all counts as empty output, not as a stream cut short.
    EXPECT_TRUE(Compression::Inflate({}).empty());
}

TEST(Compression, InflateStopsAtItsBoundExactly)
{
    const auto stream = Hex(PATTERN_DEFLATED);
    // The bound is inclusive: exactly 10000 bytes pass, and one less throws instead of returning a
    // shortened result.
    EXPECT_EQ(Compression::Inflate(stream, 10000).size(), 10000u);
    EXPECT_THROW(Compression::Inflate(stream, 9999), CompressionError);
    // Zero is a real bound and does not mean "no limit".
    EXPECT_THROW(Compression::Inflate(stream, 0), CompressionError);
}

TEST(Compression, InflateRefusesBrokenStreams)
{
    const auto stream = Hex(PATTERN_DEFLATED);
    // Losing the last three bytes takes the end mark of the final block away.
    const std::vector<uint8_t> cut(stream.begin(), stream.end() - 3);
    auto trailing = stream;
    // A single byte after the finished stream is enough for a refusal, so the input must be used
    // up exactly.
    trailing.push_back(0);
    // Block type 3 does not exist.
    const auto badBlock = Hex("07");
    EXPECT_THROW(Compression::Inflate(cut), CompressionError);
    EXPECT_THROW(Compression::Inflate(trailing), CompressionError);
    EXPECT_THROW(Compression::Inflate(badBlock), CompressionError);
}

TEST(Compression, RoundTripsLargeIncompressibleInput)
{
    std::vector<uint8_t> noise(300000);
    uint32_t state = 12345;
    for (uint8_t& byte : noise) {
        // Unsigned arithmetic wraps modulo 2^32, and the fixed seed gives the same noise on each
        // run. The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    EXPECT_EQ(Compression::Inflate(Compression::Deflate(noise)), noise);
    EXPECT_THROW(Compression::Deflate(noise, 0), CompressionError);
}

} // namespace
} // namespace palomir
