// The game-wide maintenance flag, the maintenance document and the connection watch.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Routine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace palomir {

class Popup;
class UiText;

/// Keeps the flag that tells every online feature to leave the server alone, reads the
/// maintenance document that clears it again or announces a window (a popup then counts down
/// to its start and its end), and watches the network, offering a retry when it is gone.
/// Main thread only.
class ServerStateChecker : public Singleton<ServerStateChecker> {
public:
    /// The maintenance document.
    struct ServerState {
        bool maintain = false;
        int64_t time_start = 0;
        int64_t time_end = 0;
        std::string message;
    };

    static constexpr const char* MAINTENANCE_TOAST =
        "Server is under maintenance! <br> Some features are not available or may be unstable";
    static constexpr float MAINTENANCE_TOAST_SECONDS = 10.0f;
    /// Names shown in the connection-problem texts.
    static constexpr std::array<const char*, 3> fakeSyncPoint{"inv.sig", "player.sig", "world.sig"};

    static bool IsServerMaintaining();
    /// Only the change from off to on acts: it tells the player and checks the document.
    static void SetServerMaintaining(bool maintaining);
    /// Set with the flag when the player's profile did not load in time; a document without
    /// maintenance then leaves the flag on.
    static bool IsSessionTimeout();
    static void SetSessionTimeout(bool timeout);
    /// Clears the flag and the session time-out without a word.
    static void ResetMaintainState();

    /// Reads the document: an announced window shows the popup; with none it clears the flag,
    /// unless the session timed out.
    void CheckServerState();
    /// Reads the document and calls back with it; nothing on failure.
    void GetMaintainState(std::function<void(const ServerState&)> callback);
    /// Shows the maintenance popup for an announcement, or only changes its texts when shown.
    void ShowMaintainPopup(const ServerState& state);
    void HideMaintainPopup();
    /// One step of the count-down; the popup runs it every second of game time.
    void CountDown();
    /// The connection-problem popup's button: hides it and lets the watch test again.
    void Retry();

    bool IsMaintainPopupShown() const;
    bool IsConnectionPopupShown() const;
    /// "dd/MM/yyyy HH:mm:ss (UTC+H)" of Unix seconds, in local time with the standard offset.
    static std::string FormatLocalTime(int64_t unixSeconds, int offsetSeconds);
    /// Hours, minutes and seconds, two digits each; whole days are dropped.
    static std::string FormatRemaining(int64_t seconds);

    /// Seconds between reachability tests.
    float timeOut = 1.0f;
    Ref<Popup> maintainPopup;
    Ref<UiText> maintainMessage;
    Ref<UiText> startDate;
    Ref<UiText> endDate;
    Ref<UiText> countdown;
    Ref<UiText> countdownType;
    Ref<Popup> connectionProblemPopup;
    Ref<UiText> fakeReason;

protected:
    void OnAwake() override;
    /// Checks the document again every "maintain_popup_notice_delay" seconds of game time.
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void ReportProblem();
    void BuildPopups();

    std::optional<ServerState> currentState;
    RoutineHandle countDownCoroutine;
    bool isInternetProblemDetected = false;
    float timeOutCounter = 0.0f;
    std::string currentSyncPoint;
};

} // namespace palomir
