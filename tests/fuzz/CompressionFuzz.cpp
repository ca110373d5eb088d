// Compressed blobs from anywhere: inflating never grows past its bound or reads past its input,
// a sealed blob opens only to what was sealed, and what inflates deflates and inflates back.
#include "foundation/codecs/ByteEncoder.h"
#include "platform/Compression.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

namespace {

// Small enough that hostile streams meet the bound, large enough for real blobs.
constexpr size_t MAX_INFLATED = 1 << 20;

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
    const auto wrap = input.TakeWrap();
    Reads<CompressionError>([&] {
        const auto inflated = Compression::Inflate(input.Rest(), MAX_INFLATED);
        if (inflated.size() > MAX_INFLATED ||
            Compression::Inflate(Compression::Deflate(inflated)) != inflated) {
            std::abort();
        }
    });
    const auto blob = input.Payload(wrap);
    try {
        const auto payload = ByteEncoder::Decompress(blob, MAX_INFLATED);
        if (wrap == FuzzInput::Wrap::Sealed &&
            (!payload || !std::equal(payload->begin(), payload->end(), input.Rest().begin(),
                                     input.Rest().end()))) {
            std::abort();
        }
    } catch (const CompressionError&) {
        if (wrap == FuzzInput::Wrap::Sealed) {
            std::abort();
        }
    }
    return 0;
}
