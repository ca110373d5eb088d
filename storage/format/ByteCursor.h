// Little-endian reading and writing over byte buffers, bounded by their ends.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace palomir {

/// Reads little-endian numbers from a span. A read past the end fails the cursor and answers 0;
/// once failed it stays failed, so a parser checks `Ok()` once at its end.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const uint8_t> bytes) : bytes(bytes) {}

    template<class T>
    T Read()
    {
        T value{};
        if (!Has(sizeof(T))) {
            failed = true;
            return value;
        }
        std::memcpy(&value, bytes.data() + position, sizeof(T));
        position += sizeof(T);
        return value;
    }
    /// The next `count` bytes, or an empty span (and a failed cursor) when fewer remain.
    std::span<const uint8_t> Take(size_t count)
    {
        if (!Has(count)) {
            failed = true;
            return {};
        }
        auto part = bytes.subspan(position, count);
        position += count;
        return part;
    }
    bool Has(size_t count) const { return !failed && bytes.size() - position >= count; }
    size_t Remaining() const { return failed ? 0 : bytes.size() - position; }
    size_t Position() const { return position; }
    bool Ok() const { return !failed; }
    bool AtEnd() const { return !failed && position == bytes.size(); }

    template<class T>
    static void Write(std::vector<uint8_t>& out, T value)
    {
        const auto at = out.size();
        out.resize(at + sizeof(T));
        std::memcpy(out.data() + at, &value, sizeof(T));
    }
    /// Overwrites a value written earlier, at byte `at`.
    template<class T>
    static void Patch(std::vector<uint8_t>& out, size_t at, T value)
    {
        std::memcpy(out.data() + at, &value, sizeof(T));
    }

private:
    std::span<const uint8_t> bytes;
    size_t position = 0;
    bool failed = false;
};

static_assert(std::endian::native == std::endian::little, "byte formats are little-endian");

} // namespace palomir
