// Commit bytes and region files from anywhere: reading never goes past its input, and what reads
// back writes out as it was read.
#include "storage/format/CommitFormat.h"
#include "storage/format/RegionBlockFile.h"
#include "storage/format/RegionMetaFile.h"

#include <cstdlib>

namespace {

constexpr int CELLS_PER_CHUNK = 128 * 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace palomir;
    const std::span<const uint8_t> bytes(data, size);
    if (const auto commit = CommitFormat::Read(bytes, CELLS_PER_CHUNK)) {
        const auto written = CommitFormat::Write(*commit);
        if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) {
            std::abort();
        }
    }
    if (const auto blocks = RegionBlockFile::Read(bytes)) {
        (void)blocks->Write();
    }
    if (auto meta = RegionMetaFile::Read(bytes)) {
        meta->Apply({0, {{1, {2}}}});
        (void)meta->Write();
    }
    return 0;
}
