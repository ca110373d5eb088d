/*
 * Pins the byte and text formats with fixed values from outside tools or worked by hand, then uses
 * round trips to cover sizes and contents that no fixed value reaches. Refusal takes two forms
 * that callers must tell apart: a digest that does not match gives an empty optional or the
 * default bits, while malformed text or a missing key throws. The device identifier is state
 * shared by the whole process, so the test that sets it also depends on no earlier test having
 * done so.
 */
#include "foundation/codecs/ByteEncoder.h"

#include "foundation/codecs/Base64.h"
#include "foundation/codecs/CodecError.h"
#include "platform/Compression.h"
#include "platform/Crypto.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"

namespace palomir {
namespace {

using test::BytesOf;
using test::Hex;

// Reference blobs: the DEFLATE body made by the gzip tool at level 6 and its MD5 from openssl.
constexpr std::string_view TEXT = "Palomir worlds are built block by block, block by block.";
// The last literal is the sixteen-byte digest. It covers the compressed body, not the plain text.
constexpr std::string_view TEXT_BLOB = "0b48ccc9cfcd2c5228cf2fca492956482c4a55482acdcc295148cac94f"
                                       "ce5648aa843074d0f87a00"
                                       "61f891a1a5a14ee44ec5e3a927cb0b76";
constexpr std::string_view EMPTY_MD5 = "d41d8cd98f00b204e9800998ecf8427e";

// The start value is fixed, so equal sizes give equal bytes and a test may call this again instead
// of keeping a copy. The state wraps at 32 bits by design, and the top byte is used because the
// low bits of such a generator repeat after few steps.
std::vector<uint8_t> Noise(size_t size)
{
    std::vector<uint8_t> bytes(size);
    uint32_t state = 99;
    for (uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

TEST(ByteEncoderBlob, MatchesTheReferenceTools)
{
    // Byte equality ties Compress to the reference tool's compression choices. Another level could
    // still round-trip and yet fail here.
    EXPECT_EQ(ByteEncoder::Compress(BytesOf(TEXT)), Hex(TEXT_BLOB));
    EXPECT_EQ(ByteEncoder::Decompress(Hex(TEXT_BLOB)), BytesOf(TEXT));
}

TEST(ByteEncoderBlob, AnEmptyPayloadIsTheDigestAlone)
{
    // Deflating nothing would still produce a few bytes, so the empty payload is a case of its
    // own: no body, just the MD5 of no bytes.
    EXPECT_EQ(ByteEncoder::Compress({}), Hex(EMPTY_MD5));
    const auto payload = ByteEncoder::Decompress(Hex(EMPTY_MD5));
    // An empty payload is a present value of length zero, unlike the missing value that a rejected
    // blob gives.
    ASSERT_TRUE(payload);
    EXPECT_TRUE(payload->empty());
}

TEST(ByteEncoderBlob, RoundTripsPayloadsOfManyBlocks)
{
    // The largest size is well beyond DEFLATE's 32 KB window, and noise hardly shrinks, so the
    // stream stays long too.
    for (const size_t size : {size_t{1}, size_t{4097}, size_t{200000}}) {
        const auto payload = Noise(size);
        EXPECT_EQ(ByteEncoder::Decompress(ByteEncoder::Compress(payload)), payload) << size;
    }
}

TEST(ByteEncoderBlob, GivesNothingUnlessTheTrailerMatches)
{
    const auto blob = Hex(TEXT_BLOB);
    auto bodyFlipped = blob;
    // One changed bit on either side of the comparison, in the body or in the digest, is enough
    // for rejection.
    bodyFlipped[3] ^= 0x10;
    auto trailerFlipped = blob;
    trailerFlipped.back() ^= 0x01;
    // Fifteen bytes are one short of a digest, so there is nothing to compare and the result is
    // empty, without an exception.
    const std::vector<uint8_t> tooShort(blob.end() - 15, blob.end());
    EXPECT_FALSE(ByteEncoder::Decompress(bodyFlipped));
    EXPECT_FALSE(ByteEncoder::Decompress(trailerFlipped));
    EXPECT_FALSE(ByteEncoder::Decompress(tooShort));
    EXPECT_FALSE(ByteEncoder::Decompress({}));
}

TEST(ByteEncoderBlob, ABodyThatPassesItsDigestButIsNoStreamIsAnError)
{
    // A faulty writer: a cut stream, with a digest that covers the cut.
    const auto whole = Compression::Deflate(Noise(5000));
    // Noise does not compress, so the stream is far longer than the 100 bytes kept. The digest is
    // taken after the cut and therefore matches, which leaves the fault for the inflater to find:
    // that throws instead of giving an empty result.
    std::vector<uint8_t> blob(whole.begin(), whole.begin() + 100);
    const auto digest = Crypto::Md5(blob);
    blob.insert(blob.end(), digest.begin(), digest.end());
    EXPECT_THROW(ByteEncoder::Decompress(blob), CompressionError);
}

TEST(ByteEncoderBits, PackLeastSignificantBitFirst)
{
    std::vector<bool> ten(10, false);
    ten[0] = ten[2] = ten[9] = true;
    // Bits 0 and 2 make 1 + 4 = 05, and bit 9 is bit 1 of the second byte, 02. An empty list still
    // takes one byte, while eight bits do not spill into a second.
    EXPECT_EQ(ByteEncoder::ToByteArray(ten), Hex("0502"));
    EXPECT_EQ(ByteEncoder::ToByteArray({}), Hex("00"));
    EXPECT_EQ(ByteEncoder::ToByteArray(std::vector<bool>(8, true)), Hex("ff"));
    EXPECT_EQ(ByteEncoder::ToByteArray(std::vector<bool>(9, true)), Hex("ff01"));
}

TEST(ByteEncoderBits, TextIsBase64OfTheBlobAndReadsBackRoundedToWholeBytes)
{
    std::vector<bool> ten(10, false);
    ten[0] = ten[2] = ten[9] = true;
    // gzip body of 05 02, its MD5, through the base64 tool.
    EXPECT_EQ(ByteEncoder::ToBase64(ten), "Y2UCAK4he0JiuqViL2yb52HeBPs=");
    std::vector<bool> expected = ten;
    expected.resize(16, false);
    // The blob does not keep the bit count: ten bits fill two bytes and come back as sixteen, the
    // extra ones false. The 3 is the length for empty or rejected text and plays no part here.
    EXPECT_EQ(ByteEncoder::FromBase64("Y2UCAK4he0JiuqViL2yb52HeBPs=", 3), expected);
}

TEST(ByteEncoderBits, EmptyOrRejectedTextGivesTheDefaultLength)
{
    const std::vector<bool> fiveFalse(5, false);
    EXPECT_EQ(ByteEncoder::FromBase64("", 5), fiveFalse);
    // One changed character in the digest.
    EXPECT_EQ(ByteEncoder::FromBase64("Y2UCAK4he0JiuqViL2yb52HeAPs=", 5), fiveFalse);
    EXPECT_THROW(ByteEncoder::FromBase64("not base64!", 5), CodecError);
}

TEST(Base64Text, MatchesTheReferenceVectors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Base64::Encode(BytesOf(plain)), text);
        EXPECT_EQ(Base64::Decode(text), BytesOf(plain));
    }
}

TEST(Base64Text, RejectsMalformedText)
{
    // These cover a length that is no multiple of four, a foreign character, too much padding, a
    // space inside, padding in front, and a second group after a padded one.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "Zm 9v", "=Zm9", "Zg==Zg=="}) {
        EXPECT_THROW(Base64::Decode(bad), CodecError) << bad;
    }
}

TEST(ByteEncoderSafeBase64, UsesTheUrlAlphabetWithoutPadding)
{
    // basenc --base64url, padding removed.
    const auto bytes = Hex("fbffbf000102030405060708090a0bfe");
    // Sixteen bytes take 24 characters in padded base64, two of them padding, hence 22. The
    // leading bytes are ones that yield both '-' and '_', the characters in which this alphabet
    // differs.
    const std::string text = ByteEncoder::ToSafeBase64(bytes);
    EXPECT_EQ(text, "-_-_AAECAwQFBgcICQoL_g");
    EXPECT_EQ(text.size(), 22u);
    EXPECT_EQ(ByteEncoder::FromSafeBase64(text), bytes);
    // Five characters leave one over after a group of four, and six bits cannot hold a byte.
    EXPECT_THROW(ByteEncoder::FromSafeBase64("abcde"), CodecError);
}

TEST(ByteEncoderBase91, MatchesThePublishedEncoding)
{
    // The zero byte needs its explicit length, since as a plain C string it would count as empty.
    const std::pair<std::string_view, const char*> cases[] = {
        {"", ""},
        {"test", "fPNKd"},
        {"Hello, World!", ">OwJh>}AQ;r@@Y?F"},
        {std::string_view("\x00", 1), "AA"},
        {"\xff\xff", "B\"H"},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(ByteEncoder::ToBase91(BytesOf(plain)), text);
        EXPECT_EQ(ByteEncoder::FromBase91(text), BytesOf(plain));
    }
    const auto all = Hex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(ByteEncoder::ToBase91(all), ";vu+|v5j\"U^jXp\",:ptW");
    EXPECT_EQ(ByteEncoder::FromBase91(ByteEncoder::ToBase91(Noise(1000))), Noise(1000));
}

TEST(ByteEncoderBase91, ALoneCharacterIsOneByteAndStrangersAreRefused)
{
    // One zero byte is written as "AA", yet a single "A" reads as the same byte, so decoding is
    // more lenient than encoding.
    EXPECT_EQ(ByteEncoder::FromBase91("A"), Hex("00"));
    // A space, a line break and a hyphen are not skipped, wherever they stand in the text.
    for (const char* bad : {"fP Kd", "fPNKd\n", "fP-Kd"}) {
        try {
            ByteEncoder::FromBase91(bad);
            ADD_FAILURE() << bad;
        } catch (const CodecError& error) {
            EXPECT_STREQ(error.what(), "Invalid character in Base91 string.");
        }
    }
}

TEST(ByteEncoderXor, RepeatsTheKeyAndUndoesItself)
{
    // The two-byte key starts over at the third byte: 00^01 = 01, ff^02 = fd, 0f^01 = 0e. A key
    // longer than the data is cut to the data's length, and an empty key is refused, having no
    // byte to repeat.
    EXPECT_EQ(ByteEncoder::XOR(Hex("00ff0f"), Hex("0102")), Hex("01fd0e"));
    EXPECT_EQ(ByteEncoder::XOR(Hex("0000"), Hex("0a0b0c0d")), Hex("0a0b"));
    EXPECT_EQ(ByteEncoder::XOR(ByteEncoder::XOR(Noise(77), Hex("123456")), Hex("123456")),
              Noise(77));
    EXPECT_EQ(ByteEncoder::XOR("ab", "\x01"), Hex("6063"));
    EXPECT_THROW(ByteEncoder::XOR(Hex("00"), {}), CodecError);
}

TEST(ByteEncoderDeviceScramble, ReadsAHandMadeText)
{
    // k = 2, pad 10 20, payload 01 02 03, device "AB": 02 | 11 22 13 | 51 62.
    EXPECT_EQ(ByteEncoder::Decrypt("AhEiE1Fi", u"AB"), Hex("010203"));
}

TEST(ByteEncoderDeviceScramble, HasTheStatedShapeAndRoundTrips)
{
    const auto payload = Noise(40);
    // The pad length can differ from call to call, so one pass would prove little. Each text must
    // hold one length byte, the payload and k pad bytes.
    for (int i = 0; i < 50; ++i) {
        const std::string text = ByteEncoder::Encrypt(payload, u"device-7f3a");
        const auto bytes = Base64::Decode(text);
        const size_t k = bytes[0];
        ASSERT_GE(k, 1u);
        ASSERT_LE(k, 9u);
        EXPECT_EQ(bytes.size(), 1 + payload.size() + k);
        EXPECT_EQ(ByteEncoder::Decrypt(text, u"device-7f3a"), payload);
    }
    EXPECT_TRUE(ByteEncoder::Test(u"device-7f3a"));
}

TEST(ByteEncoderDeviceScramble, UsesTheIdentifierSetAtStart)
{
    // This passes only while no identifier is set, so it has to come before the setter. The
    // identifier then stays for the rest of the process, which is why other tests name their
    // device explicitly.
    EXPECT_THROW(ByteEncoder::Encrypt(Hex("01")), CodecError);
    ByteEncoder::SetDeviceIdentifier("AB");
    EXPECT_EQ(ByteEncoder::Decrypt("AhEiE1Fi"), Hex("010203"));
    EXPECT_EQ(ByteEncoder::Decrypt(ByteEncoder::Encrypt(Hex("0a0b")), u"AB"), Hex("0a0b"));
}

TEST(ByteEncoderDeviceScramble, RefusesTextShorterThanItsPad)
{
    // Pad length 0 (01 bytes "AA=="-style), and a pad length of 9 over 3 bytes.
    EXPECT_THROW(ByteEncoder::Decrypt(Base64::Encode(Hex("000102")), u"AB"), CodecError);
    EXPECT_THROW(ByteEncoder::Decrypt(Base64::Encode(Hex("090102")), u"AB"), CodecError);
    EXPECT_THROW(ByteEncoder::Decrypt("", u"AB"), CodecError);
    EXPECT_THROW(ByteEncoder::Decrypt("AhEiE1Fi", u""), CodecError);
}

TEST(ByteEncoderAes, EncryptPutsAFreshIvInFront)
{
    const std::string key = "0123456789abcdef0123456789abcdef";
    const std::string empty = ByteEncoder::Encrypt("", key);
    // Sixteen bytes of IV plus one block: padding adds a full block even to empty text.
    EXPECT_EQ(Base64::Decode(empty).size(), 32u);
    const std::string first = ByteEncoder::Encrypt("device payload", key);
    // Equal text under an equal key must differ, which holds only if the IV is new for each call.
    EXPECT_NE(first, ByteEncoder::Encrypt("device payload", key));
    const auto plain = Crypto::DecryptAesCbcWithIv(BytesOf(key), Base64::Decode(first));
    EXPECT_EQ(plain, BytesOf("device payload"));
    EXPECT_THROW(ByteEncoder::Encrypt("x", "short key"), CryptoError);
}

TEST(ByteEncoderAes, DecryptUsesAZeroIv)
{
    // openssl enc -aes-256-cbc -iv 0 with the key's bytes, through the base64 tool.
    EXPECT_EQ(ByteEncoder::Decrypt("S0DW+ChEuHTQy4ZzJ2BiI2uI4rRLHf038OVAygIzF+0=",
                                   "12345678901234567890123456789012"),
              "sixteen byte msg");
    // Four characters decode to three bytes, less than one AES block.
    EXPECT_THROW(ByteEncoder::Decrypt("AAAA", "12345678901234567890123456789012"), CryptoError);
}

TEST(ByteEncoderSelfScramble, RoundTripsAndNoticesDamage)
{
    const auto payload = Noise(64);
    const auto bytes = ByteEncoder::SelfEncrypt(payload);
    // The last two bytes describe the rest: the pad's length and then 16. A 40-byte pad would give
    // 16 + 40 + 64 + 2 = 122 bytes.
    EXPECT_EQ(bytes.back(), 16);
    EXPECT_EQ(bytes.size(), 16 + bytes[bytes.size() - 2] + payload.size() + 2);
    EXPECT_EQ(ByteEncoder::SelfDecrypt(bytes), payload);
    EXPECT_EQ(ByteEncoder::SelfDecrypt(ByteEncoder::SelfEncrypt({})), std::vector<uint8_t>{});
    auto damaged = bytes;
    // The third byte from the end is the last one before those two length bytes, so the layout
    // still reads correctly and the content check has to notice the change.
    damaged[damaged.size() - 3] ^= 1;
    EXPECT_FALSE(ByteEncoder::SelfDecrypt(damaged));
    // Two length bytes that promise 31 and 16 bytes with nothing before them: the lengths must be
    // checked before anything is read.
    EXPECT_FALSE(ByteEncoder::SelfDecrypt(Hex("1f10")));
    EXPECT_FALSE(ByteEncoder::SelfDecrypt({}));
}

TEST(ByteEncoderShorts, AreLittleEndianInOrder)
{
    // -2 is fffe in two's complement and is written low byte first as fe ff.
    const int16_t values[] = {1, -2, 0x1234};
    EXPECT_EQ(ByteEncoder::ToBytes(values), Hex("0100feff3412"));
}

} // namespace
} // namespace palomir
