/*
 * Answers typed configuration reads from one of two sources, chosen by `ConfigState::initialized`:
 * the table built by `Defaults`, or `RemoteConfig` once activation has called back. `Init` starts
 * a chain of callbacks that ends in `OnFetched` and `OnActivated`, and only the latter raises the
 * flag. Each callback is wrapped in `Guarded`, which ties it to the current generation, so `Reset`
 * can abandon a chain that is still under way.
 */
#include "online/config/RemoteConfigLoader.h"

#include "ui/changelog/ChangeLogLoader.h"

#include "foundation/settings/Settings.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/RemoteConfig.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

// The server's base addresses; the program points them at the server of the run.
constexpr std::string_view API_BASE_URL = "api_base_url";
constexpr std::string_view MAINTAIN_STATE_URL = "maintain_state_url";
constexpr std::string_view DEFAULT_SERVER = "http://127.0.0.1:7450";
constexpr std::string_view API_PATH = "/api/v";
constexpr std::string_view MAINTENANCE_DOCUMENT = "/jsons/server_mantain.json";

/// The built-in defaults. The two addresses follow the settings, so they are made when read.
Json Defaults()
{
    const std::string apiBase =
        Settings::GetString(API_BASE_URL, std::string(DEFAULT_SERVER) + std::string(API_PATH));
    const std::string maintain = Settings::GetString(
        MAINTAIN_STATE_URL, std::string(DEFAULT_SERVER) + std::string(MAINTENANCE_DOCUMENT));
    // The type stored here decides which getter accepts a key before activation: `GetBool` wants a
    // boolean and `GetLong` an integer. `GetBool("collapsible_ad_delay")` finds 50, logs a warning
    // and returns false.
    Json d = Json::object();
    d["collapsible_ad_delay"] = int64_t{50};
    d["collapsible_ad_gameplay_enabled"] = false;
    d["block_place_bonus_count"] = int64_t{200};
    d["block_place_bonus"] = int64_t{40};
    d["maintain_state_url"] = maintain;
    // The list is stored as JSON text rather than as an array, so `GetString` hands it out
    // unchanged and the reader has to parse it.
    d["domain_list"] = JsonText::Dump(Json::array({apiBase, apiBase}));
    d["maintain_popup_notice_delay"] = int64_t{300};
    d["force_open_change_log_tab"] = "";
    d["change_log_v2"] = JsonText::Dump(ChangeLogLoader::DefaultLog());
    d["world_serialize_version"] = int64_t{2};
    d["enable_collap_ad"] = false;
    d["enable_banner_ad"] = true;
    d["enable_native_ad2"] = true;
    d["gameplay_banner_off"] = false;
    d["hide_banner_blueprint_picker"] = false;
    d["community_showcase_record"] = int64_t{0};
    d["version_not_support_message"] = "Current world's version doesn't support this block";
    d["current_serialize_version"] = int64_t{2};
    d["migration_fix"] = false;
    d["revenue_log_method"] = int64_t{0};
    d["invite_feature"] = true;
    d["comment_outdate_time"] = int64_t{180};
    d["comment_feature_enable"] = true;
    d["event_world_id"] = int64_t{15283083};
    d["event_end_unix_time"] = int64_t{1739552399};
    d["checkpoint_2"] = "4841,15,4607";
    d["checkpoint_1"] = "4841,15,4608";
    d["event_last_giftbox_pos"] = "4978,104,4613";
    d["event_leader_board_query"] =
        "/leaderboards?where=world_id+{world_id}&order_by=record+asc&with=user+id,name,costume";
    d["event_leader_board_current_user_query"] =
        "/leaderboards?where=world_id+{world_id},user_id+{id}&with=user+id,name,costume";
    d["Is3rdWC"] = false;
    d["DailyGIftABConfig"] = int64_t{1};
    d["BannerProvider"] = int64_t{0};
    d["special_offer_enable"] = false;
    d["weather_enable"] = true;
    d["hide_when_not_found_blocks"] = "";
    return d;
}

// 1,800,000 ms are 30 minutes.
constexpr int64_t MINIMUM_FETCH_INTERVAL_MS = 1'800'000;

struct ConfigState {
    bool initialized = false;
    /// Raised by `Reset`, so that a fetch begun before it never activates after it.
    int generation = 0;
};

ConfigState& State()
{
    static ConfigState state;
    return state;
}

// The pointer leads into `defaults`, so the caller must keep that object alive while it uses the
// result; the getters hold it in a local for this reason.
const Json* Find(const Json& defaults, std::string_view key)
{
    const auto found = defaults.find(key);
    return found == defaults.end() ? nullptr : &*found;
}

/// Continues only while no `Reset` came in between.
template<class F>
auto Guarded(F step)
{
    // The generation is captured when the callback is made, not when it runs. If it was made in
    // generation 0 and `Reset` has since moved on to 1, the step is dropped silently.
    return [generation = State().generation, step = std::move(step)](auto&&... args) {
        if (State().generation == generation) {
            step(std::forward<decltype(args)>(args)...);
        }
    };
}

void OnActivated()
{
    Log::Info("Remote data loaded and ready (last fetch time {}).", RemoteConfig::LastFetchTime());
    // From here on the getters read `RemoteConfig`; the log lines around this already ask it
    // directly and do not depend on the flag.
    State().initialized = true;
    Log::Info("collapsibleAdDelay: {}", RemoteConfig::GetLong("collapsible_ad_delay"));
    Log::Info("collapsibleAdGameplayEnabled: {}",
              RemoteConfig::GetBool("collapsible_ad_gameplay_enabled") ? "True" : "False");
}

// Both the status handed in and the one `RemoteConfig` keeps must be Success before activation
// starts. Every other outcome returns with `initialized` still false, so reads stay on the
// defaults.
void OnFetched(RemoteFetchStatus status)
{
    if (status == RemoteFetchStatus::Cancelled) {
        Log::Error("Fetch canceled");
        return;
    }
    if (status != RemoteFetchStatus::Success) {
        Log::Error("Fetch encountered an error");
        return;
    }
    Log::Info("Fetch completed successfully!");
    if (RemoteConfig::LastFetchStatus() != RemoteFetchStatus::Success) {
        return;
    }
    // The bool given to the callback is ignored: the switch happens whichever value it carries.
    RemoteConfig::Activate(Guarded([](bool) { OnActivated(); }));
}

} // namespace

bool RemoteConfigLoader::GetBool(std::string_view key)
{
    if (State().initialized) {
        return RemoteConfig::GetBool(key);
    }
    // The whole table is built anew for each read before activation, so the two addresses follow
    // the settings as they are at that moment.
    const Json defaults = Defaults();
    const Json* value = Find(defaults, key);
    if (!value || !value->is_boolean()) {
        Log::Warning("Remote configuration has no flag \"{}\"", key);
        return false;
    }
    return value->get<bool>();
}

int64_t RemoteConfigLoader::GetLong(std::string_view key)
{
    if (State().initialized) {
        return RemoteConfig::GetLong(key);
    }
    const Json defaults = Defaults();
    const Json* value = Find(defaults, key);
    if (!value || !value->is_number_integer()) {
        Log::Warning("Remote configuration has no whole number \"{}\"", key);
        return 0;
    }
    return value->get<int64_t>();
}

std::optional<std::string> RemoteConfigLoader::GetString(std::string_view key)
{
    if (State().initialized) {
        return RemoteConfig::GetString(key);
    }
    const Json defaults = Defaults();
    const Json* value = Find(defaults, key);
    if (!value) {
        Log::Warning("Remote configuration has no key \"{}\"", key);
        return std::nullopt;
    }
    // Text is returned as it is, because dumping it as JSON would put quotes around it.
    if (value->is_string()) {
        return value->get<std::string>();
    }
    // Flags read "True" or "False" with a capital, unlike the JSON spelling, so callers that
    // compare the text must expect that form.
    if (value->is_boolean()) {
        return value->get<bool>() ? "True" : "False";
    }
    return JsonText::Dump(*value);
}

bool RemoteConfigLoader::IsInitialized()
{
    return State().initialized;
}

// Each step starts inside the callback of the step before it, which fixes the order: interval,
// defaults, fetch. `Defaults()` is evaluated when the second step runs, not when `Init` is called.
void RemoteConfigLoader::Init()
{
    RemoteConfig::SetMinimumFetchInterval(
        MINIMUM_FETCH_INTERVAL_MS, Guarded([] {
            RemoteConfig::SetDefaults(Defaults(), Guarded([] {
                                          RemoteConfig::Fetch(Guarded(
                                              [](RemoteFetchStatus status) { OnFetched(status); }));
                                      }));
        }));
}

Json RemoteConfigLoader::DefaultValues()
{
    return Defaults();
}

void RemoteConfigLoader::Reset()
{
    // The next number is worked out before the state is replaced, because a fresh `ConfigState`
    // starts at 0 again. Without carrying it over, a callback made in generation 0 would still
    // match after the reset.
    const int generation = State().generation + 1;
    State() = ConfigState{};
    State().generation = generation;
    RemoteConfig::Reset();
}

} // namespace palomir
