/*
 * Reads the gift file into three tables: the online gifts, the seven-day gift and the wheel.
 * LoadFile and Parse differ only in where the text comes from; both go through Read, so the same
 * checks apply to each. Every reader reports a bad entry through CatalogueFile::Fail with the path
 * of the field, such as "online[2].minutes", and the code after such a call counts on it not
 * returning. The palette is used only for checking block ids during the read, and a null palette
 * skips that lookup.
 */
#include "metagame/gifts/GiftCatalogue.h"

#include "metagame/products/CatalogueFile.h"
#include "metagame/wheel/SpinCurrencyReward.h"
#include "metagame/wheel/SpinItemReward.h"
#include "metagame/wheel/SpinProductReward.h"
#include "platform/Json.h"
#include "voxel/palette/BlockPallete.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

// Gifts closer than this would all arrive at once; further apart, nobody waits for them.
constexpr int MIN_GAP_MINUTES = 3;
constexpr int MAX_GAP_MINUTES = 59;
// The wheel must have exactly this many entries, neither fewer nor more.
constexpr size_t WHEEL_SLOTS = 8;
// Day 7 grants a mount; the days before it pay from the table.
constexpr size_t SEVEN_DAY_PAID_DAYS = 6;

// Reads the gifts as a chain in which each one is timed from the one before it.
std::vector<OnlineGiftData> ReadOnline(const CatalogueFile& file, const BlockPallete* palette)
{
    const Json& list = file.List("online");
    std::vector<OnlineGiftData> chain;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = fmt::format("online[{}]", i);
        OnlineGiftData gift;
        gift.onlineMinutes = file.Whole(list[i], "minutes", field, 1);
        // Minutes are totals, not gaps, and the first gift is measured from 0. Gifts at 5 and 12
        // pass with gaps of 5 and 7, while 5 and 7 fail with a gap of 2. A repeated or earlier
        // time gives a gap of 0 or less, so the chain always rises.
        const int previous = chain.empty() ? 0 : chain.back().onlineMinutes;
        const int gap = gift.onlineMinutes - previous;
        if (gap < MIN_GAP_MINUTES || gap > MAX_GAP_MINUTES) {
            file.Fail(field + ".minutes",
                      fmt::format("must come {} to {} minutes after the gift before",
                                  MIN_GAP_MINUTES, MAX_GAP_MINUTES));
        }
        // In these calls the fourth argument is the lowest value accepted and the last one is used
        // when the field is absent. A block of 0 thus means that none was given.
        gift.coinGift = file.WholeOr(list[i], "coins", field, 0, 0);
        gift.gemGift = file.WholeOr(list[i], "gems", field, 0, 0);
        gift.itemId = file.WholeOr(list[i], "block", field, 1, 0);
        gift.amount = file.WholeOr(list[i], "amount", field, 1, 0);
        if (gift.itemId != 0 && gift.amount == 0) {
            file.Fail(field + ".amount", "must say how many blocks");
        }
        if (gift.itemId != 0 && palette && !palette->GetUnsafeBlock(gift.itemId)) {
            file.Fail(field + ".block", fmt::format("{} is not a block", gift.itemId));
        }
        // Neither amount can be negative, so a sum of 0 means that both are 0.
        if (gift.itemId == 0 && gift.coinGift + gift.gemGift == 0) {
            file.Fail(field, "must give coins, gems or a block");
        }
        // The gift's position in the file, counted from 0.
        gift.index = static_cast<int>(i);
        chain.push_back(gift);
    }
    if (chain.empty()) {
        file.Fail("online", "must hold a gift");
    }
    return chain;
}

// Reads the six paid days and the list of mounts for the seventh, which has no entry among the
// days.
SevenDayGifts ReadSevenDay(const CatalogueFile& file)
{
    const Json& table = file.Member(file.Root(), "sevenDay", "");
    SevenDayGifts gifts;
    const Json& days = file.ListOf(table, "days", "sevenDay");
    if (days.size() != SEVEN_DAY_PAID_DAYS) {
        file.Fail("sevenDay.days", fmt::format("must be {} days", SEVEN_DAY_PAID_DAYS));
    }
    for (size_t i = 0; i < days.size(); ++i) {
        const std::string field = fmt::format("sevenDay.days[{}]", i);
        SevenDayGifts::Day day;
        day.coins = file.WholeOr(days[i], "coins", field, 0, 0);
        day.gems = file.WholeOr(days[i], "gems", field, 0, 0);
        // Product id 0 is valid, so a day without a costume is marked with -1.
        day.costumeId = file.WholeOr(days[i], "costume", field, 0, -1);
        gifts.days.push_back(day);
    }
    const Json& mounts = file.ListOf(table, "mounts", "sevenDay");
    for (size_t i = 0; i < mounts.size(); ++i) {
        // The type is tested first, because get<int>() throws on a value such as a string before
        // the field could be named in the message.
        if (!mounts[i].is_number_integer() || mounts[i].get<int>() < 0) {
            file.Fail(fmt::format("sevenDay.mounts[{}]", i), "must be a mount's product id");
        }
        gifts.day7Mounts.push_back(mounts[i].get<int>());
    }
    if (gifts.day7Mounts.empty()) {
        file.Fail("sevenDay.mounts", "must hold a mount");
    }
    return gifts;
}

// Reads each slot as the reward type its kind calls for, then fills the fields common to all kinds
// through the base pointer.
std::vector<std::shared_ptr<SpinRewardData>> ReadWheel(const CatalogueFile& file,
                                                       const BlockPallete* palette)
{
    const Json& list = file.List("wheel");
    if (list.size() != WHEEL_SLOTS) {
        file.Fail("wheel", fmt::format("must be {} slots", WHEEL_SLOTS));
    }
    std::vector<std::shared_ptr<SpinRewardData>> slots;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = fmt::format("wheel[{}]", i);
        const Json& entry = list[i];
        const std::string kind = file.Text(entry, "kind", field);
        std::shared_ptr<SpinRewardData> slot;
        if (kind == "currency") {
            auto reward = std::make_shared<SpinCurrencyReward>();
            // The braces list the currencies a slot may pay.
            reward->currency =
                file.CurrencyOf(entry, "currency", field,
                                {Currency::Coin, Currency::Gem, Currency::Exp, Currency::Ticket});
            slot = reward;
        } else if (kind == "block") {
            auto reward = std::make_shared<SpinItemReward>();
            reward->itemId = file.WholeOr(entry, "block", field, 1, 0);
            // Id 0, the mark of an absent block, is refused even when there is no palette to ask.
            if (reward->itemId == 0 || (palette && !palette->GetUnsafeBlock(reward->itemId))) {
                file.Fail(field + ".block", "must be a block's id");
            }
            slot = reward;
        } else if (kind == "product") {
            auto reward = std::make_shared<SpinProductReward>();
            reward->featureId = file.WholeOr(entry, "feature", field, 1, 0);
            const Json& ids = file.ListOf(entry, "products", field);
            for (const Json& id : ids) {
                if (!id.is_number_integer() || id.get<int>() < 0) {
                    file.Fail(field + ".products", "must be product ids");
                }
                reward->productIds.push_back(id.get<int>());
            }
            // Both parts are needed: product ids are looked up within a feature, and an empty list
            // would leave nothing to give.
            if (reward->featureId == 0 || reward->productIds.empty()) {
                file.Fail(field, "must name a feature and its products");
            }
            // A product slot can stand for several products, so it names its own icon; the other
            // two kinds read none.
            reward->icon = file.Text(entry, "icon", field);
            slot = reward;
        } else {
            // For an unknown kind the slot is still null here, and the lines below dereference it,
            // so Fail must not return.
            file.Fail(field + ".kind", "must be currency, block or product");
        }
        // A missing rate becomes 0 and is refused below, which makes the weight compulsory, while
        // a missing amount simply counts as 1.
        slot->rate = file.WholeOr(entry, "rate", field, 1, 0);
        slot->amount = file.WholeOr(entry, "amount", field, 1, 1);
        if (slot->rate == 0) {
            file.Fail(field + ".rate", "must be a weight of at least 1");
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
    // The file object is a temporary that lasts until Read returns, so the catalogue must hold
    // copies and no references into it.
    return Read(CatalogueFile::Load(path), palette);
}

std::shared_ptr<GiftCatalogue>
GiftCatalogue::Parse(const std::string& text, const std::string& name, const BlockPallete* palette)
{
    return Read(CatalogueFile(text, name), palette);
}

std::shared_ptr<GiftCatalogue> GiftCatalogue::Read(const CatalogueFile& file,
                                                   const BlockPallete* palette)
{
    auto catalogue = std::make_shared<GiftCatalogue>();
    catalogue->onlineGifts = ReadOnline(file, palette);
    catalogue->sevenDay = ReadSevenDay(file);
    catalogue->wheel = ReadWheel(file, palette);
    return catalogue;
}

} // namespace palomir
