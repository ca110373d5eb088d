#include "metagame/achievements/AchievementCatalogue.h"

#include "metagame/achievements/AchivementBase.h"
#include "metagame/quests/QuestCatalogue.h"
#include "platform/Files.h"
#include "platform/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <set>
#include <stdexcept>

namespace palomir {
namespace {

constexpr std::array<std::pair<const char*, AchivementBase::Kind>, 6> KINDS{{
    {"LoginTime", AchivementBase::Kind::LoginTime},
    {"UseBlock", AchivementBase::Kind::UseBlock},
    {"FinishBuilding", AchivementBase::Kind::FinishBuilding},
    {"PlayTime", AchivementBase::Kind::PlayTime},
    {"LevelReach", AchivementBase::Kind::LevelReach},
    {"BreedAnimalTime", AchivementBase::Kind::BreedAnimalTime},
}};

[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& what)
{
    throw std::runtime_error(fmt::format("{}: {}: {}", file, field, what));
}

std::string Text(const std::string& file, const Json& entry, const std::string& field,
                 const char* key)
{
    if (!entry.contains(key) || !entry[key].is_string() || entry[key].get<std::string>().empty()) {
        Fail(file, field + "." + key, "must be a text");
    }
    return entry[key].get<std::string>();
}

int Positive(const std::string& file, const Json& value, const std::string& field)
{
    if (!value.is_number_integer() || value.get<int>() < 1) {
        Fail(file, field, "must be a whole number of at least 1");
    }
    return value.get<int>();
}

} // namespace

std::string AchievementCatalogue::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + "/quests/achievements.json";
}

std::shared_ptr<const AchievementCatalogue::List>
AchievementCatalogue::LoadFile(const std::string& path)
{
    const std::optional<std::string> text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(fmt::format("{}: cannot be read", path));
    }
    return Parse(*text, path);
}

std::shared_ptr<const AchievementCatalogue::List>
AchievementCatalogue::Parse(const std::string& text, const std::string& name)
{
    Json document;
    std::string error;
    if (!JsonText::Parse(text, document, &error)) {
        Fail(name, "the document", error);
    }
    if (!document.is_object() || !document.contains("achievements") ||
        !document["achievements"].is_array()) {
        Fail(name, "achievements", "must be a list");
    }
    auto list = std::make_shared<List>();
    std::set<std::string> names;
    const Json& entries = document["achievements"];
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string field = fmt::format("achievements[{}]", i);
        const Json& entry = entries[i];
        if (!entry.is_object()) {
            Fail(name, field, "must be an object");
        }
        auto a = std::make_shared<AchivementBase>();
        const std::string kind = Text(name, entry, field, "kind");
        const auto found = std::find_if(KINDS.begin(), KINDS.end(),
                                        [&](const auto& k) { return kind == k.first; });
        if (found == KINDS.end()) {
            Fail(name, field + ".kind", fmt::format("\"{}\" is not a kind", kind));
        }
        a->kind = found->second;
        // The name keys the claimed count in the preferences.
        a->achivementName = Text(name, entry, field, "name");
        if (!names.insert(a->achivementName).second) {
            Fail(name, field + ".name", fmt::format("\"{}\" is used twice", a->achivementName));
        }
        a->icon = Text(name, entry, field, "icon");
        a->description = Text(name, entry, field, "description");
        if (!entry.contains("milestones") || !entry["milestones"].is_array() ||
            entry["milestones"].empty()) {
            Fail(name, field + ".milestones", "must be a list of thresholds");
        }
        for (size_t m = 0; m < entry["milestones"].size(); ++m) {
            const Json& milestone = entry["milestones"][m];
            const std::string mField = fmt::format("{}.milestones[{}]", field, m);
            const int threshold = Positive(
                name, milestone.is_object() && milestone.contains("at") ? milestone["at"] : Json(),
                mField + ".at");
            if (!a->milestones.empty() && threshold <= a->milestones.back()) {
                Fail(name, mField + ".at", "must be above the one before");
            }
            Currency currency = Currency::Coin;
            if (!CurrencyByName(Text(name, milestone, mField, "currency"), &currency) ||
                currency == Currency::Ads) {
                Fail(name, mField + ".currency", "must be Coin, Gem, Exp or Ticket");
            }
            const int amount =
                Positive(name, milestone.contains("amount") ? milestone["amount"] : Json(),
                         mField + ".amount");
            a->milestones.push_back(threshold);
            a->milestoneRewards.emplace_back(currency, amount);
        }
        list->push_back(std::move(a));
    }
    return list;
}

} // namespace palomir
