// What every request handler of the server shares.
#pragma once

#include "server/GameServer.h"
#include "server/ServerStore.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace palomir {

/// An announced maintenance window; the API answers 503 inside it.
struct MaintenanceWindow {
    bool maintain = false;
    int64_t timeStart = 0;
    int64_t timeEnd = 0;
    std::string message;
};

/// The store, the options and the calendar of a running server. Thread-safe.
class ServerContext {
public:
    explicit ServerContext(const GameServerOptions& options);

    ServerStore& Store() { return store; }
    const GameServerOptions& Options() const { return options; }
    int64_t NowMillis() const;
    int64_t NowSeconds() const;

    /// The window as stored, re-read at most once a second so that an operator command run by
    /// another process takes effect.
    MaintenanceWindow Maintenance();
    bool InMaintenance();
    void SetMaintenance(const MaintenanceWindow& window);

    /// Reads and writes the window in a store, for the operator commands.
    static MaintenanceWindow LoadMaintenance(ServerStore& store);
    static void SaveMaintenance(ServerStore& store, const MaintenanceWindow& window);

private:
    GameServerOptions options;
    ServerStore store;
    std::mutex maintenanceMutex;
    MaintenanceWindow maintenance;
    std::optional<int64_t> maintenanceReadAt; // when the maintenance document was last read
};

} // namespace palomir
