/*
 * Wraps OpenSSL for AES-CBC, digests and random bytes, and reports failures as CryptoError. Both
 * cipher directions run through RunAesCbc, which checks sizes before it touches OpenSSL. The
 * WithIv pair adds a message layout on top: a fresh random IV first, then the ciphertext, so the
 * reader needs only the key. No state is kept between calls.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace palomir {
namespace {

// Frees the context on every way out of RunAesCbc, the throws included.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// The key's length alone picks the AES variant, so this doubles as the check of the key.
const EVP_CIPHER* AesCbcForKey(std::span<const uint8_t> key)
{
    switch (key.size()) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw CryptoError("an AES key must be 16, 24 or 32 bytes");
    }
}

std::vector<uint8_t> RunAesCbc(bool encrypt, std::span<const uint8_t> key,
                               std::span<const uint8_t> iv, std::span<const uint8_t> input)
{
    const EVP_CIPHER* cipher = AesCbcForKey(key);
    if (iv.size() != Crypto::AES_IV_SIZE) {
        throw CryptoError("an AES-CBC IV must be 16 bytes");
    }
    // Padding gives even an empty plaintext one full block, so valid ciphertext is never empty and
    // is always a multiple of 16 bytes.
    if (!encrypt && (input.empty() || input.size() % Crypto::AES_BLOCK_SIZE != 0)) {
        throw CryptoError("AES-CBC ciphertext is not a whole number of blocks");
    }
    // OpenSSL takes and returns lengths as int; leaving one block spare keeps the padded size
    // within it too.
    if (input.size() > static_cast<size_t>(INT_MAX) - Crypto::AES_BLOCK_SIZE) {
        throw CryptoError("AES-CBC input is too large");
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(),
                                      encrypt ? 1 : 0) != 1) {
        throw CryptoError("AES-CBC could not start");
    }
    // Padding adds 1 to 16 bytes, so one extra block is always enough: 5 bytes encrypt to 16, and
    // 16 bytes encrypt to 32.
    std::vector<uint8_t> out(input.size() + Crypto::AES_BLOCK_SIZE);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        throw CryptoError("AES-CBC failed");
    }
    int last = 0;
    // Update holds back an unfinished block, and the last block when decrypting; Final releases it
    // after adding or checking the padding. It must write right behind what Update wrote. A wrong
    // key usually shows up here as damaged padding.
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
        throw CryptoError(encrypt ? "AES-CBC failed" : "AES-CBC padding is damaged");
    }
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

} // namespace

std::vector<uint8_t> Crypto::EncryptAesCbc(std::span<const uint8_t> key,
                                           std::span<const uint8_t> iv,
                                           std::span<const uint8_t> plain)
{
    return RunAesCbc(true, key, iv, plain);
}

std::vector<uint8_t> Crypto::DecryptAesCbc(std::span<const uint8_t> key,
                                           std::span<const uint8_t> iv,
                                           std::span<const uint8_t> cipher)
{
    return RunAesCbc(false, key, iv, cipher);
}

std::vector<uint8_t> Crypto::EncryptAesCbcWithIv(std::span<const uint8_t> key,
                                                 std::span<const uint8_t> plain)
{
    // Called only for its throw: a key of the wrong length is refused before any random bytes are
    // drawn.
    AesCbcForKey(key);
    std::vector<uint8_t> out = RandomBytes(AES_IV_SIZE);
    // At this point out holds just the 16-byte IV; the ciphertext is appended only after
    // encryption is done with it. A 5-byte plaintext gives 32 bytes in all.
    const std::vector<uint8_t> cipher = EncryptAesCbc(key, out, plain);
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
}

std::vector<uint8_t> Crypto::DecryptAesCbcWithIv(std::span<const uint8_t> key,
                                                 std::span<const uint8_t> ivAndCipher)
{
    // Exactly 16 bytes pass here but leave an empty ciphertext, which RunAesCbc refuses.
    if (ivAndCipher.size() < AES_IV_SIZE) {
        throw CryptoError("AES-CBC text is shorter than its IV");
    }
    return DecryptAesCbc(key, ivAndCipher.first(AES_IV_SIZE), ivAndCipher.subspan(AES_IV_SIZE));
}

Crypto::Md5Digest Crypto::Md5(std::span<const uint8_t> bytes)
{
    Md5Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 ||
        size != MD5_SIZE) {
        throw CryptoError("MD5 failed");
    }
    return digest;
}

Crypto::Sha256Digest Crypto::Sha256(std::span<const uint8_t> bytes)
{
    Sha256Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != SHA256_SIZE) {
        throw CryptoError("SHA-256 failed");
    }
    return digest;
}

std::vector<uint8_t> Crypto::RandomBytes(size_t count)
{
    std::vector<uint8_t> out(count);
    FillRandom(out);
    return out;
}

void Crypto::FillRandom(std::span<uint8_t> out)
{
    // RAND_bytes takes an int count, so large spans are filled 1 MiB at a time: 2.5 MiB takes
    // three calls. If a call fails, the chunks before it are already overwritten.
    constexpr size_t CHUNK = 1 << 20;
    for (size_t offset = 0; offset < out.size(); offset += CHUNK) {
        const size_t size = std::min(CHUNK, out.size() - offset);
        if (RAND_bytes(out.data() + offset, static_cast<int>(size)) != 1) {
            throw CryptoError("the system has no random bytes to give");
        }
    }
}

} // namespace palomir
