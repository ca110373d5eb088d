#include "metagame/gifts/GiftCatalogue.h"

#include "metagame/quests/QuestCatalogue.h"
#include "metagame/wheel/SpinCurrencyReward.h"
#include "metagame/wheel/SpinItemReward.h"
#include "metagame/wheel/SpinProductReward.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "voxel/palette/BlockPallete.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace palomir {
namespace {

// Gifts closer than this would all arrive at once; further apart, nobody waits for them.
constexpr int MIN_GAP_MINUTES = 3;
constexpr int MAX_GAP_MINUTES = 59;
constexpr size_t WHEEL_SLOTS = 8;
// Day 7 grants a mount; the days before it pay from the table.
constexpr size_t SEVEN_DAY_PAID_DAYS = 6;

class Reader {
public:
    explicit Reader(std::string file) : file(std::move(file)) {}
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const
    {
        throw std::runtime_error(fmt::format("{}: {}: {}", file, field, what));
    }
    const Json& List(const Json& object, const std::string& field, const char* key) const
    {
        if (!object.is_object() || !object.contains(key) || !object[key].is_array()) {
            Fail(field.empty() ? key : field + "." + key, "must be a list");
        }
        return object[key];
    }
    int Integer(const Json& object, const std::string& field, const char* key, int min,
                int fallback) const
    {
        if (!object.contains(key)) {
            return fallback;
        }
        const Json& value = object[key];
        if (!value.is_number_integer() || value.get<int>() < min) {
            Fail(field + "." + key, fmt::format("must be a whole number of at least {}", min));
        }
        return value.get<int>();
    }

private:
    std::string file;
};

std::vector<OnlineGiftData> ReadOnline(const Reader& reader, const Json& document,
                                       const BlockPallete* palette)
{
    const Json& list = reader.List(document, "", "online");
    std::vector<OnlineGiftData> chain;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = fmt::format("online[{}]", i);
        OnlineGiftData gift;
        gift.onlineMinutes = reader.Integer(list[i], field, "minutes", 1, -1);
        if (gift.onlineMinutes < 0) {
            reader.Fail(field + ".minutes", "is missing");
        }
        const int previous = chain.empty() ? 0 : chain.back().onlineMinutes;
        const int gap = gift.onlineMinutes - previous;
        if (gap < MIN_GAP_MINUTES || gap > MAX_GAP_MINUTES) {
            reader.Fail(field + ".minutes",
                        fmt::format("must come {} to {} minutes after the gift before",
                                    MIN_GAP_MINUTES, MAX_GAP_MINUTES));
        }
        gift.coinGift = reader.Integer(list[i], field, "coins", 0, 0);
        gift.gemGift = reader.Integer(list[i], field, "gems", 0, 0);
        gift.itemId = reader.Integer(list[i], field, "block", 1, 0);
        gift.amount = reader.Integer(list[i], field, "amount", 1, 0);
        if (gift.itemId != 0 && gift.amount == 0) {
            reader.Fail(field + ".amount", "must say how many blocks");
        }
        if (gift.itemId != 0 && palette && !palette->GetUnsafeBlock(gift.itemId)) {
            reader.Fail(field + ".block", fmt::format("{} is not a block", gift.itemId));
        }
        if (gift.itemId == 0 && gift.coinGift + gift.gemGift == 0) {
            reader.Fail(field, "must give coins, gems or a block");
        }
        gift.index = static_cast<int>(i);
        chain.push_back(gift);
    }
    if (chain.empty()) {
        reader.Fail("online", "must hold a gift");
    }
    return chain;
}

SevenDayGifts ReadSevenDay(const Reader& reader, const Json& document)
{
    if (!document.contains("sevenDay") || !document["sevenDay"].is_object()) {
        reader.Fail("sevenDay", "must be an object");
    }
    const Json& table = document["sevenDay"];
    SevenDayGifts gifts;
    const Json& days = reader.List(table, "sevenDay", "days");
    if (days.size() != SEVEN_DAY_PAID_DAYS) {
        reader.Fail("sevenDay.days", fmt::format("must be {} days", SEVEN_DAY_PAID_DAYS));
    }
    for (size_t i = 0; i < days.size(); ++i) {
        const std::string field = fmt::format("sevenDay.days[{}]", i);
        SevenDayGifts::Day day;
        day.coins = reader.Integer(days[i], field, "coins", 0, 0);
        day.gems = reader.Integer(days[i], field, "gems", 0, 0);
        day.costumeId = reader.Integer(days[i], field, "costume", 0, -1);
        gifts.days.push_back(day);
    }
    const Json& mounts = reader.List(table, "sevenDay", "mounts");
    for (size_t i = 0; i < mounts.size(); ++i) {
        if (!mounts[i].is_number_integer() || mounts[i].get<int>() < 0) {
            reader.Fail(fmt::format("sevenDay.mounts[{}]", i), "must be a mount's product id");
        }
        gifts.day7Mounts.push_back(mounts[i].get<int>());
    }
    if (gifts.day7Mounts.empty()) {
        reader.Fail("sevenDay.mounts", "must hold a mount");
    }
    return gifts;
}

std::vector<std::shared_ptr<SpinRewardData>> ReadWheel(const Reader& reader, const Json& document,
                                                       const BlockPallete* palette)
{
    const Json& list = reader.List(document, "", "wheel");
    if (list.size() != WHEEL_SLOTS) {
        reader.Fail("wheel", fmt::format("must be {} slots", WHEEL_SLOTS));
    }
    std::vector<std::shared_ptr<SpinRewardData>> slots;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = fmt::format("wheel[{}]", i);
        const Json& entry = list[i];
        const std::string kind = entry.contains("kind") && entry["kind"].is_string()
                                     ? entry["kind"].get<std::string>()
                                     : "";
        std::shared_ptr<SpinRewardData> slot;
        if (kind == "currency") {
            auto reward = std::make_shared<SpinCurrencyReward>();
            const std::string name = entry.value("currency", "");
            if (!CurrencyByName(name, &reward->currency) || reward->currency == Currency::Ads) {
                reader.Fail(field + ".currency", "must be Coin, Gem, Exp or Ticket");
            }
            slot = reward;
        } else if (kind == "block") {
            auto reward = std::make_shared<SpinItemReward>();
            reward->itemId = reader.Integer(entry, field, "block", 1, 0);
            if (reward->itemId == 0 || (palette && !palette->GetUnsafeBlock(reward->itemId))) {
                reader.Fail(field + ".block", "must be a block's id");
            }
            slot = reward;
        } else if (kind == "product") {
            auto reward = std::make_shared<SpinProductReward>();
            reward->featureId = reader.Integer(entry, field, "feature", 1, 0);
            const Json& ids = reader.List(entry, field, "products");
            for (const Json& id : ids) {
                if (!id.is_number_integer() || id.get<int>() < 0) {
                    reader.Fail(field + ".products", "must be product ids");
                }
                reward->productIds.push_back(id.get<int>());
            }
            if (reward->featureId == 0 || reward->productIds.empty()) {
                reader.Fail(field, "must name a feature and its products");
            }
            reward->icon = entry.value("icon", "");
            if (reward->icon.empty()) {
                reader.Fail(field + ".icon", "must be a text");
            }
            slot = reward;
        } else {
            reader.Fail(field + ".kind", "must be currency, block or product");
        }
        slot->rate = reader.Integer(entry, field, "rate", 1, 0);
        slot->amount = reader.Integer(entry, field, "amount", 1, 1);
        if (slot->rate == 0) {
            reader.Fail(field + ".rate", "must be a weight of at least 1");
        }
        slots.push_back(slot);
    }
    return slots;
}

} // namespace

std::string GiftCatalogue::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + "/quests/gifts.json";
}

std::shared_ptr<GiftCatalogue> GiftCatalogue::LoadFile(const std::string& path,
                                                       const BlockPallete* palette)
{
    const std::optional<std::string> text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(fmt::format("{}: cannot be read", path));
    }
    return Parse(*text, path, palette);
}

std::shared_ptr<GiftCatalogue>
GiftCatalogue::Parse(const std::string& text, const std::string& name, const BlockPallete* palette)
{
    const Reader reader(name);
    Json document;
    std::string error;
    if (!JsonText::Parse(text, document, &error)) {
        reader.Fail("the document", error);
    }
    auto catalogue = std::make_shared<GiftCatalogue>();
    catalogue->onlineGifts = ReadOnline(reader, document, palette);
    catalogue->sevenDay = ReadSevenDay(reader, document);
    catalogue->wheel = ReadWheel(reader, document, palette);
    return catalogue;
}

} // namespace palomir
