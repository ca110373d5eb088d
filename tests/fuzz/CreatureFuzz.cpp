// Creature files from anywhere: reading never crashes, and what reads writes back to a file
// that reads the same.
#include "platform/Log.h"
#include "storage/creatures/CreatureFile.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

namespace {

// Each Write gets this one fixed value, so two written files can differ only through their
// records.
constexpr int64_t WRITTEN_AT = 1'750'000'000'000;

bool SameRecords(const std::vector<palomir::CreatureRegion>& a,
                 const std::vector<palomir::CreatureRegion>& b)
{
    // Written bytes stand in for a comparison of the records themselves.
    return palomir::CreatureFile::Write(a, WRITTEN_AT) ==
           palomir::CreatureFile::Write(b, WRITTEN_AT);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    palomir::Log::SetLevel(palomir::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace palomir;
    FuzzInput input(data, size);
    // The first byte picks the wrap and is not part of the file: 4 gives 4 % 3 = 1, Sealed, so
    // what follows is compressed before Read sees it.
    const auto file = input.Payload(input.TakeWrap());
    const auto regions = CreatureFile::Read(file);
    if (!regions) {
        return 0;
    }
    const auto again = CreatureFile::Read(CreatureFile::Write(*regions, WRITTEN_AT));
    if (!again || !SameRecords(*regions, *again)) {
        std::abort();
    }
    return 0;
}
