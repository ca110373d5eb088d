// The preferences store: small named values that outlive the run.
#pragma once

#include <string>
#include <string_view>

namespace palomir {

/// Integers, floats and texts under string keys, kept in one file. A key holds one kind of
/// value; reading it as another kind gives the default. Every change reaches the disk within a
/// second, written off the calling thread through the file layer, and again at `Close` and at
/// exit. The wallet lives here, so a failed write is logged and tried again, never dropped.
/// Any thread.
class Prefs {
public:
    /// Seconds from a change to the start of its background write.
    static constexpr double WRITE_DELAY_SECONDS = 0.2;

    /// Reads the store's file (nothing yet is fine) and keeps it there from now on. Values set
    /// before are kept over what the file holds. A damaged file is set aside, next to it, with
    /// an error logged, and the store starts empty.
    static void Open(const std::string& path);
    /// Writes what is pending, stops the background writer and forgets every value.
    static void Close();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes now, on the calling thread; returns once the file holds every change (false, with
    /// an error logged, when it could not be written).
    static bool Save();
};

} // namespace palomir
