// The names of every setting the game reads.
#pragma once

#include <span>
#include <string_view>

namespace palomir {

/// The settings the game knows, as docs/settings.md lists them. The settings file warns of any
/// other name, since a misspelt one would otherwise leave its setting at the default unnoticed.
/// Whoever reads a new setting adds its name here and to the documentation.
class SettingNames {
public:
    static std::span<const std::string_view> All();
    static bool IsKnown(std::string_view name);
};

} // namespace palomir
