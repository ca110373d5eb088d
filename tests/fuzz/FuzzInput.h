// Hostile input for the fuzz targets: a few leading choices, then the bytes under test.
#pragma once

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/settings/DataFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// Reads choices off the front of a fuzz input; whatever is left is the payload.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : rest(data, size) {}

    /// The next byte, or 0 once the input is used up.
    uint8_t Byte()
    {
        if (rest.empty()) {
            return 0;
        }
        const uint8_t value = rest.front();
        rest = rest.subspan(1);
        return value;
    }

    /// A little-endian 32-bit value, zero-filled past the end.
    int32_t Int()
    {
        uint8_t bytes[4] = {};
        const size_t taken = std::min(rest.size(), sizeof(bytes));
        std::memcpy(bytes, rest.data(), taken);
        rest = rest.subspan(taken);
        int32_t value = 0;
        std::memcpy(&value, bytes, sizeof(value));
        return value;
    }

    std::span<const uint8_t> Rest() const { return rest; }
    std::string_view RestText() const
    {
        return {reinterpret_cast<const char*>(rest.data()), rest.size()};
    }

    /// How a payload reaches the code under test.
    enum class Wrap : uint8_t {
        /// As it is: the digest and the stream themselves are under attack.
        Raw,
        /// Compressed and sealed the way the game seals its blobs, so that mutations reach the
        /// parser behind the digest.
        Sealed,
        /// Taken as a DEFLATE stream and given a valid digest, so that the inflater is
        /// attacked behind the digest.
        Digested,
    };

    /// The wrap named by the next byte.
    Wrap TakeWrap() { return static_cast<Wrap>(Byte() % 3); }

    /// The rest of the input, wrapped.
    std::vector<uint8_t> Payload(Wrap wrap) const
    {
        if (wrap == Wrap::Sealed) {
            return ByteEncoder::Compress(rest);
        }
        std::vector<uint8_t> bytes(rest.begin(), rest.end());
        if (wrap == Wrap::Digested) {
            const auto digest = ByteEncoder::GetMD5(rest);
            bytes.insert(bytes.end(), digest.begin(), digest.end());
        }
        return bytes;
    }

private:
    std::span<const uint8_t> rest;
};

/// Runs a reader over hostile bytes. Returns false where it refused them with its own `Error`,
/// the one way it may fail; any other exception ends the run as a finding.
template<class Error, class Read>
bool Reads(Read&& read)
{
    try {
        read();
        return true;
    } catch (const Error&) {
        return false;
    }
}

/// Points the data folder at a fresh scratch folder, for code that reads the device's files.
inline void UseScratchDataFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "palomir-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    DataFolder::SetPath(pattern);
}

} // namespace palomir
