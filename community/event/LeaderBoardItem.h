// One row of the event leaderboard.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <string>

namespace palomir {

class UiImage;
class UiText;
struct LeaderBoardRecord;

/// A player's rank, name, run time and portrait; a tap opens their profile. The separate row
/// of the player's own standing is one too. Main thread only.
class LeaderBoardItem : public Component {
public:
    /// Ranks 1 to 3 wear a medal.
    static constexpr int MEDALS = 3;
    static constexpr const char* OUTSIDE_LIST_RANK = "30+";

    /// "mm:ss": whole minutes (not limited to 59) and the seconds within the minute, fractions
    /// dropped.
    static std::string FormatRecord(float seconds);
    /// The rank text of a list position from 0; a negative one is outside the list.
    static std::string RankText(int index);

    /// Fills the row from a record at list position `index` (−1: outside the list).
    void SetData(const LeaderBoardRecord& record, int index);
    /// Copies another row's texts, medal, portrait and player.
    void SetData(const LeaderBoardItem& other);
    /// The player's own row when they have no time yet.
    void LeaveItEmpty();
    /// Opens the profile of the row's player.
    void Inspect();

    int userId = 0;
    // Set by the layout.
    Ref<UiText> rankText;
    Ref<UiText> nameText;
    Ref<UiText> recordText;
    /// The medal of ranks 1 to 3, hidden otherwise.
    Ref<UiText> topImage;
    /// The player's portrait in their costume.
    Ref<UiImage> avatarImage;

private:
    /// Downloads the costume file and shows its portrait; the default look without one.
    void ShowCostume();

    /// The address of the row player's costume file; empty for none.
    std::string costumeUrl;
};

} // namespace palomir
