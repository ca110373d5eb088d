// Named settings with working defaults, from one documented file and the command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace palomir {

/// Every "setting" of the game, asked for by name with the caller's default. Values come from
/// the settings file (a JSON object of names to booleans, numbers or texts; see
/// docs/settings.md), and launch options override them. A name that neither gives, or one
/// whose value has the wrong kind (logged once as a warning), answers the default.
/// Main thread only.
class Settings {
public:
    /// Reads the settings file. A missing file is no error: every setting keeps its default.
    /// Returns false with one sentence in `error` when the file cannot be read or is not a
    /// JSON object of plain values; the settings are then unchanged.
    static bool Load(const std::string& path, std::string* error);
    /// Forgets every value; for tests and a fresh start.
    static void Clear();

    static bool GetBool(std::string_view name, bool fallback);
    static int64_t GetInt(std::string_view name, int64_t fallback);
    static double GetNumber(std::string_view name, double fallback);
    static std::string GetString(std::string_view name, std::string_view fallback);
    static bool Has(std::string_view name);

    /// Values set by the launch options; they win over the file.
    static void SetBool(std::string_view name, bool value);
    static void SetInt(std::string_view name, int64_t value);
    static void SetString(std::string_view name, std::string_view value);

    /// The one switch for what only developers use: their keys and their menu. Off unless
    /// the program was started with `--developer`; the settings file cannot turn it on.
    static bool Developer();
    static void SetDeveloper(bool on);
};

} // namespace palomir
