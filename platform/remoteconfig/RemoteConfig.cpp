/*
 * Keeps settings read from JSON files in three layers. Fetch merges the source files into
 * `fetched`, which no getter reads; Activate copies that to `active`, and the getters look there
 * first and then in `defaults`. Fetch and Activate do their work inside a LaterFrame task, so new
 * values show only after both tasks have run, while the setters store at once and defer only a
 * callback.
 */
#include "platform/RemoteConfig.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/engine/LaterFrame.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace palomir {

namespace {

struct ConfigState {
    std::vector<std::string> sources;
    Json defaults = Json::object();
    Json fetched = Json::object();
    Json active = Json::object();
    RemoteFetchStatus lastStatus = RemoteFetchStatus::NoFetchYet;
    // Unix milliseconds, 0 until a fetch has run.
    int64_t lastFetchTime = 0;
    int64_t minimumInterval = 0;
};

ConfigState& State()
{
    static ConfigState state;
    return state;
}

void Later(std::function<void()> done)
{
    LaterFrame::Post([done = std::move(done)] {
        if (done) {
            done();
        }
    });
}

/// A rolling time, {"rolling_from": T, "rolling_every": P} in Unix seconds, reads as the first
/// T + k·P after `nowSeconds`; any other value is left as it is.
void ResolveRolling(Json& value, int64_t nowSeconds)
{
    if (!value.is_object() || value.size() != 2) {
        return;
    }
    const auto from = value.find("rolling_from");
    const auto every = value.find("rolling_every");
    if (from == value.end() || every == value.end() || !from->is_number_integer() ||
        !every->is_number_integer() || every->get<int64_t>() <= 0) {
        return;
    }
    // Copied out before the assignment below, which destroys the object that `from` and `every`
    // point into.
    const int64_t start = from->get<int64_t>();
    const int64_t period = every->get<int64_t>();
    // With T = 100 and P = 50, a time of 99 gives 100, 100 gives 150 and 220 gives 250: a time
    // right on a step moves on to the next.
    const int64_t steps = nowSeconds < start ? 0 : (nowSeconds - start) / period + 1;
    value = start + steps * period;
}

/// Reads one value file into `into`; false leaves it as it was.
void MergeFile(const std::string& path, Json& into)
{
    if (!Files::Exists(path)) {
        return;
    }
    Json values;
    std::string error;
    if (!JsonText::ReadFile(path, values, &error) || !values.is_object()) {
        Log::Warning("The configuration values in {} are skipped: {}", path,
                     error.empty() ? "not one JSON object" : error);
        return;
    }
    const int64_t nowSeconds = Clock::UnixSeconds();
    for (auto it = values.begin(); it != values.end(); ++it) {
        ResolveRolling(it.value(), nowSeconds);
        // Replaces a whole top-level value, so a later source wins and nested objects are not
        // merged. Rolling times are already fixed here and stay so until another fetch is
        // activated.
        into[it.key()] = it.value();
    }
}

const Json* Find(std::string_view key)
{
    const ConfigState& state = State();
    // The pointer returned leads into the state and holds only until that layer is replaced. An
    // active null counts as found and hides the default.
    for (const Json* layer : {&state.active, &state.defaults}) {
        const auto found = layer->find(key);
        if (found != layer->end()) {
            return &*found;
        }
    }
    return nullptr;
}

} // namespace

void RemoteConfig::SetSources(std::vector<std::string> valueFiles)
{
    State().sources = std::move(valueFiles);
}

void RemoteConfig::SetMinimumFetchInterval(int64_t milliseconds, std::function<void()> done)
{
    State().minimumInterval = milliseconds;
    Later(std::move(done));
}

void RemoteConfig::SetDefaults(const Json& defaults, std::function<void()> done)
{
    State().defaults = defaults.is_object() ? defaults : Json::object();
    Later(std::move(done));
}

void RemoteConfig::Fetch(std::function<void(RemoteFetchStatus)> done)
{
    LaterFrame::Post([done = std::move(done)] {
        ConfigState& state = State();
        // Starts empty, so a key dropped from the files goes from `fetched` too.
        Json values = Json::object();
        for (const std::string& path : state.sources) {
            MergeFile(path, values);
        }
        state.fetched = std::move(values);
        state.lastStatus = RemoteFetchStatus::Success;
        state.lastFetchTime = Clock::UnixMillis();
        if (done) {
            done(state.lastStatus);
        }
    });
}

RemoteFetchStatus RemoteConfig::LastFetchStatus()
{
    return State().lastStatus;
}

int64_t RemoteConfig::LastFetchTime()
{
    return State().lastFetchTime;
}

void RemoteConfig::Activate(std::function<void(bool)> done)
{
    LaterFrame::Post([done = std::move(done)] {
        ConfigState& state = State();
        // Compared before the copy; `fetched` is kept, so activating twice without a fetch between
        // reports false the second time.
        const bool changed = state.active != state.fetched;
        state.active = state.fetched;
        if (done) {
            done(changed);
        }
    });
}

bool RemoteConfig::GetBool(std::string_view key)
{
    const Json* value = Find(key);
    if (!value) {
        return false;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        // Other spellings, such as "TRUE" or "yes", read as false.
        return text == "true" || text == "True" || text == "1";
    }
    if (value->is_number()) {
        return value->get<double>() != 0.0;
    }
    return false;
}

int64_t RemoteConfig::GetLong(std::string_view key)
{
    const Json* value = Find(key);
    if (!value) {
        return 0;
    }
    if (value->is_number()) {
        return value->get<int64_t>();
    }
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        int64_t number = 0;
        // Reads a leading integer and ignores the rest: "12abc" gives 12. With no digits at the
        // start, or on overflow, `number` stays 0.
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number;
    }
    return value->is_boolean() && value->get<bool>() ? 1 : 0;
}

std::string RemoteConfig::GetString(std::string_view key)
{
    const Json* value = Find(key);
    if (!value) {
        return {};
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    if (value->is_boolean()) {
        return value->get<bool>() ? "true" : "false";
    }
    return JsonText::Dump(*value);
}

void RemoteConfig::Reset()
{
    // Saved across the assignment, which clears everything else. A task already queued looks the
    // state up when it runs, so a pending Fetch fills the new one.
    std::vector<std::string> sources = std::move(State().sources);
    State() = ConfigState{};
    State().sources = std::move(sources);
}

} // namespace palomir
