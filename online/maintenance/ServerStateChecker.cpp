#include "online/maintenance/ServerStateChecker.h"

#include "foundation/commons/Commons.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/net/APICenter.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

constexpr int STATUS_OK = 200;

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

void ServerStateChecker::SetServerMaintaining(bool maintaining)
{
    if (!maintaining || Flags().maintaining) {
        return;
    }
    Flags().maintaining = true;
    Log::Warning("The server is under maintenance");
    // TODO: push the toast "Server is under maintenance! <br> Some features are not available
    // or may be unstable" for 10 seconds once the toast stack lands.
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

void ServerStateChecker::OnStart()
{
    const auto delay =
        static_cast<float>(RemoteConfigLoader::GetLong("maintain_popup_notice_delay"));
    Commons::SetInterval(
        *this, [this] { CheckServerState(); }, delay);
}

void ServerStateChecker::CheckServerState()
{
    GetMaintainState([](const ServerState& state) {
        if (state.maintain) {
            // TODO: show the maintenance popup with its count-down once the popups land.
            Log::Info("Maintenance from {} to {}", state.time_start, state.time_end);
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

} // namespace palomir
