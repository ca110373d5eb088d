/*
 * Supplies handlers with the time and with the maintenance window, which is kept in the store as a
 * JSON setting and cached here under a mutex. Reads go through the cache, which is refilled from
 * the store once it is a second old. Setting a window writes the store first and then the cache,
 * so this process sees it at once.
 */
#include "server/ServerContext.h"

#include "platform/Crypto.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace palomir {

namespace {

constexpr int64_t MAINTENANCE_REFRESH_MS = 1000;
constexpr const char* MAINTENANCE_SETTING = "maintenance";

int64_t SystemMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

ServerContext::ServerContext(const GameServerOptions& options)
    : options(options),
      store(options.dataDir, [](std::span<uint8_t> out) { Crypto::FillRandom(out); })
{
    if (!this->options.unixMillis) {
        this->options.unixMillis = SystemMillis;
    }
}

int64_t ServerContext::NowMillis() const
{
    return options.unixMillis();
}

int64_t ServerContext::NowSeconds() const
{
    const auto millis = NowMillis();
    // Rounds down for times before 1970 too: -1 ms gives (-1 - 999) / 1000 = -1, where plain
    // division would give 0.
    return millis >= 0 ? millis / 1000 : (millis - 999) / 1000;
}

MaintenanceWindow ServerContext::Maintenance()
{
    // Real time, not the game's calendar: a test's frozen clock must not freeze the refresh.
    const auto now = SystemMillis();
    std::lock_guard guard(maintenanceMutex);
    // The last test covers a system clock set back, which would otherwise keep the cached window
    // until time caught up.
    if (!maintenanceReadAt || now - *maintenanceReadAt >= MAINTENANCE_REFRESH_MS ||
        now < *maintenanceReadAt) {
        maintenance = LoadMaintenance(store);
        maintenanceReadAt = now;
    }
    return maintenance;
}

bool ServerContext::InMaintenance()
{
    const auto window = Maintenance();
    const auto now = NowSeconds();
    // The start second is inside the window and the end second is not.
    return window.maintain && window.timeStart <= now && now < window.timeEnd;
}

void ServerContext::SetMaintenance(const MaintenanceWindow& window)
{
    SaveMaintenance(store, window);
    std::lock_guard guard(maintenanceMutex);
    maintenance = window;
    maintenanceReadAt = SystemMillis();
}

MaintenanceWindow ServerContext::LoadMaintenance(ServerStore& store)
{
    MaintenanceWindow window;
    std::string text;
    {
        auto lock = store.Db().Lock();
        text = store.Setting(MAINTENANCE_SETTING);
    }
    if (text.empty()) {
        return window;
    }
    // With exceptions turned off, damaged text gives a discarded value, which is no object, so it
    // counts as no maintenance.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return window;
    }
    window.maintain = json.value("maintain", false);
    window.timeStart = json.value("time_start", int64_t{0});
    window.timeEnd = json.value("time_end", int64_t{0});
    window.message = json.value("message", std::string());
    return window;
}

void ServerContext::SaveMaintenance(ServerStore& store, const MaintenanceWindow& window)
{
    const nlohmann::ordered_json json = {{"maintain", window.maintain},
                                         {"time_start", window.timeStart},
                                         {"time_end", window.timeEnd},
                                         {"message", window.message}};
    auto lock = store.Db().Lock();
    store.SetSetting(MAINTENANCE_SETTING, json.dump());
}

} // namespace palomir
