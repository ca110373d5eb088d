// Whole-file worlds and their session logs from anywhere: parsing never crashes, and a world
// that parses bakes to a file that parses again to the same file.
#include "platform/Log.h"
#include "storage/legacy/ChunkData.h"
#include "storage/legacy/WorldData.h"
#include "storage/legacy/WorldSnapshot.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

namespace {

using namespace palomir;

constexpr int WORLD_ID = 7;

void ReadWorld(std::span<const uint8_t> bytes)
{
    // Each parse gets a new, empty snapshot, so the second can't lean on session data left by the
    // first.
    auto world = WorldData::Parse(WORLD_ID, bytes, std::make_shared<WorldSnapshot>());
    if (!world) {
        return;
    }
    (void)world->GennerateHeatMap();
    // The first bake, not the input, is what the second must match, so an input may store the same
    // world in another form.
    const auto baked = world->GetBakedData(false);
    auto again = WorldData::Parse(WORLD_ID, baked, std::make_shared<WorldSnapshot>());
    if (!again || again->GetBakedData(false) != baked) {
        std::abort();
    }
}

void ReadSessionLog(FuzzInput& input)
{
    // The wrap byte goes first, so that both logs below are built from the same remaining bytes.
    const auto wrap = input.TakeWrap();
    const WorldSnapshot plain(input.Rest());
    const auto baked = plain.Bake();
    if (WorldSnapshot(baked).Bake() != baked) {
        std::abort();
    }
    if (auto downloaded = WorldSnapshot::FromBytes(input.Payload(wrap))) {
        // Both logs come from one payload, so the merge can meet entries that the two have in
        // common.
        downloaded->MergeFrom(plain);
        (void)downloaded->Bake();
    }
}

void ReadChunk(std::span<const uint8_t> bytes)
{
    ChunkData chunk;
    if (chunk.ReadBlockData(bytes)) {
        (void)chunk.BakedBytesBlockData();
    }
    // A second object, so that nothing the block reader left behind reaches the creature reader.
    ChunkData creatures;
    if (creatures.ReadCreatureData(bytes)) {
        (void)creatures.BakedBytesCreatureObject();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Log::SetLevel(LogLevel::Off);
    UseScratchDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // The first byte picks the reader: 4 % 3 = 1 is the session log, and only a remainder of 2
    // reaches the default.
    switch (input.Byte() % 3) {
    case 0:
        ReadWorld(input.Rest());
        break;
    case 1:
        ReadSessionLog(input);
        break;
    default:
        ReadChunk(input.Rest());
        break;
    }
    return 0;
}
