// The remote-configuration service: defaults, fetch and activate, typed reads.
#pragma once

#include "platform/Json.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

enum class RemoteFetchStatus { NoFetchYet, Success, Failure, Cancelled };

/// Values are layered: the defaults handed over, then what the last activated fetch brought.
/// Here a fetch reads the value files named by `SetSources`, in order, a later file winning
/// key by key; a missing file is skipped and a damaged one is skipped with a warning. A value
/// {"rolling_from": T, "rolling_every": P} (Unix seconds) is a time that moves on: it reads as
/// the first T + k·P after the fetch. Every step answers in a later frame. Main thread only.
class RemoteConfig {
public:
    static void SetSources(std::vector<std::string> valueFiles);
    static void SetMinimumFetchInterval(int64_t milliseconds, std::function<void()> done);
    static void SetDefaults(const Json& defaults, std::function<void()> done);
    static void Fetch(std::function<void(RemoteFetchStatus)> done);
    static RemoteFetchStatus LastFetchStatus();
    /// Unix milliseconds of the last successful fetch; 0 before.
    static int64_t LastFetchTime();
    /// Makes the fetched values the ones read; answers whether anything changed.
    static void Activate(std::function<void(bool changed)> done);

    /// Typed reads of the active values. Texts "true"/"false" and numbers in text read as flags
    /// and numbers; a key without a value reads false, 0 and "".
    static bool GetBool(std::string_view key);
    static int64_t GetLong(std::string_view key);
    static std::string GetString(std::string_view key);
    /// Forgets defaults, fetched and active values (not the sources).
    static void Reset();
};

} // namespace palomir
