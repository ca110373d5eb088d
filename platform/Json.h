// The game's JSON type.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace palomir {

/// The one JSON value of the game and the server. Objects keep their keys in the order they
/// were inserted or parsed, so that a file read and written again, or a request body, keeps the
/// order it was stored or sent in. Headers name it through this forward declaration; sources
/// that build or read values include <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

/// Text and files of `Json`, without exceptions.
class JsonText {
public:
    /// Parses one JSON document (nothing but white space may follow). False on any error, with
    /// the parser's reason and position in `error`; `out` is then unchanged.
    static bool Parse(std::string_view text, Json& out, std::string* error = nullptr);
    /// Compact text when `indent` is negative, else one member a line. Invalid UTF-8 in texts is
    /// replaced by U+FFFD rather than failing.
    static std::string Dump(const Json& value, int indent = -1);

    /// Reads and parses a file through the file layer. False when it is missing or damaged,
    /// with the reason in `error`.
    static bool ReadFile(const std::string& path, Json& out, std::string* error = nullptr);
    /// Writes the value, whole or not at all, through the file layer. Throws `FileError`.
    static void WriteFile(const std::string& path, const Json& value, int indent = 1);
};

} // namespace palomir
