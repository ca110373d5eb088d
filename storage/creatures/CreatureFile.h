// The bytes of a world's creature file.
#pragma once

#include "storage/creatures/CreatureData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace palomir {

/// The mobs of one region, by region key.
using CreatureRegion = std::pair<int64_t, std::vector<CreatureData>>;

/// A world's mobs grouped by region, in the order the regions were first met. Before
/// compression: a 64-bit writing time (Unix milliseconds, ignored when read), then per region its
/// 64-bit key, a 16-bit count and that many 18-byte records (32-bit id, x, y and z as floats,
/// 16-bit mob kind); little-endian.
class CreatureFile {
public:
    /// A region holds at most this many records.
    static constexpr size_t MAX_REGION_RECORDS = 65535;

    /// The compressed file. Records past a region's limit are left out, with an error logged.
    static std::vector<uint8_t> Write(const std::vector<CreatureRegion>& regions,
                                      int64_t unixMillis);
    /// Nothing for a file that fails its digest or its inflation, or whose regions or records
    /// are cut short.
    static std::optional<std::vector<CreatureRegion>> Read(std::span<const uint8_t> compressed);
};

} // namespace palomir
