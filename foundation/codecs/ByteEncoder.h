// The game's byte and text codecs.
#pragma once

#include "foundation/codecs/CodecError.h"
#include "foundation/codecs/NrbfBinding.h"
#include "foundation/codecs/TaggedFields.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// The codec toolbox through which data turns into bytes or text and back. Every operation is a
/// pure function of its arguments (the scrambles also draw random bytes), takes nothing by
/// reference that it keeps, and may run on any thread. Bit sets are `std::vector<bool>`.
class ByteEncoder {
public:
    static constexpr size_t DIGEST_SIZE = 16;
    using Digest = std::array<uint8_t, DIGEST_SIZE>;

    /// The compressed blob: the payload as one raw DEFLATE stream (level 6, 15-bit window,
    /// memory level 8, default strategy) followed by the MD5 of that stream. The digest covers
    /// the compressed bytes, not the payload. An empty payload gives no stream at all: its blob
    /// is the 16-byte MD5 of nothing.
    static std::vector<uint8_t> Compress(std::span<const uint8_t> payload);
    /// The payload of a compressed blob; nothing for a blob shorter than the digest or whose
    /// digest does not match, before any inflating. A body that passes the digest check but is
    /// no complete DEFLATE stream throws `CompressionError`.
    static std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> blob);
    /// The same, but a body that would inflate past `maxSize` bytes throws `CompressionError`
    /// as soon as it gets there: for blobs from other players.
    static std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> blob,
                                                          size_t maxSize);

    static Digest GetMD5(std::span<const uint8_t> bytes);

    /// L bits packed into (L - 1) / 8 + 1 bytes (one byte for no bits), least significant bit
    /// first.
    static std::vector<uint8_t> ToByteArray(const std::vector<bool>& bits);
    /// Standard Base64 of the compressed blob of the packed bits.
    static std::string ToBase64(const std::vector<bool>& bits);
    /// The inverse of `ToBase64`, 8 bits for every stored byte. An empty text or a blob that
    /// fails its digest gives `defaultLength` false bits. Text that is not Base64 throws
    /// `CodecError`.
    static std::vector<bool> FromBase64(std::string_view text, int defaultLength);

    /// URL- and file-safe Base64 without padding: "-" for "+", "_" for "/", no "=".
    static std::string ToSafeBase64(std::span<const uint8_t> bytes);
    /// Throws `CodecError` for text that is not safe Base64.
    static std::vector<uint8_t> FromSafeBase64(std::string_view text);

    static std::string ToBase91(std::span<const uint8_t> bytes);
    /// Throws `CodecError` "Invalid character in Base91 string." for any character outside the
    /// basE91 alphabet.
    static std::vector<uint8_t> FromBase91(std::string_view text);

    /// data[i] XOR key[i mod key length], as long as the data. Throws `CodecError` for an
    /// empty key.
    static std::vector<uint8_t> XOR(std::span<const uint8_t> data, std::span<const uint8_t> key);
    /// The same over the UTF-8 bytes of both texts.
    static std::vector<uint8_t> XOR(std::string_view data, std::string_view key);

    /// The device-bound scramble of local progress files: standard Base64 of the pad length k
    /// (1 to 9), the payload XOR a random pad of k bytes (each 0 to 254), and the pad XOR the
    /// low bytes of the device identifier's UTF-16 code units. No integrity check: on another
    /// device it reads back as wrong bytes. Throws `CodecError` for an empty identifier.
    static std::string Encrypt(std::span<const uint8_t> payload, std::u16string_view deviceId);
    /// The inverse of the device-bound `Encrypt`. Throws `CodecError` for text that is not
    /// Base64, a pad length of 0, or fewer bytes than the pad length demands.
    static std::vector<uint8_t> Decrypt(std::string_view text, std::u16string_view deviceId);
    /// The device-bound scramble under this device's identifier, which the program sets at
    /// start; throws `CodecError` before that.
    static std::string Encrypt(std::span<const uint8_t> payload);
    static std::vector<uint8_t> Decrypt(std::string_view text);
    /// Sets this device's identifier (UTF-8) for the scramble; once, at start.
    static void SetDeviceIdentifier(std::string_view deviceId);

    /// Standard Base64 of a fresh 16-byte IV followed by AES-CBC (PKCS#7) of the text's UTF-8
    /// bytes, under the key's UTF-8 bytes (16, 24 or 32 of them choose AES-128, -192 or -256).
    /// Throws `CryptoError` for a key of any other length.
    static std::string Encrypt(std::string_view text, std::string_view key);
    /// AES-CBC decryption of the Base64 text under an IV of 16 zero bytes, read back as UTF-8.
    /// It reads no IV from the front, so it does not undo `Encrypt`. Throws `CodecError` or
    /// `CryptoError` for text that is not Base64 or not a valid ciphertext.
    static std::string Decrypt(std::string_view text, std::string_view key);

    /// The digest of the scrambled body, a random pad of 1 to 31 bytes, the payload XOR the pad,
    /// the pad length and the digest length.
    static std::vector<uint8_t> SelfEncrypt(std::span<const uint8_t> payload);
    /// The payload of `SelfEncrypt`; nothing when the digest does not match or the bytes are too
    /// short for their own trailer.
    static std::optional<std::vector<uint8_t>> SelfDecrypt(std::span<const uint8_t> bytes);

    /// Self-check of the device-bound scramble: 100 random bytes survive `Encrypt` and `Decrypt`.
    static bool Test(std::u16string_view deviceId);

    /// Two bytes a value, little-endian, in order.
    static std::vector<uint8_t> ToBytes(std::span<const int16_t> values);

    /// The object-graph bytes of a value. Throws `NrbfError` when it cannot be written.
    static std::vector<uint8_t> ToBytes(const NrbfValue& graph);
    template<NrbfBound T>
    static std::vector<uint8_t> ToBytes(const T& value)
    {
        return ToBytes(NrbfBinding<T>::ToGraph(value));
    }
    /// The graph in the bytes, of the listed classes only; nothing, with a warning logged, for
    /// damaged bytes or a graph of other classes.
    static std::optional<NrbfValue>
    FromBytes(std::span<const uint8_t> bytes,
              std::span<const std::shared_ptr<const NrbfClass>> listed);
    /// The value in the bytes; T's default, with a warning logged, for damaged bytes or a graph
    /// that is not a T.
    template<NrbfBound T>
    static T FromBytes(std::span<const uint8_t> bytes)
    {
        const auto graph = FromBytes(bytes, NrbfBinding<T>::Classes());
        if (!graph) {
            return T{};
        }
        try {
            return NrbfBinding<T>::FromGraph(*graph);
        } catch (const NrbfError& error) {
            WarnUnreadable(error);
            return T{};
        }
    }

    /// The tagged-field form of a record's public fields (see `TaggedFields`).
    template<class T>
    static std::vector<uint8_t> Serialize(const T& value)
    {
        TaggedFields::Writer writer;
        // `Fields` serves reading and writing alike; the writer only reads the fields.
        const_cast<T&>(value).Fields(writer);
        return std::move(writer.bytes);
    }
    /// A default record whose fields are set from the entries, each to the first field of its
    /// name hash. An entry that names no field is stepped over whole; one of an unknown tag
    /// only by its 5-byte header. Throws `CodecError` for a value that runs past the end or an
    /// entry whose tag differs from its field's type.
    template<class T>
    static T Deserialize(std::span<const uint8_t> bytes)
    {
        constexpr size_t HEADER_SIZE = 5;
        T value{};
        size_t pos = 0;
        while (pos < bytes.size()) {
            if (bytes.size() - pos < HEADER_SIZE) {
                throw CodecError("a tagged field's header runs past the end");
            }
            int32_t hash = 0;
            std::memcpy(&hash, bytes.data() + pos, sizeof(hash));
            const auto type = static_cast<FieldType>(bytes[pos + 4]);
            pos += HEADER_SIZE;
            const size_t size = TaggedFields::ValueSize(type, bytes.subspan(pos));
            if (size == 0) {
                continue;
            }
            TaggedFields::Setter setter(hash, type, bytes.subspan(pos, size));
            value.Fields(setter);
            pos += size;
        }
        return value;
    }

private:
    static void WarnUnreadable(const NrbfError& error);
};

} // namespace palomir
