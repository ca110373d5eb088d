// The game-wide maintenance flag and the maintenance document.
#pragma once

#include "foundation/lifetime/Singleton.h"

#include <cstdint>
#include <functional>
#include <string>

namespace palomir {

/// Keeps the flag that tells every online feature to leave the server alone, and reads the
/// maintenance document that clears it again. Main thread only.
class ServerStateChecker : public Singleton<ServerStateChecker> {
public:
    /// The maintenance document.
    struct ServerState {
        bool maintain = false;
        int64_t time_start = 0;
        int64_t time_end = 0;
        std::string message;
    };

    static bool IsServerMaintaining();
    /// Only the change from off to on acts: it tells the player and checks the document.
    static void SetServerMaintaining(bool maintaining);
    /// Set with the flag when the player's profile did not load in time; a document without
    /// maintenance then leaves the flag on.
    static bool IsSessionTimeout();
    static void SetSessionTimeout(bool timeout);
    /// Clears the flag and the session time-out without a word.
    static void ResetMaintainState();

    /// Reads the document; with no maintenance announced it clears the flag, unless the session
    /// timed out.
    void CheckServerState();
    /// Reads the document and calls back with it; nothing on failure.
    void GetMaintainState(std::function<void(const ServerState&)> callback);

protected:
    /// Checks the document again every "maintain_popup_notice_delay" seconds of game time.
    void OnStart() override;
};

} // namespace palomir
