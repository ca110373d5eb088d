/*
 * Runs the button of the timed event. Setup reads the world id and end time from the remote
 * configuration and requests the world's record, which is kept in one state shared by all
 * instances and read by other classes through static methods. It runs at start and once more after
 * a short delay, while a separate tick rewrites the countdown. A click opens the popup only when
 * the record is there.
 */
#include "community/event/EventWorldBtn.h"

#include "foundation/commons/Commons.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/net/DataCenter.h"
#include "online/net/RequestFormData.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/popups/GlobalUI.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace palomir {

namespace {

constexpr int API_VERSION = 1;
constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int64_t SECONDS_PER_HOUR = 3600;
constexpr int64_t SECONDS_PER_MINUTE = 60;

// The two fields are set at different moments: the end when the configuration is read, the world
// when its reply arrives. An end can therefore be known while the world is still null.
struct EventState {
    std::shared_ptr<WorldModel> eventWorld;
    int64_t eventEndUnixTime = 0;
};

// A function-local static is created on the first call, so callers do not depend on the
// initialisation order of source files.
EventState& State()
{
    static EventState state;
    return state;
}

} // namespace

const std::shared_ptr<WorldModel>& EventWorldBtn::EventWorld()
{
    return State().eventWorld;
}

void EventWorldBtn::SetEventWorld(std::shared_ptr<WorldModel> world)
{
    State().eventWorld = std::move(world);
}

bool EventWorldBtn::IsEventWorld(int worldId)
{
    return State().eventWorld && State().eventWorld->Id == worldId;
}

bool EventWorldBtn::IsCurrentWorldEvent()
{
    const auto& current = WorldState::WorldModelData();
    return current && IsEventWorld(current->Id);
}

int64_t EventWorldBtn::EventEndUnixTime()
{
    return State().eventEndUnixTime;
}

std::string EventWorldBtn::EventWorldQuery(int64_t worldId)
{
    return "/worlds?limit=1&with=world_user+id,user_id,world_id,data&fields=id,name,biome_name,"
           "thumbnail,spawn_point,world_setting,path,path_md5,is_share,liked_all,visited_all,"
           "user_id,permission_key,seed,serialize_version,updated_at&type=client_updated&"
           "where_less=serialize_version+" +
           std::to_string(NEWEST_EVENT_VERSION) + "&where=id+" + std::to_string(worldId);
}

// For 93784 seconds, one day leaves 7384, giving "1 days<br>02:03:04". The day count is not
// padded, and the label must have rich text on for the break.
std::string EventWorldBtn::FormatTimeLeft(int64_t secondsLeft)
{
    if (secondsLeft <= 0) {
        return {};
    }
    const int64_t days = secondsLeft / SECONDS_PER_DAY;
    const int64_t rest = secondsLeft % SECONDS_PER_DAY;
    return fmt::format("{} days<br>{:02}:{:02}:{:02}", days, rest / SECONDS_PER_HOUR,
                       rest % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, rest % SECONDS_PER_MINUTE);
}

void EventWorldBtn::OnStart()
{
    SetupView();
    // A remote configuration that arrives late is still picked up.
    Commons::SetTimeoutUnscaledTime(*this, [this] { SetupView(); }, RETRY_SETUP_SECONDS);
}

void EventWorldBtn::OnEnable()
{
    // Sets the label at once, without relying on the interval for the first text.
    Tick();
    Commons::SetInterval(*this, [this] { Tick(); }, TICK_SECONDS);
}

void EventWorldBtn::SetupView()
{
    // With a record loaded, no request is sent and the end time is not read again.
    if (State().eventWorld) {
        ShowEvent(true);
        return;
    }
    const int64_t worldId = RemoteConfigLoader::GetLong("event_world_id");
    // An id of zero or less means that no event is set; the stored end time is left as it was.
    if (worldId <= 0) {
        ShowEvent(false);
        return;
    }
    // Stored before the request goes out, so the countdown can run while the world is still
    // loading.
    State().eventEndUnixTime = RemoteConfigLoader::GetLong("event_end_unix_time");
    ShowEvent(true);
    auto form = std::make_shared<RequestFormData>();
    form->uri = EventWorldQuery(worldId);
    // Captures nothing and calls a static method, so the record can be stored even if this button
    // is gone by then.
    form->callback = [](const RequestFormData::Reply& reply) {
        OnEventWorldReply(reply.status, reply.body);
    };
    DataCenter::PersistentRequest(form, API_VERSION);
}

// Each failing path logs and leaves the stored world unchanged.
void EventWorldBtn::OnEventWorldReply(int status, const std::string& body)
{
    if (status != 200) {
        Log::Warning("Failed to get worlds: {}", body);
        return;
    }
    Json reply;
    if (!JsonText::Parse(body, reply) || !reply.is_object() || !reply.contains("data") ||
        !reply["data"].is_array()) {
        Log::Warning("Failed to get worlds: {}", body);
        return;
    }
    const Json& worlds = reply["data"];
    if (worlds.empty()) {
        Log::Info("No worlds found");
        return;
    }
    try {
        // If the constructor throws, the assignment does not happen and the previous value stays.
        State().eventWorld = std::make_shared<WorldModel>(worlds.front());
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("Failed to get worlds: {}", e.what());
    }
}

void EventWorldBtn::Tick()
{
    UiText* text = timeLeftText.Get();
    if (!text) {
        return;
    }
    const int64_t end = State().eventEndUnixTime;
    // The label is blank both while no end is set and once the end has passed.
    text->SetText(end == 0 ? std::string() : FormatTimeLeft(end - Clock::UnixSeconds()));
}

void EventWorldBtn::OnClick()
{
    if (!State().eventWorld) {
        Log::Info(NOT_LOADED_MESSAGE);
        return;
    }
    GlobalUI::ShowPopup(POPUP_NAME);
}

void EventWorldBtn::ShowEvent(bool on)
{
    if (SceneObject* overlay = comingSoon.Get()) {
        overlay->SetActive(!on);
    }
    if (SceneObject* content = eventContent.Get()) {
        content->SetActive(on);
    }
}

} // namespace palomir
