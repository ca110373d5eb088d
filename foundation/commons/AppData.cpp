#include "foundation/commons/AppData.h"

#include <fmt/format.h>

#include <charconv>

namespace palomir {

namespace {
constexpr int MAJOR_WEIGHT = 10000;
constexpr int MINOR_WEIGHT = 100;
constexpr int PARTS = 3;
} // namespace

int AppData::GetVersion()
{
    return ParseVersion(VersionText());
}

int AppData::ParseVersion(std::string_view text)
{
    int parts[PARTS] = {0, 0, 0};
    for (int& part : parts) {
        const size_t dot = text.find('.');
        const std::string_view piece = text.substr(0, dot);
        std::from_chars(piece.data(), piece.data() + piece.size(), part);
        if (dot == std::string_view::npos) {
            break;
        }
        text.remove_prefix(dot + 1);
    }
    return parts[0] * MAJOR_WEIGHT + parts[1] * MINOR_WEIGHT + parts[2];
}

std::string AppData::FromVersion(int version)
{
    return fmt::format("{}.{}.{}", version / MAJOR_WEIGHT, (version % MAJOR_WEIGHT) / MINOR_WEIGHT,
                       version % MINOR_WEIGHT);
}

std::string_view AppData::VersionText()
{
    return PALOMIR_VERSION;
}

} // namespace palomir
