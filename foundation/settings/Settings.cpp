/*
 * Keeps two layers of named JSON values, one read from the file and one set by the launch options,
 * and answers each query from the first layer that has the name. Loading parses and checks the
 * whole file before it replaces the file layer. The typed getters then check the kind of the value
 * found and fall back to the caller's default, with a warning once per name.
 */
#include "foundation/settings/Settings.h"

#include "foundation/settings/SettingNames.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace palomir {

namespace {

// The transparent comparator `std::less<>` lets a string_view be looked up without building a
// string.
struct Store {
    std::map<std::string, nlohmann::json, std::less<>> file;
    std::map<std::string, nlohmann::json, std::less<>> overrides;
    // Names already warned about, so that a setting read every frame does not flood the log.
    std::set<std::string, std::less<>> warned;
    std::string path;
    bool developer = false;
};

Store& State()
{
    static Store store;
    return store;
}

// Null when neither layer has the name. The pointer leads into a map, so use it before the next
// Load, Clear or Set call.
const nlohmann::json* Find(std::string_view name)
{
    auto& s = State();
    // An override hides the file's value completely: if it has the wrong kind, the getter answers
    // the default and does not go on to the file.
    if (auto it = s.overrides.find(name); it != s.overrides.end()) {
        return &it->second;
    }
    if (auto it = s.file.find(name); it != s.file.end()) {
        return &it->second;
    }
    return nullptr;
}

void WarnKind(std::string_view name, std::string_view kind)
{
    auto& s = State();
    // emplace reports true only when the name was not yet in the set, which makes this both the
    // test and the record.
    if (s.warned.emplace(name).second) {
        Log::Warning("The setting \"{}\" in {} should be {}; its default is used", name,
                     s.path.empty() ? "the settings" : s.path, kind);
    }
}

} // namespace

bool Settings::Load(const std::string& path, std::string* error)
{
    auto fail = [&](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // The path is remembered even for a missing file, so later warnings can name it.
        State().path = path;
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    // A folder opens as a stream on Linux and reads as nothing: say what is wrong.
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        return fail(fmt::format("The settings file {} cannot be read.", path));
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off; invalid text then yields a discarded value, which is
    // tested next.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        return fail(fmt::format("The settings file {} is not valid JSON.", path));
    }
    if (!document.is_object()) {
        return fail(fmt::format("The settings file {} must hold one JSON object.", path));
    }
    // Values gather in a local map, so a fault in a later entry leaves the current settings
    // untouched.
    std::map<std::string, nlohmann::json, std::less<>> values;
    for (const auto& [name, value] : document.items()) {
        // The JSON library counts null as a primitive, so it needs its own test; objects and
        // arrays fail the first one.
        if (!value.is_primitive() || value.is_null()) {
            return fail(fmt::format(
                "The setting \"{}\" in {} must be true, false, a number or a text.", name, path));
        }
        values.emplace(name, value);
    }
    // A misspelt name would leave its setting at the default without a word. Its value is still
    // kept, for a setting read before it was listed.
    for (const auto& [name, value] : values) {
        if (!SettingNames::IsKnown(name)) {
            Log::Warning("The settings file {} names \"{}\", which is not a setting of the game; "
                         "docs/settings.md lists them",
                         path, name);
        }
    }
    auto& s = State();
    // Overrides are left alone, so launch options win whether they are set before or after
    // loading.
    s.file = std::move(values);
    // A newly loaded file gets its own warnings, even for names that were reported before.
    s.warned.clear();
    s.path = path;
    return true;
}

void Settings::Clear()
{
    auto& s = State();
    s.file.clear();
    s.overrides.clear();
    s.warned.clear();
    s.path.clear();
    s.developer = false;
}

bool Settings::GetBool(std::string_view name, bool fallback)
{
    const nlohmann::json* value = Find(name);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        WarnKind(name, "true or false");
        return fallback;
    }
    return value->get<bool>();
}

int64_t Settings::GetInt(std::string_view name, int64_t fallback)
{
    const nlohmann::json* value = Find(name);
    if (!value) {
        return fallback;
    }
    // The kind is decided by how the number is written: 3 is accepted, while 3.0 is a
    // floating-point value and gives the default.
    if (!value->is_number_integer()) {
        WarnKind(name, "a whole number");
        return fallback;
    }
    return value->get<int64_t>();
}

double Settings::GetNumber(std::string_view name, double fallback)
{
    const nlohmann::json* value = Find(name);
    if (!value) {
        return fallback;
    }
    // Accepts whole numbers too, so both 3 and 3.5 can be read here.
    if (!value->is_number()) {
        WarnKind(name, "a number");
        return fallback;
    }
    return value->get<double>();
}

std::string Settings::GetString(std::string_view name, std::string_view fallback)
{
    const nlohmann::json* value = Find(name);
    if (!value) {
        return std::string(fallback);
    }
    if (!value->is_string()) {
        WarnKind(name, "a text");
        return std::string(fallback);
    }
    return value->get<std::string>();
}

// Says nothing of the kind: a name with a value of the wrong kind is present here, yet its getter
// answers the default.
bool Settings::Has(std::string_view name)
{
    return Find(name) != nullptr;
}

void Settings::SetBool(std::string_view name, bool value)
{
    State().overrides.insert_or_assign(std::string(name), nlohmann::json(value));
}

void Settings::SetInt(std::string_view name, int64_t value)
{
    State().overrides.insert_or_assign(std::string(name), nlohmann::json(value));
}

void Settings::SetString(std::string_view name, std::string_view value)
{
    State().overrides.insert_or_assign(std::string(name), nlohmann::json(std::string(value)));
}

void Settings::SetDeveloper(bool on)
{
    State().developer = on;
}

bool Settings::Developer()
{
    return State().developer;
}

} // namespace palomir
