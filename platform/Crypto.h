// Ciphers, digests and secure random bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace palomir {

/// A cipher or digest could not run: a key of the wrong size, or a failure of the system's
/// cryptography. Never carries key material.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// AES in CBC mode with PKCS#7 padding, MD5, SHA-256 and random bytes from the operating system.
/// Every function is a pure function of its arguments (apart from the random bytes) and may run
/// on any thread.
class Crypto {
public:
    static constexpr size_t AES_BLOCK_SIZE = 16;
    static constexpr size_t AES_IV_SIZE = 16;
    static constexpr size_t MD5_SIZE = 16;
    static constexpr size_t SHA256_SIZE = 32;

    using Md5Digest = std::array<uint8_t, MD5_SIZE>;
    using Sha256Digest = std::array<uint8_t, SHA256_SIZE>;

    /// Encrypts with AES-128, -192 or -256 (chosen by the key's size: 16, 24 or 32 bytes) in CBC
    /// mode, padding with PKCS#7: the result is a whole number of blocks, always at least one.
    /// Throws `CryptoError` for any other key size or an IV that is not 16 bytes.
    static std::vector<uint8_t> EncryptAesCbc(std::span<const uint8_t> key,
                                              std::span<const uint8_t> iv,
                                              std::span<const uint8_t> plain);
    /// The inverse of `EncryptAesCbc`. Throws `CryptoError` for a bad key or IV size, a
    /// ciphertext that is not a whole, non-zero number of blocks, or padding that is not PKCS#7.
    static std::vector<uint8_t> DecryptAesCbc(std::span<const uint8_t> key,
                                              std::span<const uint8_t> iv,
                                              std::span<const uint8_t> cipher);

    /// `EncryptAesCbc` under a fresh IV from the operating system; returns the IV followed by the
    /// ciphertext.
    static std::vector<uint8_t> EncryptAesCbcWithIv(std::span<const uint8_t> key,
                                                    std::span<const uint8_t> plain);
    /// The inverse of `EncryptAesCbcWithIv`: reads the IV from the first 16 bytes.
    static std::vector<uint8_t> DecryptAesCbcWithIv(std::span<const uint8_t> key,
                                                    std::span<const uint8_t> ivAndCipher);

    static Md5Digest Md5(std::span<const uint8_t> bytes);
    static Sha256Digest Sha256(std::span<const uint8_t> bytes);

    /// Cryptographically secure bytes from the operating system, never from the game's seeded
    /// generator. Throws `CryptoError` if the system cannot supply them.
    static std::vector<uint8_t> RandomBytes(size_t count);
    static void FillRandom(std::span<uint8_t> out);
};

} // namespace palomir
