// Rich text from anywhere: parsing forgives every tag, and the runs hold exactly the text
// that stripping the tags leaves.
#include "platform/Log.h"
#include "platform/ui/RichText.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    palomir::Log::SetLevel(palomir::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace palomir;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    constexpr float BASE_SIZE = 16.0f;
    const auto runs = RichText::Parse(source, glm::vec4(1.0f), BASE_SIZE);
    std::string joined;
    for (const TextRun& run : runs) {
        if (!(run.size > 0.0f) || !std::isfinite(run.size)) {
            std::abort();
        }
        joined += run.text;
    }
    if (joined != RichText::Strip(source)) {
        std::abort();
    }
    return 0;
}
