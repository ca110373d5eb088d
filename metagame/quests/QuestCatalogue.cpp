/*
 * Turns the quest JSON into quest objects and checks the fields as it reads them. LoadFile and
 * Parse both wrap their input in a CatalogueFile and hand it to Read, which builds the pools, then
 * the main quest, then the chests. The helpers carry a field path such as pools[1][0] along, so
 * that a fault can be named by its place. The first fault ends the reading through Fail, so a
 * caller gets a complete catalogue or none.
 */
#include "metagame/quests/QuestCatalogue.h"

#include "metagame/products/CatalogueFile.h"
#include "metagame/quests/BlockUseQuest.h"
#include "metagame/quests/DoneBlueprintQuest.h"
#include "metagame/quests/MainBuildQuest.h"
#include "metagame/quests/SimpleQuestButRandomReward.h"
#include "metagame/quests/SimpleTrackingQuest.h"
#include "platform/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <set>

namespace palomir {
namespace {

// Quests may count only events that something in the game raises.
constexpr std::array RAISED_EVENTS{"RunInMeter", "BlockDestroy",   "MinutePassed", "RewardWatch",
                                   "SpinPlay",   "AnimalInteract", "QuickBuild"};

// Quest rewards are paid in a stored currency; ads are watched, never paid.
Currency RewardCurrency(const CatalogueFile& file, const Json& entry, const std::string& where)
{
    return file.CurrencyOf(entry, "currency", where,
                           {Currency::Coin, Currency::Gem, Currency::Exp, Currency::Ticket});
}

QuestGoBehaviour GoOf(const CatalogueFile& file, const Json& entry, const std::string& field)
{
    const std::string go = file.Text(entry, "go", field);
    if (go == "BackToGame") {
        return QuestGoBehaviour(QuestGoBehaviour::Kind::BackToGame);
    }
    if (go == "GoInventory") {
        return QuestGoBehaviour(QuestGoBehaviour::Kind::GoInventory);
    }
    if (go == "GoToBuild") {
        return QuestGoBehaviour(QuestGoBehaviour::Kind::GoToBuild);
    }
    // No return follows, so this relies on Fail leaving by an exception.
    file.Fail(field + ".go", "is not BackToGame, GoInventory or GoToBuild");
}

std::string EventOf(const CatalogueFile& file, const Json& entry, const std::string& field)
{
    const std::string name = file.Text(entry, "event", field);
    // The match is exact, including case. Other names are refused at load, since a quest waiting
    // for an event that never comes could make no progress.
    if (std::find(RAISED_EVENTS.begin(), RAISED_EVENTS.end(), name) == RAISED_EVENTS.end()) {
        file.Fail(field + ".event", fmt::format("\"{}\" is raised by nothing", name));
    }
    return name;
}

// The kind picks the class and the fields particular to it; the fields common to all kinds are
// filled in once after the branches. `field` is the entry's path for fault messages.
std::shared_ptr<QuestItem> ReadQuest(const CatalogueFile& file, const Json& entry,
                                     const std::string& field,
                                     const std::shared_ptr<const BlockPallete>& palette)
{
    const std::string kind = file.Text(entry, "kind", field);
    std::shared_ptr<QuestItem> quest;
    if (kind == "event") {
        auto q = std::make_shared<SimpleTrackingQuest>();
        q->trackingEventName = EventOf(file, entry, field);
        q->questName = file.Text(entry, "name", field);
        q->goal = file.Whole(entry, "goal", field, 1);
        q->rewardsValue = file.Whole(entry, "reward", field, 1);
        quest = q;
    } else if (kind == "eventRandomReward") {
        auto q = std::make_shared<SimpleQuestButRandomReward>();
        q->trackingEventName = EventOf(file, entry, field);
        q->questName = file.Text(entry, "name", field);
        q->goal = file.Whole(entry, "goal", field, 1);
        std::tie(q->rewardsMin, q->rewardsMax) = file.Range(entry, "rewardRange", field);
        quest = q;
    } else if (kind == "blockUse") {
        auto q = std::make_shared<BlockUseQuest>();
        q->questName = file.Text(entry, "name", field);
        q->goal = file.Whole(entry, "goal", field, 1);
        // This kind keeps its range as floats, so the whole numbers are converted.
        const auto [min, max] = file.Range(entry, "rewardRange", field);
        q->rewardsMin = static_cast<float>(min);
        q->rewardsMax = static_cast<float>(max);
        q->allowAllBlocks = file.Read<bool>(entry, "allowAllBlocks", field);
        // Copied, not moved, as later block quests in the pools need the palette too.
        q->palette = palette;
        quest = q;
    } else if (kind == "blueprint") {
        // This kind takes no event, name or goal from the file.
        auto q = std::make_shared<DoneBlueprintQuest>();
        std::tie(q->rewardMin, q->rewardMax) = file.Range(entry, "rewardRange", field);
        quest = q;
    } else {
        file.Fail(field + ".kind", "is not event, eventRandomReward, blockUse or blueprint");
    }
    // `quest` is set by now, because an unknown kind has already left through Fail.
    quest->questIcon = file.Text(entry, "icon", field);
    quest->rewardType = RewardCurrency(file, entry, field);
    quest->questGoBehaviour = GoOf(file, entry, field);
    return quest;
}

// Steps keep the file's order, which is the order the player builds them in. A step's position in
// the list is the number that the stored counter refers to, so reordering the file changes which
// step a player stands on.
std::shared_ptr<MainBuildQuest> ReadMainQuest(const CatalogueFile& file)
{
    const Json& entry = file.Member(file.Root(), "mainQuest", "");
    auto quest = std::make_shared<MainBuildQuest>();
    // The key and the step suffix together name the stored counter. A changed key therefore reads
    // another counter, which starts at 0 if it was never stored.
    quest->questKey = file.Text(entry, "key", "mainQuest");
    quest->questIcon = file.Text(entry, "icon", "mainQuest");
    quest->questGoBehaviour = GoOf(file, entry, "mainQuest");
    const Json& steps = file.ListOf(entry, "steps", "mainQuest");
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string field = fmt::format("mainQuest.steps[{}]", i);
        MainBuildQuest::Step step;
        // The upper end is not checked here; CurrentBlueprint compares the index with the
        // catalogue at each look-up.
        step.catalogueIndex = file.Whole(steps[i], "blueprint", field, 0);
        step.amount = file.Whole(steps[i], "amount", field, 1);
        step.currency = RewardCurrency(file, steps[i], field);
        quest->requestList.push_back(step);
    }
    // CurrentStep would have nothing to return for an empty chain.
    if (quest->requestList.empty()) {
        file.Fail("mainQuest.steps", "holds no step");
    }
    return quest;
}

std::vector<DailyChestData> ReadChests(const CatalogueFile& file)
{
    const Json& chests = file.List("chests");
    std::vector<DailyChestData> out;
    std::set<int> used;
    for (size_t i = 0; i < chests.size(); ++i) {
        const std::string field = fmt::format("chests[{}]", i);
        DailyChestData chest;
        // Counts run from 0 to POOL_COUNT and each may occur once. With 3 already used, a second 3
        // fails because insert reports that nothing was added; a 6 fails before insert is reached.
        chest.requiredQuestCount = file.Whole(chests[i], "required", field, 0);
        // The count is the chest's index among the stored chest bytes.
        if (chest.requiredQuestCount > static_cast<int>(QuestCatalogue::POOL_COUNT) ||
            !used.insert(chest.requiredQuestCount).second) {
            file.Fail(field + ".required", "is not a new count of 0 to 5");
        }
        const Json& rewards = file.ListOf(chests[i], "rewards", field);
        for (size_t r = 0; r < rewards.size(); ++r) {
            const std::string rewardField = fmt::format("{}.rewards[{}]", field, r);
            chest.rewardList.emplace_back(RewardCurrency(file, rewards[r], rewardField),
                                          file.Whole(rewards[r], "amount", rewardField, 1));
        }
        // A chest without rewards could be claimed but would pay nothing.
        if (chest.rewardList.empty()) {
            file.Fail(field + ".rewards", "holds no reward");
        }
        out.push_back(std::move(chest));
    }
    return out;
}

} // namespace

std::string QuestCatalogue::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + "/quests/quests.json";
}

std::shared_ptr<QuestCatalogue>
QuestCatalogue::LoadFile(const std::string& path, std::shared_ptr<const BlockPallete> palette)
{
    return Read(CatalogueFile::Load(path), std::move(palette));
}

std::shared_ptr<QuestCatalogue> QuestCatalogue::Parse(const std::string& text,
                                                      const std::string& name,
                                                      std::shared_ptr<const BlockPallete> palette)
{
    return Read(CatalogueFile(text, name), std::move(palette));
}

std::shared_ptr<QuestCatalogue> QuestCatalogue::Read(const CatalogueFile& file,
                                                     std::shared_ptr<const BlockPallete> palette)
{
    auto catalogue = std::make_shared<QuestCatalogue>();
    const Json& pools = file.List("pools");
    // Must come before the loop, which indexes the pools up to POOL_COUNT without asking for their
    // size.
    if (pools.size() != POOL_COUNT) {
        file.Fail("pools", fmt::format("are not {} pools", POOL_COUNT));
    }
    std::set<std::string> names;
    for (size_t p = 0; p < POOL_COUNT; ++p) {
        const std::string poolField = fmt::format("pools[{}]", p);
        // An empty pool would leave its daily slot with no quest to offer.
        if (!pools[p].is_array() || pools[p].empty()) {
            file.Fail(poolField, "is not a list of quests");
        }
        for (size_t q = 0; q < pools[p].size(); ++q) {
            const std::string field = fmt::format("{}[{}]", poolField, q);
            auto quest = ReadQuest(file, pools[p][q], field, palette);
            // A quest in two pools would count for the first slot only.
            const std::string id = file.Text(pools[p][q], "id", field);
            // One set serves all pools, so an id must be unique across them and not just within
            // its own pool. The id is only compared here and is not handed to the quest.
            if (!names.insert(id).second) {
                file.Fail(field + ".id", fmt::format("\"{}\" is used twice", id));
            }
            catalogue->pools[p].push_back(std::move(quest));
        }
    }
    catalogue->mainQuest = ReadMainQuest(file);
    catalogue->chests = ReadChests(file);
    return catalogue;
}

} // namespace palomir
