/*
 * Turns region lists into one compressed block of bytes and back. Write and Read go through the
 * fields in the same order, so a change to one needs the same change in the other and in the size
 * constants. Read gives the whole file or nothing, never the regions before a fault.
 */
#include "storage/creatures/CreatureFile.h"

#include "foundation/codecs/ByteEncoder.h"
#include "platform/Log.h"
#include "storage/format/ByteCursor.h"

#include <algorithm>

namespace palomir {

namespace {

constexpr size_t HEADER_BYTES = 8;
constexpr size_t REGION_HEADER_BYTES = 10;
// 4 bytes of id, 12 of position and 2 of kind; Read relies on this sum to check a region before
// filling it.
constexpr size_t RECORD_BYTES = 18;

} // namespace

std::vector<uint8_t> CreatureFile::Write(const std::vector<CreatureRegion>& regions,
                                         int64_t unixMillis)
{
    std::vector<uint8_t> out;
    ByteCursor::Write<int64_t>(out, unixMillis);
    for (const auto& [key, records] : regions) {
        // The cap also keeps the 16-bit count true: 65536 would be written as 0, and the records
        // after it would be read as region headers.
        const size_t count = std::min(records.size(), MAX_REGION_RECORDS);
        if (count < records.size()) {
            Log::Error("A region holds {} mobs; only {} are kept", records.size(), count);
        }
        ByteCursor::Write<int64_t>(out, key);
        ByteCursor::Write<uint16_t>(out, static_cast<uint16_t>(count));
        for (size_t i = 0; i < count; ++i) {
            const CreatureData& record = records[i];
            ByteCursor::Write<int32_t>(out, record.instanceID);
            ByteCursor::Write<float>(out, record.position.x);
            ByteCursor::Write<float>(out, record.position.y);
            ByteCursor::Write<float>(out, record.position.z);
            ByteCursor::Write<uint16_t>(out, record.mobID);
        }
    }
    return ByteEncoder::Compress(out);
}

std::optional<std::vector<CreatureRegion>> CreatureFile::Read(std::span<const uint8_t> compressed)
{
    std::optional<std::vector<uint8_t>> plain;
    try {
        plain = ByteEncoder::Decompress(compressed);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!plain || plain->size() < HEADER_BYTES) {
        return std::nullopt;
    }
    ByteCursor in(*plain);
    // The time is read only to move the cursor past it. A file that ends here is valid and holds
    // no mobs.
    in.Read<int64_t>();
    std::vector<CreatureRegion> regions;
    while (in.Remaining() > 0) {
        if (!in.Has(REGION_HEADER_BYTES)) {
            return std::nullopt;
        }
        CreatureRegion region;
        region.first = in.Read<int64_t>();
        const auto count = in.Read<uint16_t>();
        // Checks the whole region at once, so a count of 3 needs 54 bytes. This comes before the
        // resize and means that the reads below cannot run out.
        if (!in.Has(size_t{count} * RECORD_BYTES)) {
            return std::nullopt;
        }
        region.second.resize(count);
        for (CreatureData& record : region.second) {
            record.instanceID = in.Read<int32_t>();
            record.position.x = in.Read<float>();
            record.position.y = in.Read<float>();
            record.position.z = in.Read<float>();
            record.mobID = in.Read<uint16_t>();
        }
        regions.push_back(std::move(region));
    }
    return regions;
}

} // namespace palomir
