#include "metagame/quests/QuestCatalogue.h"

#include "metagame/quests/BlockUseQuest.h"
#include "metagame/quests/DoneBlueprintQuest.h"
#include "metagame/quests/MainBuildQuest.h"
#include "metagame/quests/SimpleQuestButRandomReward.h"
#include "metagame/quests/SimpleTrackingQuest.h"
#include "platform/Files.h"
#include "platform/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <set>
#include <stdexcept>

namespace palomir {
namespace {

// Quests may count only events that something in the game raises.
constexpr std::array RAISED_EVENTS{"RunInMeter", "BlockDestroy",   "MinutePassed", "RewardWatch",
                                   "SpinPlay",   "AnimalInteract", "QuickBuild"};

class Reader {
public:
    explicit Reader(std::string file) : file(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const
    {
        throw std::runtime_error(fmt::format("{}: {}: {}", file, field, what));
    }
    const Json& Member(const Json& object, const std::string& field, const char* key) const
    {
        if (!object.is_object() || !object.contains(key)) {
            Fail(field, fmt::format("\"{}\" is missing", key));
        }
        return object[key];
    }
    const Json& List(const Json& object, const std::string& field, const char* key) const
    {
        const Json& value = Member(object, field, key);
        if (!value.is_array()) {
            Fail(field + "." + key, "must be a list");
        }
        return value;
    }
    std::string Text(const Json& object, const std::string& field, const char* key) const
    {
        const Json& value = Member(object, field, key);
        if (!value.is_string() || value.get<std::string>().empty()) {
            Fail(field + "." + key, "must be a text");
        }
        return value.get<std::string>();
    }
    int Integer(const Json& object, const std::string& field, const char* key, int min) const
    {
        const Json& value = Member(object, field, key);
        if (!value.is_number_integer() || value.get<int>() < min) {
            Fail(field + "." + key, fmt::format("must be a whole number of at least {}", min));
        }
        return value.get<int>();
    }
    /// Two whole numbers x < y: a draw in [x, y).
    std::pair<int, int> Range(const Json& object, const std::string& field, const char* key) const
    {
        const Json& value = Member(object, field, key);
        if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
            !value[1].is_number_integer() || value[0].get<int>() >= value[1].get<int>()) {
            Fail(field + "." + key, "must be two whole numbers, the first below the second");
        }
        return {value[0].get<int>(), value[1].get<int>()};
    }
    Currency CurrencyOf(const Json& object, const std::string& field, const char* key) const
    {
        Currency currency = Currency::Coin;
        if (!CurrencyByName(Text(object, field, key), &currency) || currency == Currency::Ads) {
            Fail(field + "." + key, "must be Coin, Gem, Exp or Ticket");
        }
        return currency;
    }

private:
    std::string file;
};

QuestGoBehaviour GoOf(const Reader& reader, const Json& entry, const std::string& field)
{
    const std::string go = reader.Text(entry, field, "go");
    if (go == "BackToGame") {
        return QuestGoBehaviour(QuestGoBehaviour::Kind::BackToGame);
    }
    if (go == "GoInventory") {
        return QuestGoBehaviour(QuestGoBehaviour::Kind::GoInventory);
    }
    if (go == "GoToBuild") {
        return QuestGoBehaviour(QuestGoBehaviour::Kind::GoToBuild);
    }
    reader.Fail(field + ".go", "must be BackToGame, GoInventory or GoToBuild");
}

std::string EventOf(const Reader& reader, const Json& entry, const std::string& field)
{
    const std::string name = reader.Text(entry, field, "event");
    if (std::find(RAISED_EVENTS.begin(), RAISED_EVENTS.end(), name) == RAISED_EVENTS.end()) {
        reader.Fail(field + ".event", fmt::format("\"{}\" is raised by nothing", name));
    }
    return name;
}

std::shared_ptr<QuestItem> ReadQuest(const Reader& reader, const Json& entry,
                                     const std::string& field,
                                     const std::shared_ptr<const BlockPallete>& palette)
{
    const std::string kind = reader.Text(entry, field, "kind");
    std::shared_ptr<QuestItem> quest;
    if (kind == "event") {
        auto q = std::make_shared<SimpleTrackingQuest>();
        q->trackingEventName = EventOf(reader, entry, field);
        q->questName = reader.Text(entry, field, "name");
        q->goal = reader.Integer(entry, field, "goal", 1);
        q->rewardsValue = reader.Integer(entry, field, "reward", 1);
        quest = q;
    } else if (kind == "eventRandomReward") {
        auto q = std::make_shared<SimpleQuestButRandomReward>();
        q->trackingEventName = EventOf(reader, entry, field);
        q->questName = reader.Text(entry, field, "name");
        q->goal = reader.Integer(entry, field, "goal", 1);
        std::tie(q->rewardsMin, q->rewardsMax) = reader.Range(entry, field, "rewardRange");
        quest = q;
    } else if (kind == "blockUse") {
        auto q = std::make_shared<BlockUseQuest>();
        q->questName = reader.Text(entry, field, "name");
        q->goal = reader.Integer(entry, field, "goal", 1);
        const auto [min, max] = reader.Range(entry, field, "rewardRange");
        q->rewardsMin = static_cast<float>(min);
        q->rewardsMax = static_cast<float>(max);
        const Json& all = reader.Member(entry, field, "allowAllBlocks");
        if (!all.is_boolean()) {
            reader.Fail(field + ".allowAllBlocks", "must be true or false");
        }
        q->allowAllBlocks = all.get<bool>();
        q->palette = palette;
        quest = q;
    } else if (kind == "blueprint") {
        auto q = std::make_shared<DoneBlueprintQuest>();
        std::tie(q->rewardMin, q->rewardMax) = reader.Range(entry, field, "rewardRange");
        quest = q;
    } else {
        reader.Fail(field + ".kind", "must be event, eventRandomReward, blockUse or blueprint");
    }
    quest->questIcon = reader.Text(entry, field, "icon");
    quest->rewardType = reader.CurrencyOf(entry, field, "currency");
    quest->questGoBehaviour = GoOf(reader, entry, field);
    return quest;
}

std::shared_ptr<MainBuildQuest> ReadMainQuest(const Reader& reader, const Json& document)
{
    const Json& entry = reader.Member(document, "mainQuest", "mainQuest");
    auto quest = std::make_shared<MainBuildQuest>();
    quest->questKey = reader.Text(entry, "mainQuest", "key");
    quest->questIcon = reader.Text(entry, "mainQuest", "icon");
    quest->questGoBehaviour = GoOf(reader, entry, "mainQuest");
    const Json& steps = reader.List(entry, "mainQuest", "steps");
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string field = fmt::format("mainQuest.steps[{}]", i);
        MainBuildQuest::Step step;
        step.catalogueIndex = reader.Integer(steps[i], field, "blueprint", 0);
        step.amount = reader.Integer(steps[i], field, "amount", 1);
        step.currency = reader.CurrencyOf(steps[i], field, "currency");
        quest->requestList.push_back(step);
    }
    if (quest->requestList.empty()) {
        reader.Fail("mainQuest.steps", "must hold a step");
    }
    return quest;
}

std::vector<DailyChestData> ReadChests(const Reader& reader, const Json& document)
{
    const Json& chests = reader.List(document, "the document", "chests");
    std::vector<DailyChestData> out;
    std::set<int> used;
    for (size_t i = 0; i < chests.size(); ++i) {
        const std::string field = fmt::format("chests[{}]", i);
        DailyChestData chest;
        chest.requiredQuestCount = reader.Integer(chests[i], field, "required", 0);
        // The count is the chest's index among the stored chest bytes.
        if (chest.requiredQuestCount > static_cast<int>(QuestCatalogue::POOL_COUNT) ||
            !used.insert(chest.requiredQuestCount).second) {
            reader.Fail(field + ".required", "must be a new count of 0 to 5");
        }
        const Json& rewards = reader.List(chests[i], field, "rewards");
        for (size_t r = 0; r < rewards.size(); ++r) {
            const std::string rewardField = fmt::format("{}.rewards[{}]", field, r);
            chest.rewardList.emplace_back(reader.CurrencyOf(rewards[r], rewardField, "currency"),
                                          reader.Integer(rewards[r], rewardField, "amount", 1));
        }
        if (chest.rewardList.empty()) {
            reader.Fail(field + ".rewards", "must hold a reward");
        }
        out.push_back(std::move(chest));
    }
    return out;
}

} // namespace

bool CurrencyByName(const std::string& name, Currency* currency)
{
    static const std::array<std::pair<const char*, Currency>, 5> names{{
        {"Coin", Currency::Coin},
        {"Gem", Currency::Gem},
        {"Exp", Currency::Exp},
        {"Ticket", Currency::Ticket},
        {"Ads", Currency::Ads},
    }};
    for (const auto& [text, value] : names) {
        if (name == text) {
            *currency = value;
            return true;
        }
    }
    return false;
}

std::string QuestCatalogue::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + "/quests/quests.json";
}

std::shared_ptr<QuestCatalogue>
QuestCatalogue::LoadFile(const std::string& path, std::shared_ptr<const BlockPallete> palette)
{
    const std::optional<std::string> text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(fmt::format("{}: cannot be read", path));
    }
    return Parse(*text, path, std::move(palette));
}

std::shared_ptr<QuestCatalogue> QuestCatalogue::Parse(const std::string& text,
                                                      const std::string& name,
                                                      std::shared_ptr<const BlockPallete> palette)
{
    const Reader reader(name);
    Json document;
    std::string error;
    if (!JsonText::Parse(text, document, &error)) {
        reader.Fail("the document", error);
    }
    auto catalogue = std::make_shared<QuestCatalogue>();
    const Json& pools = reader.List(document, "the document", "pools");
    if (pools.size() != POOL_COUNT) {
        reader.Fail("pools", fmt::format("must be {} pools", POOL_COUNT));
    }
    std::set<std::string> names;
    for (size_t p = 0; p < POOL_COUNT; ++p) {
        const std::string poolField = fmt::format("pools[{}]", p);
        if (!pools[p].is_array() || pools[p].empty()) {
            reader.Fail(poolField, "must be a list of quests");
        }
        for (size_t q = 0; q < pools[p].size(); ++q) {
            const std::string field = fmt::format("{}[{}]", poolField, q);
            auto quest = ReadQuest(reader, pools[p][q], field, palette);
            // A quest in two pools would count for the first slot only.
            const std::string id = reader.Text(pools[p][q], field, "id");
            if (!names.insert(id).second) {
                reader.Fail(field + ".id", fmt::format("\"{}\" is used twice", id));
            }
            catalogue->pools[p].push_back(std::move(quest));
        }
    }
    catalogue->mainQuest = ReadMainQuest(reader, document);
    catalogue->chests = ReadChests(reader, document);
    return catalogue;
}

} // namespace palomir
