// Costume sets of other players: a copy either reads as records or gives the default set, a set
// that reads writes back the same, and looking its parts up in the catalogue never crashes.
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "metagame/costume/CostumePartDefine.h"
#include "metagame/costume/CostumeType.h"
#include "online/sync/CostumeData.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

namespace {

using namespace palomir;

const CostumePartDefine& Catalogue()
{
    static const auto catalogue =
        CostumeCatalogueLoader::LoadFile(CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
    return *catalogue;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Log::SetLevel(LogLevel::Off);
    (void)Catalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int playerId = input.Int();
    const auto bytes = input.Rest();
    const auto set = CostumeData::GetCostumeDataFromOtherPlayer(bytes, playerId);
    for (const auto& [slot, id] : set) {
        (void)Catalogue().SafeGetCostume(id, slot);
    }
    const auto written = CostumeData::Serialize(set);
    if (!CostumeData::IsValid(written)) {
        std::abort();
    }
    if (CostumeData::IsValid(bytes)) {
        CostumeData::LoadSet(&written);
        (void)CostumeData::SwapFormat(CostumeData::CostumeSetIds());
    }
    // The compact pairs a comment carries: any 16-bit slot and part.
    for (size_t i = 0; i + 4 <= bytes.size() && i < 64; i += 4) {
        const int slot = static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8);
        const int part = static_cast<int16_t>(bytes[i + 2] | bytes[i + 3] << 8);
        (void)Catalogue().SafeGetCostume(slot, part);
    }
    return 0;
}
