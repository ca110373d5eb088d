/*
 * Keeps the currency amounts in one in-memory list and moves them between it, the device cache and
 * the server. A change goes to the list, is announced and committed to the cache, and a later Push
 * sends the whole list as absolute amounts. Load picks the server's amounts or the cache by
 * comparing their times, except after an offline run without a player id, when the two are added.
 * Levels come from the Exp amount through a table built once.
 */
#include "online/player/CurrencyData.h"

#include "foundation/hub/SignalHub.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/services/ServiceManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace palomir {

namespace {

constexpr int ADS_AMOUNT = 100;
constexpr int POINTS_API_VERSION = 2;
constexpr int MILLIS_PER_SECOND = 1000;
constexpr int TOP_LEVEL = 49;
constexpr int LEVEL_TABLE_SIZE = 100;
constexpr float LEVEL_STEP_FACTOR = 16.666666f;
constexpr std::string_view CACHED_CURRENCY = "cachedCurrency";
constexpr std::string_view COMMIT_TIME = "currencyCommitTime";
constexpr std::string_view LAST_SESSION_ID = "lastSessionId";
constexpr int LAST_SESSION_DEFAULT = 1;
constexpr std::array<Currency, 4> STORED = {Currency::Coin, Currency::Gem, Currency::Exp,
                                            Currency::Ticket};

// `dirtyLocal` means the entries are ahead of the cache, `dirtyServer` that a commit still waits
// to be sent. Commit turns the first into the second.
struct Store {
    std::vector<std::pair<Currency, int>> entries;
    bool loaded = false;
    bool dirtyLocal = false;
    bool dirtyServer = false;
};

Store& TheStore()
{
    static Store store;
    return store;
}

// The pointer goes into the vector, so adding an entry can leave it dangling; look the entry up
// again after that.
std::pair<Currency, int>* Find(Currency currency)
{
    for (auto& entry : TheStore().entries) {
        if (entry.first == currency) {
            return &entry;
        }
    }
    return nullptr;
}

void SetOrAppend(Currency currency, int amount)
{
    if (auto* entry = Find(currency)) {
        entry->second = amount;
    } else {
        TheStore().entries.emplace_back(currency, amount);
    }
}

std::string CacheKey(Currency currency)
{
    return std::string(CACHED_CURRENCY) + std::to_string(static_cast<int>(currency));
}

/// An amount from its text form; 0 for text that holds no whole number.
int ParseAmount(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one int: "12" gives 12, while "12a", an empty text and a number too
    // large for int give 0.
    if (error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return value;
}

int CachedAmount(Currency currency)
{
    return ParseAmount(Prefs::GetString(CacheKey(currency)));
}

/// The server's entries, in order; entries that are not well formed are skipped.
void TakeServerEntries(const Json& points)
{
    for (const Json& entry : points) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_number_integer()) {
            Log::Warning("A currency entry of the server has no type");
            continue;
        }
        const int type = entry["type"].get<int>();
        // The number is cast to Currency below, so only 0 to 3, the indices of STORED, are let
        // through. A type that comes twice keeps its last amount.
        if (type < 0 || type >= static_cast<int>(STORED.size())) {
            continue;
        }
        int amount = 0;
        if (entry.contains("token") && entry["token"].is_string()) {
            amount = ParseAmount(entry["token"].get<std::string>());
        } else if (entry.contains("token") && entry["token"].is_number_integer()) {
            amount = entry["token"].get<int>();
        }
        SetOrAppend(static_cast<Currency>(type), amount);
    }
}

// Adds the cached amounts to the server's: 50 on the server and 20 in the cache make 70. For a
// currency the server left out, the cached amount stands alone.
void CombineData(const Json* points)
{
    if (points) {
        TakeServerEntries(*points);
    }
    TheStore().loaded = true;
    for (Currency currency : STORED) {
        const int cached = CachedAmount(currency);
        if (Find(currency)) {
            // The `false` matters: a commit inside the loop would write the server's amounts over
            // cached ones not read yet. It also leaves the flags alone, so `dirtyLocal` is set
            // after the loop.
            CurrencyData::UpdateCurrency(currency, cached, false);
        } else {
            TheStore().entries.emplace_back(currency, cached);
        }
    }
    TheStore().dirtyLocal = true;
    CurrencyData::Push();
}

// Entry n is the exp at which level n starts. For k = 0, 1 and 2, w is 6, 12 and 24, which makes
// steps of 100, 200 and 400 exp and puts levels 2, 3 and 4 at 100, 300 and 700. Entries above
// TOP_LEVEL stay 0.
const std::array<int, LEVEL_TABLE_SIZE>& LevelTable()
{
    static const std::array<int, LEVEL_TABLE_SIZE> table = [] {
        std::array<int, LEVEL_TABLE_SIZE> t{};
        for (int k = 0; k <= TOP_LEVEL - 2; ++k) {
            const int w = ((k - 4) * (k + 2) + 17) * (k + 2) - 12;
            const float step = static_cast<float>(w) * LEVEL_STEP_FACTOR;
            t[k + 2] = t[k + 1] + static_cast<int>(std::nearbyint(step));
        }
        return t;
    }();
    return table;
}

} // namespace

int CurrencyData::GetCurrency(Currency currency)
{
    if (currency == Currency::Ads) {
        return ADS_AMOUNT;
    }
    const auto* entry = Find(currency);
    return entry ? entry->second : 0;
}

void CurrencyData::UpdateCurrency(Currency currency, int delta, bool setDirtyNow)
{
    if (currency == Currency::Ads) {
        // Paying with ads is watching one; what it pays for is the caller's business.
        ServiceManager::ShowReward(nullptr);
        return;
    }
    auto* entry = Find(currency);
    if (!entry) {
        TheStore().entries.emplace_back(currency, 0);
        // The append may have moved the vector, so the pointer is taken afresh.
        entry = &TheStore().entries.back();
    }
    entry->second += delta;
    if (setDirtyNow) {
        SignalHub::OnCurrencyChange().Raise(currency, delta);
        TheStore().dirtyLocal = true;
        Commit();
    }
}

void CurrencyData::Reset()
{
    TheStore().entries.clear();
    TheStore().loaded = false;
}

void CurrencyData::Load(const Json* points)
{
    if (!points || !points->is_array() || points->empty()) {
        Load(nullptr, 0);
        return;
    }
    int64_t pushTime = 0;
    const Json& first = points->front();
    // The first entry's timestamp speaks for the whole list. Without one the time is 0, which
    // loses to the cache once anything has been committed.
    if (first.is_object() && first.contains("timestamp") && first["timestamp"].is_number()) {
        pushTime = first["timestamp"].get<int64_t>();
    }
    Load(points, pushTime);
}

void CurrencyData::Load(const Json* points, int64_t pushTime)
{
    if (points && (!points->is_array() || points->empty())) {
        points = nullptr;
    }
    Store& store = TheStore();
    const int64_t commitTime = Prefs::GetInt(COMMIT_TIME, 0);
    // An ordinary start, or one with the server down: one side wins outright and nothing is added
    // up. Under maintenance a negative session id stays stored for a later start.
    if (ServerStateChecker::IsServerMaintaining() ||
        Prefs::GetInt(LAST_SESSION_ID, LAST_SESSION_DEFAULT) >= 0) {
        // A tie goes to the server: with a commit at 1000, a timestamp of 1000 replaces even
        // amounts already loaded, while 999 leaves the cache in force.
        if (points && pushTime >= commitTime) {
            TakeServerEntries(*points);
            for (Currency currency : STORED) {
                if (!Find(currency)) {
                    store.entries.emplace_back(currency, 0);
                }
            }
            store.loaded = true;
            store.dirtyLocal = true;
            return;
        }
        // The loop below appends without a lookup, so a second pass would make double entries.
        if (store.loaded) {
            return;
        }
        for (Currency currency : STORED) {
            store.entries.emplace_back(currency, CachedAmount(currency));
        }
        store.loaded = true;
        store.dirtyLocal = true;
        Push();
        return;
    }
    // Deleted before combining, because the Push at the end of CombineData holds back while the
    // stored id is negative. It also keeps the same amounts from being added again at the next
    // start.
    Prefs::DeleteKey(LAST_SESSION_ID);
    if (!store.loaded) {
        CombineData(points);
    }
}

void CurrencyData::Commit()
{
    Store& store = TheStore();
    if (!store.dirtyLocal) {
        return;
    }
    for (const auto& [currency, amount] : store.entries) {
        Prefs::SetString(CacheKey(currency), std::to_string(amount));
    }
    Prefs::SetInt(COMMIT_TIME, static_cast<int>(Clock::UnixMillis() / MILLIS_PER_SECOND));
    store.dirtyLocal = false;
    store.dirtyServer = true;
}

void CurrencyData::Push()
{
    Store& store = TheStore();
    if (store.dirtyLocal) {
        Commit();
    }
    // On these returns `dirtyServer` stays set, so a later Push can still send.
    if (!store.dirtyServer || !store.loaded || ServerStateChecker::IsServerMaintaining()) {
        return;
    }
    // An offline start without a player id would overwrite the server's amounts with the ones
    // earned offline; they are added to the server's at the next start instead.
    if (Prefs::GetInt(LAST_SESSION_ID, LAST_SESSION_DEFAULT) < 0) {
        return;
    }
    Json array = Json::array();
    for (const auto& [currency, amount] : store.entries) {
        Json entry = Json::object();
        entry["type"] = static_cast<int>(currency);
        // The amount goes out both as text and as a number; TakeServerEntries reads back "token"
        // only.
        entry["token"] = std::to_string(amount);
        entry["point"] = amount;
        array.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["array"] = std::move(array);
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/points";
    form->method = "post";
    form->body = JsonText::Dump(body);
    store.dirtyServer = false;
    DataCenter::PersistentRequest(std::move(form), POINTS_API_VERSION);
}

CurrencyData::LevelInfo CurrencyData::GetLevelInfo(int exp)
{
    const auto& table = LevelTable();
    for (int i = 0; i < TOP_LEVEL; ++i) {
        // Since table[1] is 0, an exp of 0 is level 1 with the next at 100, an exp of 100 is
        // already level 2, and only a negative exp gives level 0.
        if (exp < table[i + 1]) {
            return {i, table[i], table[i + 1]};
        }
    }
    return {TOP_LEVEL, table[TOP_LEVEL], 0};
}

CurrencyData::LevelInfo CurrencyData::GetLevelInfo()
{
    return GetLevelInfo(GetCurrency(Currency::Exp));
}

bool CurrencyData::IsLoaded()
{
    return TheStore().loaded;
}

bool CurrencyData::IsDirtyLocal()
{
    return TheStore().dirtyLocal;
}

bool CurrencyData::IsDirtyServer()
{
    return TheStore().dirtyServer;
}

const std::vector<std::pair<Currency, int>>& CurrencyData::Entries()
{
    return TheStore().entries;
}

void CurrencyData::ResetForTests()
{
    TheStore() = Store{};
}

} // namespace palomir
