// The day's quest progress and chests, kept in the preferences.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace palomir {

/// The progress of the five daily quests and the claimed state of the six daily chests. A
/// slot holds its quest's count, or -1 once claimed. Everything belongs to one day of the
/// month ("Day"): the first read on another day starts afresh. Main thread only.
class DailyQuest {
public:
    static constexpr int QUEST_COUNT = 5;
    static constexpr int CHEST_COUNT = 6;
    static constexpr int CLAIMED = -1;
    static constexpr const char* DAY_KEY = "Day";
    static constexpr const char* PROGRESS_KEY = "DailyQuestProgress";
    static constexpr const char* CHEST_KEY = "DailyQuestChest";

    /// A slot's roll (0 to 99, from the date alone) and its progress.
    using Slot = std::pair<int, int>;

    /// Today's five slots; loads or resets the store first when it belongs to another day.
    static std::vector<Slot> GetQuestSet();
    /// Reads the stored day, or starts a new one with nothing counted and nothing claimed.
    static void LoadProgress();
    /// Adds `delta` to the slot unless it has been claimed.
    static void UpdateProgress(int index, int delta);
    static void MarkQuestClaimed(int index);
    static void MarkChestClaimed(int index);
    static bool IsChestClaimed(int index);
    static int Progress(int index);
    static void SaveProgress();

private:
    static std::array<int32_t, QUEST_COUNT>& QuestProgress();
    static std::array<uint8_t, CHEST_COUNT>& ClaimedChest();
};

} // namespace palomir
