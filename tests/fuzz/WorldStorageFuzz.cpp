// A region world's stored pieces from anywhere: the rule, the device's change caches, placed
// blueprints and the server's manifest. Reading never crashes, and what reads writes back.
#include "foundation/codecs/ByteEncoder.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "storage/snapshot/NeoSnapshot.h"
#include "storage/world/BlueprintProgressInfo.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldRule.h"
#include "tests/fuzz/FuzzInput.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

using namespace palomir;

// 32768 or 23040 cells, as the input chooses. Both reads of a snapshot must use the same count.
constexpr int CELLS_PER_CHUNK[] = {16 * 16 * 128, 16 * 16 * 90};

void ReadRule(FuzzInput& input)
{
    // Taken before the offset byte is read, so position 0 is that byte itself and position 1 the
    // first one after it.
    const auto bytes = input.Rest();
    const size_t offset = input.Byte() % (WorldRule::BYTE_SIZE + 1);
    // The offset may equal BYTE_SIZE, and a short input may end before it, so it is held to the
    // input's length.
    WorldRule rule(bytes, std::min(offset, bytes.size()), bytes.size());
    const auto written = rule.ToByte();
    // The first writing is the yardstick, not the input: it must have the full size and come out
    // the same when read and written again.
    if (written.size() != WorldRule::BYTE_SIZE ||
        WorldRule(written, 0, written.size()).ToByte() != written) {
        std::abort();
    }
    if (const auto fromText = WorldRule::FromBase64(std::string(input.RestText()))) {
        auto copy = *fromText;
        (void)copy.ToBase64();
    }
}

void ReadSnapshot(FuzzInput& input)
{
    const int cells = CELLS_PER_CHUNK[input.Byte() % 2];
    const auto file = input.Payload(input.TakeWrap());
    if (const auto snapshot = NeoSnapshot::FromFileBytes(file, cells)) {
        // A snapshot that was read must be accepted again from its own file bytes at the same cell
        // count.
        const auto again = NeoSnapshot::FromFileBytes(snapshot->ToFileBytes(), cells);
        if (!again) {
            std::abort();
        }
    }
}

void ReadPlacedBlueprints(FuzzInput& input)
{
    const auto placed = ByteEncoder::FromBytes<std::vector<BlueprintProgressInfo>>(input.Rest());
    // Compares the records themselves after a round trip, so the input's own bytes need not come
    // back.
    if (ByteEncoder::FromBytes<std::vector<BlueprintProgressInfo>>(ByteEncoder::ToBytes(placed)) !=
        placed) {
        std::abort();
    }
}

void ReadManifest(FuzzInput& input)
{
    Json manifest;
    if (!JsonText::Parse(input.RestText(), manifest) || !manifest.is_array()) {
        return;
    }
    // One target for all entries, so each merge meets what the earlier ones left.
    NeoWorldData::ManifestData merged;
    for (const Json& entry : manifest) {
        if (!entry.is_object()) {
            continue; // the game skips such entries before reading them
        }
        merged.Merge(NeoWorldData::ManifestData::FromEntry(entry));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Log::SetLevel(LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // The first byte picks the reader: 6 % 4 = 2 is the placed blueprints, and a remainder of 3
    // falls to the default.
    switch (input.Byte() % 4) {
    case 0:
        ReadRule(input);
        break;
    case 1:
        ReadSnapshot(input);
        break;
    case 2:
        ReadPlacedBlueprints(input);
        break;
    default:
        ReadManifest(input);
        break;
    }
    return 0;
}
