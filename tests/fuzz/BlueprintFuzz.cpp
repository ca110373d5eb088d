// Blueprint files from anywhere: reading never crashes, a file that reads writes back to the
// same blueprint, and stamping it into a chunk stays inside the chunk.
#include "blueprints/model/BluePrint.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

namespace {

using namespace palomir;

constexpr int CHUNK_HEIGHT = 128;
constexpr int CHUNK_CELLS = 16 * 16 * CHUNK_HEIGHT;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Log::SetLevel(LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int rotation = input.Byte() % 4;
    const glm::ivec3 at(input.Byte() % 24 - 4, input.Byte() % 140 - 6, input.Byte() % 24 - 4);
    std::optional<BluePrint> blueprint;
    try {
        blueprint = BluePrint::FromBytes(input.Rest());
    } catch (const BlueprintFormatError&) {
        return 0;
    }
    if (!blueprint) {
        return 0;
    }
    (void)blueprint->UniqueId();
    for (int i = 0; i < blueprint->CellCount(); ++i) {
        (void)blueprint->CellAt(i);
    }
    std::vector<uint16_t> chunk(CHUNK_CELLS);
    blueprint->FillInto(BlueprintTarget::Chunk(chunk, CHUNK_HEIGHT), at, rotation);
    if (blueprint->HasWordGrid()) {
        const auto written = blueprint->ToBytes();
        const auto again = BluePrint::FromBytes(written);
        if (!again || again->ToBytes() != written || again->UniqueId() != blueprint->UniqueId()) {
            std::abort();
        }
    }
    return 0;
}
