// The player's currency amounts, their device cache and server snapshot, and levels.
#pragma once

#include "foundation/hub/Currency.h"
#include "platform/Json.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace palomir {

/// The amounts every feature reads and changes. A change is announced, committed at once to
/// the device cache, and sent to the server as a whole snapshot when the window loses focus.
/// At start the identity reply decides between the server's amounts and the cache. Main
/// thread only.
class CurrencyData {
public:
    /// A level, the exp at which it starts and the exp of the next one (0 at the top level).
    struct LevelInfo {
        int level = 0;
        int start = 0;
        int next = 0;
        bool operator==(const LevelInfo&) const = default;
    };

    /// `Ads` answers 100; a currency never set answers 0.
    static int GetCurrency(Currency currency);
    /// Adds `delta`, without bounds: spenders check first. With `setDirtyNow` the change is
    /// announced and committed. Paying with `Ads` shows a rewarded ad instead.
    static void UpdateCurrency(Currency currency, int delta, bool setDirtyNow = true);
    /// Forgets the amounts before the identity is asked for; the dirty flags stay.
    static void Reset();
    /// Loads from the identity reply's "points" (null or empty: from the cache alone).
    static void Load(const Json* points);
    static void Load(const Json* points, int64_t pushTime);
    /// Writes the amounts and the commit time to the cache when they changed.
    static void Commit();
    /// Sends the snapshot when a commit has not been sent yet, unless the server is under
    /// maintenance or this run started offline without a player id.
    static void Push();

    static LevelInfo GetLevelInfo(int exp);
    static LevelInfo GetLevelInfo();

    static bool IsLoaded();
    static bool IsDirtyLocal();
    static bool IsDirtyServer();
    /// The entries in their order, which is the order of the snapshot.
    static const std::vector<std::pair<Currency, int>>& Entries();

    /// Tests: no amounts and no flags.
    static void ResetForTests();
};

} // namespace palomir
