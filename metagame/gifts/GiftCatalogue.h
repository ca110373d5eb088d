// The gifts' content: the online chain, the seven-day tables and the wheel.
#pragma once

#include "metagame/gifts/OnlineGiftData.h"

#include <memory>
#include <string>
#include <vector>

namespace palomir {

class BlockPallete;
class CatalogueFile;
class SpinRewardData;

/// The seven-day gift's table: days 1 to 6 pay coins and gems, some a costume part too;
/// day 7 grants one of the mounts.
struct SevenDayGifts {
    struct Day {
        int coins = 0;
        int gems = 0;
        /// A costume product's id (its place in the costume catalogue), or -1.
        int costumeId = -1;
    };
    std::vector<Day> days;
    /// Mount product ids, in preview order.
    std::vector<int> day7Mounts;
};

/// Gift content read from the game's content. Main thread only.
struct GiftCatalogue {
    std::vector<OnlineGiftData> onlineGifts;
    SevenDayGifts sevenDay;
    /// The wheel's slots in board order.
    std::vector<std::shared_ptr<SpinRewardData>> wheel;

    static std::string DefaultFile(const std::string& assetFolder);
    /// Throws `std::runtime_error` naming the file and field at the first fault. Item gifts
    /// must name blocks of `palette` when one is given.
    static std::shared_ptr<GiftCatalogue> LoadFile(const std::string& path,
                                                   const BlockPallete* palette);
    static std::shared_ptr<GiftCatalogue> Parse(const std::string& text, const std::string& name,
                                                const BlockPallete* palette);
    static std::shared_ptr<GiftCatalogue> Read(const CatalogueFile& file,
                                               const BlockPallete* palette);
};

} // namespace palomir
