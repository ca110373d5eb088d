/*
 * Wraps nlohmann JSON parsing, dumping and file access. Both ways of reading report failure
 * through a bool and an optional error text.
 */
#include "platform/Json.h"

#include "platform/Files.h"

#include <nlohmann/json.hpp>

namespace palomir {

bool JsonText::Parse(std::string_view text, Json& out, std::string* error)
{
    try {
        // A parse failure throws before the assignment, so out keeps its old value.
        out = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return false;
    }
}

std::string JsonText::Dump(const Json& value, int indent)
{
    // Invalid UTF-8 is replaced instead of throwing, and a negative indent gives a single line.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool JsonText::ReadFile(const std::string& path, Json& out, std::string* error)
{
    std::optional<std::string> text;
    try {
        text = Files::ReadText(path);
    } catch (const FileError& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return false;
    }
    // A missing file arrives as an empty optional, not as a FileError.
    if (!text) {
        if (error != nullptr) {
            *error = fmt::format("{} does not exist", path);
        }
        return false;
    }
    return Parse(*text, out, error);
}

void JsonText::WriteFile(const std::string& path, const Json& value, int indent)
{
    Files::WriteText(path, Dump(value, indent));
}

} // namespace palomir
