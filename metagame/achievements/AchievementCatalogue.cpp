/*
 * Turns the achievement text into a shared list, checking each entry as it goes. Loading from a
 * path and parsing from memory both wrap their input in a CatalogueFile and meet in Read, so the
 * same rules hold for either. Read builds a field path beside each value, and a fault reports that
 * path. The list itself is const once returned, but the achievements it points to can still be
 * changed.
 */
#include "metagame/achievements/AchievementCatalogue.h"

#include "metagame/achievements/AchivementBase.h"
#include "metagame/products/CatalogueFile.h"
#include "platform/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>

namespace palomir {
namespace {

// The left side is the exact, case-sensitive spelling used in the content. A new kind needs a line
// here and a larger array size.
constexpr std::array<std::pair<const char*, AchivementBase::Kind>, 6> KINDS{{
    {"LoginTime", AchivementBase::Kind::LoginTime},
    {"UseBlock", AchivementBase::Kind::UseBlock},
    {"FinishBuilding", AchivementBase::Kind::FinishBuilding},
    {"PlayTime", AchivementBase::Kind::PlayTime},
    {"LevelReach", AchivementBase::Kind::LevelReach},
    {"BreedAnimalTime", AchivementBase::Kind::BreedAnimalTime},
}};

} // namespace

std::string AchievementCatalogue::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + "/quests/achievements.json";
}

std::shared_ptr<const AchievementCatalogue::List>
AchievementCatalogue::LoadFile(const std::string& path)
{
    return Read(CatalogueFile::Load(path));
}

std::shared_ptr<const AchievementCatalogue::List>
AchievementCatalogue::Parse(const std::string& text, const std::string& name)
{
    return Read(CatalogueFile(text, name));
}

std::shared_ptr<const AchievementCatalogue::List>
AchievementCatalogue::Read(const CatalogueFile& file)
{
    auto list = std::make_shared<List>();
    std::set<std::string> names;
    const Json& entries = file.List("achievements");
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries count from 0, so the third one is reported as "achievements[2]", followed by the
        // member at fault.
        const std::string field = fmt::format("achievements[{}]", i);
        const Json& entry = entries[i];
        auto a = std::make_shared<AchivementBase>();
        const std::string kind = file.Text(entry, "kind", field);
        const auto found = std::find_if(KINDS.begin(), KINDS.end(),
                                        [&](const auto& k) { return kind == k.first; });
        // Fail must not return here: the line after this block dereferences `found`, which would
        // be the end of the array.
        if (found == KINDS.end()) {
            file.Fail(field + ".kind", fmt::format("\"{}\" is not a kind", kind));
        }
        a->kind = found->second;
        // The name keys the claimed count in the preferences.
        a->achivementName = file.Text(entry, "name", field);
        // insert reports false for a name already seen. Two achievements with one name would share
        // a single claimed count.
        if (!names.insert(a->achivementName).second) {
            file.Fail(field + ".name", fmt::format("\"{}\" is used twice", a->achivementName));
        }
        a->icon = file.Text(entry, "icon", field);
        a->description = file.Text(entry, "description", field);
        const Json& milestones = file.ListOf(entry, "milestones", field);
        if (milestones.empty()) {
            file.Fail(field + ".milestones", "holds no threshold");
        }
        for (size_t m = 0; m < milestones.size(); ++m) {
            const std::string mField = fmt::format("{}.milestones[{}]", field, m);
            const int threshold = file.Whole(milestones[m], "at", mField, 1);
            // Thresholds must rise strictly: with 10, 50, 50 the third is refused as
            // "milestones[2].at". The first has nothing to be compared with.
            if (!a->milestones.empty() && threshold <= a->milestones.back()) {
                file.Fail(mField + ".at", "is not above the one before");
            }
            const Currency currency =
                file.CurrencyOf(milestones[m], "currency", mField,
                                {Currency::Coin, Currency::Gem, Currency::Exp, Currency::Ticket});
            const int amount = file.Whole(milestones[m], "amount", mField, 1);
            // Both vectors grow together, so the reward at index m belongs to the threshold at
            // index m.
            a->milestones.push_back(threshold);
            a->milestoneRewards.emplace_back(currency, amount);
        }
        list->push_back(std::move(a));
    }
    return list;
}

} // namespace palomir
