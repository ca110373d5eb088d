/*
 * Runs two independent watches. The maintenance side keeps static flags, fetches the document at
 * intervals or when the flag goes up, and drives a popup whose count-down ends by clearing the
 * flags. The connection side tests the network from the physics step, confirms a failure after a
 * delay and then stays latched until the network is back at that second test or the player presses
 * retry. Replies and timers arrive later, so `currentState` and `isInternetProblemDetected` tell
 * them what still holds.
 */
#include "online/maintenance/ServerStateChecker.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/net/APICenter.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ctime>

namespace palomir {

namespace {

constexpr int STATUS_OK = 200;
constexpr float COUNT_DOWN_STEP = 1.0f;
constexpr float SYNC_MESSAGE_SECONDS = 0.5f;
constexpr float DETECTING_MESSAGE_SECONDS = 1.0f;
constexpr float PROBLEM_CONFIRM_SECONDS = 1.0f;
constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SECONDS_PER_MINUTE = 60;
constexpr int HOURS_PER_DAY = 24;
constexpr const char* BEFORE_WINDOW = "left until maintenance time";
constexpr const char* IN_WINDOW = "left until maintenance end";

// Held in a static rather than in the component, so the flags can be read and set while no checker
// exists.
struct MaintainFlags {
    bool maintaining = false;
    bool sessionTimeout = false;
};

MaintainFlags& Flags()
{
    static MaintainFlags flags;
    return flags;
}

} // namespace

bool ServerStateChecker::IsServerMaintaining()
{
    return Flags().maintaining;
}

// Passing false changes nothing; the flag goes down through `CheckServerState` or
// `ResetMaintainState`. It is raised before the check, so a repeated report returns at the first
// test and neither the toast nor the request is doubled.
void ServerStateChecker::SetServerMaintaining(bool maintaining)
{
    if (!maintaining || Flags().maintaining) {
        return;
    }
    Flags().maintaining = true;
    Log::Warning("The server is under maintenance");
    StackedNoticeController::Push(MAINTENANCE_TOAST, MAINTENANCE_TOAST_SECONDS);
    if (const Ref<ServerStateChecker> checker = Instance()) {
        checker->CheckServerState();
    }
}

bool ServerStateChecker::IsSessionTimeout()
{
    return Flags().sessionTimeout;
}

void ServerStateChecker::SetSessionTimeout(bool timeout)
{
    Flags().sessionTimeout = timeout;
}

void ServerStateChecker::ResetMaintainState()
{
    Flags() = MaintainFlags{};
}

void ServerStateChecker::OnAwake()
{
    BuildPopups();
}

void ServerStateChecker::OnStart()
{
    // The delay is read once, so a value activated later does not alter the running interval. The
    // built-in default of 300 means a check every five minutes.
    const auto delay =
        static_cast<float>(RemoteConfigLoader::GetLong("maintain_popup_notice_delay"));
    Commons::SetInterval(*this, [this] { CheckServerState(); }, delay);
}

void ServerStateChecker::CheckServerState()
{
    // The reply may come after the checker is gone, hence the `Ref`. Clearing the flag touches
    // static state only and works without the component. An announced window shows the popup but
    // does not raise the flag.
    GetMaintainState([self = Ref<ServerStateChecker>(this)](const ServerState& state) {
        if (state.maintain) {
            if (ServerStateChecker* checker = self.Get()) {
                checker->ShowMaintainPopup(state);
            }
        } else if (!Flags().sessionTimeout) {
            Flags().maintaining = false;
        }
    });
}

void ServerStateChecker::GetMaintainState(std::function<void(const ServerState&)> callback)
{
    auto form = std::make_shared<RequestFormData>();
    form->uri = RemoteConfigLoader::GetString("maintain_state_url").value_or("");
    form->method = "GET";
    form->callback = [callback = std::move(callback)](const RequestFormData::Reply& reply) {
        if (!reply.error.empty()) {
            Log::Warning("Error: {}", reply.error);
            return;
        }
        if (reply.status != STATUS_OK) {
            return;
        }
        Json json;
        if (!JsonText::Parse(reply.body, json) || !json.is_object()) {
            Log::Warning("The maintenance document is not a JSON object");
            return;
        }
        ServerState state;
        // A missing field takes its default, but a field of the wrong type makes `value` throw.
        // The document is then dropped whole and the callback does not run, which leaves the flag
        // as it was.
        try {
            state.maintain = json.value("maintain", false);
            state.time_start = json.value("time_start", int64_t{0});
            state.time_end = json.value("time_end", int64_t{0});
            state.message = json.value("message", std::string());
        } catch (const Json::exception& e) {
            Log::Warning("The maintenance document is damaged: {}", e.what());
            return;
        }
        if (callback) {
            callback(state);
        }
    };
    APICenter::Request(*this, std::move(form));
}

std::string ServerStateChecker::FormatLocalTime(int64_t unixSeconds, int offsetSeconds)
{
    // The offset is added first and the sum broken down as UTC, so no time zone is applied twice.
    // Unix time 0 with an offset of 25200 gives "01/01/1970 07:00:00 (UTC+7)".
    const std::time_t local = static_cast<std::time_t>(unixSeconds + offsetSeconds);
    std::tm parts{};
    gmtime_r(&local, &parts);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02} (UTC+{})", parts.tm_mday,
                       parts.tm_mon + 1, parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                       parts.tm_sec, offsetSeconds / SECONDS_PER_HOUR);
}

std::string ServerStateChecker::FormatRemaining(int64_t seconds)
{
    // 93784 seconds are 26 hours, 3 minutes and 4 seconds; the remainder by 24 leaves 2, so the
    // text is "02:03:04".
    const int64_t hours = (seconds / SECONDS_PER_HOUR) % HOURS_PER_DAY;
    const int64_t minutes = (seconds / SECONDS_PER_MINUTE) % SECONDS_PER_MINUTE;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds % SECONDS_PER_MINUTE);
}

void ServerStateChecker::ShowMaintainPopup(const ServerState& state)
{
    // Stored before the early return below, so a count-down already running takes up the new times
    // at its next step.
    currentState = state;
    ThemeParts::SetText(maintainMessage, state.message);
    const int offset = Clock::LocalOffsetSeconds();
    ThemeParts::SetText(startDate, FormatLocalTime(state.time_start, offset));
    ThemeParts::SetText(endDate, FormatLocalTime(state.time_end, offset));
    if (IsMaintainPopupShown()) {
        return;
    }
    if (Popup* popup = maintainPopup.Get()) {
        popup->Show();
    }
    // Any earlier count-down is stopped before a new one starts, so that two never write the same
    // texts.
    StopRoutine(countDownCoroutine);
    countDownCoroutine =
        Commons::SetIntervalCallFirst(*this, [this] { CountDown(); }, COUNT_DOWN_STEP);
}

void ServerStateChecker::HideMaintainPopup()
{
    // With the state empty, a `CountDown` step that still runs returns at once.
    currentState.reset();
    if (Popup* popup = maintainPopup.Get()) {
        popup->Hide();
    }
    StopRoutine(countDownCoroutine);
    countDownCoroutine = {};
}

// Counts to the start, then to the end. For a window from 1000 to 1600, time 900 shows "00:01:40"
// before the window and 1100 shows "00:08:20" inside it. At exactly 1000 the text is still the
// first one, with zero left; at 1601 the popup closes and the flags are cleared.
void ServerStateChecker::CountDown()
{
    if (!currentState || !currentState->maintain) {
        return;
    }
    const int64_t now = Clock::UnixSeconds();
    ThemeParts::SetText(countdownType, BEFORE_WINDOW);
    int64_t remaining = currentState->time_start - now;
    if (remaining < 0) {
        ThemeParts::SetText(countdownType, IN_WINDOW);
        remaining = currentState->time_end - now;
    }
    if (remaining < 0) {
        HideMaintainPopup();
        ResetMaintainState();
        // `HideMaintainPopup` has emptied `currentState`, so the step must end here without
        // reading it again.
        return;
    }
    ThemeParts::SetText(countdown, FormatRemaining(remaining));
}

bool ServerStateChecker::IsMaintainPopupShown() const
{
    const Popup* popup = maintainPopup.Get();
    return popup && popup->IsShown();
}

bool ServerStateChecker::IsConnectionPopupShown() const
{
    const Popup* popup = connectionProblemPopup.Get();
    return popup && popup->IsShown();
}

void ServerStateChecker::OnPhysicsStep()
{
    // The start-up has a connection check of its own; the watch begins once it is through.
    if (isInternetProblemDetected || (GlobalData::Instance() && !GlobalData::IsWakeUp())) {
        return;
    }
    timeOutCounter += Clock::DeltaTime();
    if (timeOutCounter < timeOut) {
        return;
    }
    if (Http::IsNetworkReachable()) {
        timeOutCounter = 0.0f;
        return;
    }
    // Latches the watch so that one failure is reported once, not at every physics step. The
    // counter keeps its value: if the second test finds the network back, the next step tests
    // again at once.
    isInternetProblemDetected = true;
    // The name is kept in a member because the loading text, the popup's reason and `Retry` all
    // show the same one.
    currentSyncPoint = fakeSyncPoint[static_cast<size_t>(
        Random::Global().Range(0, static_cast<int>(fakeSyncPoint.size())))];
    ReportProblem();
}

void ServerStateChecker::ReportProblem()
{
    Log::Info("Internet has problem");
    SoftLoading::Push("Synchronizing " + currentSyncPoint + "...", SYNC_MESSAGE_SECONDS);
    SoftLoading::Push("Detecting problem...", DETECTING_MESSAGE_SECONDS);
    // Tests a second time before troubling the player, so a short drop ends without a popup. If
    // the network is still gone the latch stays up, and `Retry` is what releases it.
    Commons::SetTimeout(
        *this,
        [this] {
            if (Http::IsNetworkReachable()) {
                isInternetProblemDetected = false;
                return;
            }
            ThemeParts::SetText(fakeReason,
                                "Fail to sync /" + currentSyncPoint +
                                    "/. Cause: E101 Connection timeout. Server are maintaining "
                                    "or internet connection has problem.");
            if (Popup* popup = connectionProblemPopup.Get()) {
                popup->Show();
            }
        },
        PROBLEM_CONFIRM_SECONDS);
}

void ServerStateChecker::Retry()
{
    if (Popup* popup = connectionProblemPopup.Get()) {
        popup->Hide();
    }
    isInternetProblemDetected = false;
    // Starting from zero gives the new query a full `timeOut` before the next test. If the network
    // is still gone then, the whole report runs again.
    timeOutCounter = 0.0f;
    SoftLoading::Push("Synchronizing " + currentSyncPoint + "...", SYNC_MESSAGE_SECONDS);
    // Ask the server again, so the network's state is fresh when the watch next tests it.
    Commons::CheckInternetConnection(*this, [](bool) {});
}

} // namespace palomir
