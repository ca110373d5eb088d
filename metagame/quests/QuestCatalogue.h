// The quest content: today's pools, the main quest and the daily chests.
#pragma once

#include "foundation/hub/Currency.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class BlockPallete;
class CatalogueFile;
class MainBuildQuest;
class QuestItem;

/// A daily chest: opens once this many daily quests are claimed, which is also its index in
/// the stored chest bytes.
struct DailyChestData {
    int requiredQuestCount = 5;
    std::vector<std::pair<Currency, int>> rewardList;
};

/// Quest definitions read from the game's content. Main thread only.
struct QuestCatalogue {
    static constexpr size_t POOL_COUNT = 5;
    using Pool = std::vector<std::shared_ptr<QuestItem>>;

    /// One pool per daily slot; each holds at least one quest.
    std::array<Pool, POOL_COUNT> pools;
    std::shared_ptr<MainBuildQuest> mainQuest;
    std::vector<DailyChestData> chests;

    /// The catalogue's file under the content folder.
    static std::string DefaultFile(const std::string& assetFolder);
    /// Throws `std::runtime_error` naming the file and field at the first fault. Block quests
    /// draw their day's block from `palette`.
    static std::shared_ptr<QuestCatalogue> LoadFile(const std::string& path,
                                                    std::shared_ptr<const BlockPallete> palette);
    static std::shared_ptr<QuestCatalogue> Parse(const std::string& text, const std::string& name,
                                                 std::shared_ptr<const BlockPallete> palette);
    static std::shared_ptr<QuestCatalogue> Read(const CatalogueFile& file,
                                                std::shared_ptr<const BlockPallete> palette);
};

} // namespace palomir
