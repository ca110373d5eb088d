#include "foundation/codecs/ByteEncoder.h"

#include "foundation/codecs/Base64.h"
#include "foundation/codecs/Base91.h"
#include "foundation/codecs/CodecError.h"
#include "foundation/codecs/Utf16.h"
#include "platform/Compression.h"
#include "platform/Crypto.h"
#include "platform/Log.h"

#include <mutex>

namespace palomir {
namespace {

constexpr int COMPRESSION_LEVEL = 6;
constexpr int MAX_DEVICE_PAD = 9;
constexpr int MAX_SELF_PAD = 31;
// Pad bytes run from 0 to 254: 255 never occurs.
constexpr int PAD_BYTE_VALUES = 255;
constexpr int SELF_CHECK_SIZE = 100;
constexpr int BITS_PER_BYTE = 8;

std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// Uniform in [0, count), from the system's secure source; rejection keeps it unbiased.
int DrawBelow(int count)
{
    const int limit = 256 - 256 % count;
    for (;;) {
        uint8_t byte = 0;
        Crypto::FillRandom({&byte, 1});
        if (byte < limit) {
            return byte % count;
        }
    }
}

std::vector<uint8_t> DrawPad(int maxLength)
{
    std::vector<uint8_t> pad(static_cast<size_t>(1 + DrawBelow(maxLength)));
    for (uint8_t& byte : pad) {
        byte = static_cast<uint8_t>(DrawBelow(PAD_BYTE_VALUES));
    }
    return pad;
}

uint8_t DeviceMask(std::u16string_view deviceId, size_t index)
{
    return static_cast<uint8_t>(deviceId[index % deviceId.size()] & 0xFF);
}

struct DeviceIdentity {
    std::mutex mutex;
    std::u16string id;
};

DeviceIdentity& TheDevice()
{
    static DeviceIdentity device;
    return device;
}

std::u16string DeviceId()
{
    DeviceIdentity& device = TheDevice();
    std::lock_guard lock(device.mutex);
    return device.id;
}

void RequireDeviceId(std::u16string_view deviceId)
{
    if (deviceId.empty()) {
        throw CodecError("the device-bound scramble needs a device identifier");
    }
}

} // namespace

std::vector<uint8_t> ByteEncoder::Compress(std::span<const uint8_t> payload)
{
    std::vector<uint8_t> blob;
    if (!payload.empty()) {
        blob = Compression::Deflate(payload, COMPRESSION_LEVEL);
    }
    const Digest digest = GetMD5(blob);
    blob.insert(blob.end(), digest.begin(), digest.end());
    return blob;
}

std::optional<std::vector<uint8_t>> ByteEncoder::Decompress(std::span<const uint8_t> blob)
{
    return Decompress(blob, Compression::DEFAULT_MAX_INFLATED_SIZE);
}

std::optional<std::vector<uint8_t>> ByteEncoder::Decompress(std::span<const uint8_t> blob,
                                                            size_t maxSize)
{
    if (blob.size() < DIGEST_SIZE) {
        return std::nullopt;
    }
    const auto body = blob.first(blob.size() - DIGEST_SIZE);
    const auto trailer = blob.last(DIGEST_SIZE);
    const Digest digest = GetMD5(body);
    if (!std::equal(digest.begin(), digest.end(), trailer.begin())) {
        return std::nullopt;
    }
    return Compression::Inflate(body, maxSize);
}

ByteEncoder::Digest ByteEncoder::GetMD5(std::span<const uint8_t> bytes)
{
    return Crypto::Md5(bytes);
}

std::vector<uint8_t> ByteEncoder::ToByteArray(const std::vector<bool>& bits)
{
    const size_t length = bits.size();
    std::vector<uint8_t> bytes(length == 0 ? 1 : (length - 1) / BITS_PER_BYTE + 1, 0);
    for (size_t i = 0; i < length; ++i) {
        if (bits[i]) {
            bytes[i / BITS_PER_BYTE] |= static_cast<uint8_t>(1u << (i % BITS_PER_BYTE));
        }
    }
    return bytes;
}

std::string ByteEncoder::ToBase64(const std::vector<bool>& bits)
{
    return Base64::Encode(Compress(ToByteArray(bits)));
}

std::vector<bool> ByteEncoder::FromBase64(std::string_view text, int defaultLength)
{
    std::vector<bool> fallback(static_cast<size_t>(std::max(defaultLength, 0)), false);
    if (text.empty()) {
        return fallback;
    }
    const auto bytes = Decompress(Base64::Decode(text));
    if (!bytes) {
        return fallback;
    }
    std::vector<bool> bits(bytes->size() * BITS_PER_BYTE);
    for (size_t i = 0; i < bits.size(); ++i) {
        bits[i] = ((*bytes)[i / BITS_PER_BYTE] >> (i % BITS_PER_BYTE)) & 1;
    }
    return bits;
}

std::string ByteEncoder::ToSafeBase64(std::span<const uint8_t> bytes)
{
    std::string text = Base64::Encode(bytes);
    while (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    for (char& c : text) {
        if (c == '+') {
            c = '-';
        } else if (c == '/') {
            c = '_';
        }
    }
    return text;
}

std::vector<uint8_t> ByteEncoder::FromSafeBase64(std::string_view text)
{
    std::string standard(text);
    for (char& c : standard) {
        if (c == '-') {
            c = '+';
        } else if (c == '_') {
            c = '/';
        }
    }
    while (standard.size() % 4 != 0) {
        standard += '=';
    }
    return Base64::Decode(standard);
}

std::string ByteEncoder::ToBase91(std::span<const uint8_t> bytes)
{
    return Base91::Encode(bytes);
}

std::vector<uint8_t> ByteEncoder::FromBase91(std::string_view text)
{
    return Base91::Decode(text);
}

std::vector<uint8_t> ByteEncoder::XOR(std::span<const uint8_t> data, std::span<const uint8_t> key)
{
    if (key.empty()) {
        throw CodecError("XOR needs a key of at least one byte");
    }
    std::vector<uint8_t> out(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        out[i] = data[i] ^ key[i % key.size()];
    }
    return out;
}

std::vector<uint8_t> ByteEncoder::XOR(std::string_view data, std::string_view key)
{
    return XOR(AsBytes(data), AsBytes(key));
}

std::string ByteEncoder::Encrypt(std::span<const uint8_t> payload, std::u16string_view deviceId)
{
    RequireDeviceId(deviceId);
    const std::vector<uint8_t> pad = DrawPad(MAX_DEVICE_PAD);
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + payload.size() + pad.size());
    bytes.push_back(static_cast<uint8_t>(pad.size()));
    for (size_t i = 0; i < payload.size(); ++i) {
        bytes.push_back(payload[i] ^ pad[i % pad.size()]);
    }
    for (size_t j = 0; j < pad.size(); ++j) {
        bytes.push_back(pad[j] ^ DeviceMask(deviceId, j));
    }
    return Base64::Encode(bytes);
}

std::vector<uint8_t> ByteEncoder::Decrypt(std::string_view text, std::u16string_view deviceId)
{
    RequireDeviceId(deviceId);
    const std::vector<uint8_t> bytes = Base64::Decode(text);
    if (bytes.empty()) {
        throw CodecError("a scrambled text holds at least its pad length");
    }
    const size_t padLength = bytes[0];
    if (padLength == 0) {
        throw CodecError("a scrambled text has a pad length of 0");
    }
    if (bytes.size() < 1 + padLength) {
        throw CodecError("a scrambled text is shorter than its pad length demands");
    }
    const size_t padStart = bytes.size() - padLength;
    std::vector<uint8_t> pad(padLength);
    for (size_t j = 0; j < padLength; ++j) {
        pad[j] = bytes[padStart + j] ^ DeviceMask(deviceId, j);
    }
    std::vector<uint8_t> payload(padStart - 1);
    for (size_t i = 0; i < payload.size(); ++i) {
        payload[i] = bytes[1 + i] ^ pad[i % padLength];
    }
    return payload;
}

std::string ByteEncoder::Encrypt(std::span<const uint8_t> payload)
{
    return Encrypt(payload, DeviceId());
}

std::vector<uint8_t> ByteEncoder::Decrypt(std::string_view text)
{
    return Decrypt(text, DeviceId());
}

void ByteEncoder::SetDeviceIdentifier(std::string_view deviceId)
{
    DeviceIdentity& device = TheDevice();
    std::lock_guard lock(device.mutex);
    device.id = Utf16::FromUtf8(deviceId);
}

std::string ByteEncoder::Encrypt(std::string_view text, std::string_view key)
{
    return Base64::Encode(Crypto::EncryptAesCbcWithIv(AsBytes(key), AsBytes(text)));
}

std::string ByteEncoder::Decrypt(std::string_view text, std::string_view key)
{
    const std::array<uint8_t, Crypto::AES_IV_SIZE> zeroIv{};
    const std::vector<uint8_t> plain =
        Crypto::DecryptAesCbc(AsBytes(key), zeroIv, Base64::Decode(text));
    return {plain.begin(), plain.end()};
}

std::vector<uint8_t> ByteEncoder::SelfEncrypt(std::span<const uint8_t> payload)
{
    const std::vector<uint8_t> pad = DrawPad(MAX_SELF_PAD);
    const std::vector<uint8_t> body = XOR(payload, pad);
    const Digest digest = GetMD5(body);
    std::vector<uint8_t> out;
    out.reserve(DIGEST_SIZE + pad.size() + body.size() + 2);
    out.insert(out.end(), digest.begin(), digest.end());
    out.insert(out.end(), pad.begin(), pad.end());
    out.insert(out.end(), body.begin(), body.end());
    out.push_back(static_cast<uint8_t>(pad.size()));
    out.push_back(static_cast<uint8_t>(DIGEST_SIZE));
    return out;
}

std::optional<std::vector<uint8_t>> ByteEncoder::SelfDecrypt(std::span<const uint8_t> bytes)
{
    constexpr size_t TRAILER = 2;
    if (bytes.size() < TRAILER) {
        return std::nullopt;
    }
    const size_t padLength = bytes[bytes.size() - 2];
    const size_t digestLength = bytes[bytes.size() - 1];
    if (padLength == 0 || digestLength != DIGEST_SIZE ||
        digestLength + padLength + TRAILER > bytes.size()) {
        return std::nullopt;
    }
    const auto digest = bytes.first(digestLength);
    const auto pad = bytes.subspan(digestLength, padLength);
    const auto body =
        bytes.subspan(digestLength + padLength, bytes.size() - TRAILER - digestLength - padLength);
    const Digest actual = GetMD5(body);
    if (!std::equal(actual.begin(), actual.end(), digest.begin())) {
        return std::nullopt;
    }
    return XOR(body, pad);
}

bool ByteEncoder::Test(std::u16string_view deviceId)
{
    std::vector<uint8_t> sample(SELF_CHECK_SIZE);
    for (uint8_t& byte : sample) {
        byte = static_cast<uint8_t>(DrawBelow(PAD_BYTE_VALUES));
    }
    return Decrypt(Encrypt(sample, deviceId), deviceId) == sample;
}

std::vector<uint8_t> ByteEncoder::ToBytes(std::span<const int16_t> values)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(values.size() * 2);
    for (const int16_t value : values) {
        const auto bits = static_cast<uint16_t>(value);
        bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
        bytes.push_back(static_cast<uint8_t>(bits >> 8));
    }
    return bytes;
}

std::vector<uint8_t> ByteEncoder::ToBytes(const NrbfValue& graph)
{
    return Nrbf::Write(graph);
}

std::optional<NrbfValue>
ByteEncoder::FromBytes(std::span<const uint8_t> bytes,
                       std::span<const std::shared_ptr<const NrbfClass>> listed)
{
    try {
        return Nrbf::Read(bytes, listed);
    } catch (const NrbfError& error) {
        WarnUnreadable(error);
        return std::nullopt;
    }
}

void ByteEncoder::WarnUnreadable(const NrbfError& error)
{
    Log::Warning("{}", error.what());
}

} // namespace palomir
