/*
 * Compares digests and AES-CBC with values from the openssl tool, then checks key, IV, length and
 * padding errors. The fixed vectors run in both directions, so encryption and decryption are each
 * held to an outside reference and not just to one another. The variant that makes its own IV
 * gives a new result each time, so it is checked through its layout and by decrypting.
 */
#include "platform/Crypto.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"

namespace palomir {
namespace {

using test::BytesOf;
using test::Hex;

// Reference values from the openssl command-line tool.
TEST(Crypto, DigestsMatchTheReferenceTool)
{
    const auto emptyMd5 = Crypto::Md5({});
    EXPECT_EQ(std::vector<uint8_t>(emptyMd5.begin(), emptyMd5.end()),
              Hex("d41d8cd98f00b204e9800998ecf8427e"));
    const auto sha = Crypto::Sha256(BytesOf("abc"));
    EXPECT_EQ(std::vector<uint8_t>(sha.begin(), sha.end()),
              Hex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

// Key, IV and ciphertext are hex, while the plain text is taken as it stands. The key length picks
// the cipher: 64 digits are 32 bytes for AES-256, 32 digits are 16 bytes for AES-128. Padding
// fills seven characters up to one block of 16, and an empty text also becomes a whole block.
struct AesCase {
    const char* key;
    const char* iv;
    const char* plain;
    const char* cipher;
};

// openssl enc -aes-<bits>-cbc -K <key> -iv <iv>
const AesCase AES_CASES[] = {
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "0f0e0d0c0b0a09080706050403020100", "Palomir", "74b3ea0cb11e060550a7025bd1a47537"},
    {"2b7e151628aed2a6abf7158809cf4f3c", "000102030405060708090a0b0c0d0e0f", "",
     "c84af0b613435d5d9182801a9bd9320b"},
};

TEST(Crypto, AesCbcMatchesTheReferenceToolBothWays)
{
    for (const AesCase& c : AES_CASES) {
        const auto key = Hex(c.key);
        const auto iv = Hex(c.iv);
        EXPECT_EQ(Crypto::EncryptAesCbc(key, iv, BytesOf(c.plain)), Hex(c.cipher)) << c.plain;
        EXPECT_EQ(Crypto::DecryptAesCbc(key, iv, Hex(c.cipher)), BytesOf(c.plain)) << c.plain;
    }
}

TEST(Crypto, AesWithIvPutsAFreshIvInFrontEveryTime)
{
    const auto key = Hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const auto plain = BytesOf("the same text twice");
    const auto first = Crypto::EncryptAesCbcWithIv(key, plain);
    const auto second = Crypto::EncryptAesCbcWithIv(key, plain);
    // The text has 19 bytes and is padded to 32, so with the IV in front the result has 48.
    EXPECT_EQ(first.size(), Crypto::AES_IV_SIZE + 32);
    EXPECT_NE(first, second);
    const std::span<const uint8_t> whole(first);
    // Encrypting again with the first 16 bytes as the IV must give the rest, which proves the
    // layout of IV followed by ciphertext.
    EXPECT_EQ(Crypto::EncryptAesCbc(key, whole.first(16), plain),
              std::vector<uint8_t>(first.begin() + 16, first.end()));
    EXPECT_EQ(Crypto::DecryptAesCbcWithIv(key, second), plain);
}

TEST(Crypto, AesRefusesBadKeysAndBrokenCiphertext)
{
    const auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
    EXPECT_THROW(Crypto::EncryptAesCbc(Hex("0011"), iv, {}), CryptoError);
    EXPECT_THROW(Crypto::EncryptAesCbc(key, Hex("00"), {}), CryptoError);
    // Empty ciphertext is an error, because padding turns even an empty text into one block.
    EXPECT_THROW(Crypto::DecryptAesCbc(key, iv, {}), CryptoError);
    // Fifteen bytes, so not a whole number of blocks.
    EXPECT_THROW(Crypto::DecryptAesCbc(key, iv, Hex("c84af0b613435d5d9182801a9bd932")),
                 CryptoError);
    // The right length, the wrong key: the padding does not check out.
    const auto otherKey = Hex("000102030405060708090a0b0c0d0e0f");
    // A wrong key can pass the padding check by chance, about once in 256 tries, so this case
    // needs fixed values and not random ones.
    EXPECT_THROW(Crypto::DecryptAesCbc(otherKey, iv, Hex("c84af0b613435d5d9182801a9bd9320b")),
                 CryptoError);
    // Two bytes are too few to hold even the IV.
    EXPECT_THROW(Crypto::DecryptAesCbcWithIv(key, Hex("0001")), CryptoError);
}

TEST(Crypto, RandomBytesDifferBetweenCalls)
{
    EXPECT_EQ(Crypto::RandomBytes(0).size(), 0u);
    // With 32 bytes a chance match is practically impossible.
    EXPECT_NE(Crypto::RandomBytes(32), Crypto::RandomBytes(32));
}

} // namespace
} // namespace palomir
