// The application's version as a comparable number.
#pragma once

#include <string>
#include <string_view>

namespace palomir {

/// Versions a.b.c as the integer a * 10000 + b * 100 + c (1.2.3 is 10203), which world pushes
/// send to the server.
class AppData {
public:
    /// The running program's version as a number.
    static int GetVersion();
    /// A version text a.b.c as a number; parts that are missing or not digits count as 0.
    static int ParseVersion(std::string_view text);
    /// The text a.b.c of a version number.
    static std::string FromVersion(int version);
    /// The running program's version text.
    static std::string_view VersionText();
};

} // namespace palomir
