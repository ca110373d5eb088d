// Remote configuration: built-in defaults until this run's fetched values are active.
#pragma once

#include "platform/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace palomir {

/// Typed reads of the remotely configured keys. Every key has a built-in default; reads give
/// the default until this run's values have been activated. Main thread only.
class RemoteConfigLoader {
public:
    /// The key as a flag; false, logged, when the key has no flag default.
    static bool GetBool(std::string_view key);
    /// The key as a whole number; 0, logged, when the key has no whole-number default.
    static int64_t GetLong(std::string_view key);
    /// The key as text (numbers and flags in their text form); none, logged, for a key without
    /// a default.
    static std::optional<std::string> GetString(std::string_view key);
    static bool Is3rdWorldCountry() { return GetBool("Is3rdWC"); }
    /// Whether the answers come from this run's activated values.
    static bool IsInitialized();
    /// Starts this run's fetch: settings, defaults, fetch, activation, each step in a later
    /// frame. The answers switch to the fetched values once activation has finished; a failed
    /// fetch leaves the defaults for the whole run.
    static void Init();
    /// The built-in defaults, in table order.
    static Json DefaultValues();
    /// Forgets the activated values; every read gives the defaults again.
    static void Reset();
};

} // namespace palomir
