/*
 * Puts the goal's number into a quest's name.
 */
#include "metagame/quests/SimpleTrackingQuest.h"

namespace palomir {

// Works in one pass from left to right and goes on after each mark, so inserted digits are not
// searched again. With goal 5, "Break {0} blocks" becomes "Break 5 blocks"; text without a mark
// comes back unchanged.
std::string FormatGoal(const std::string& text, int goal)
{
    static constexpr std::string_view MARK = "{0}";
    const std::string value = std::to_string(goal);
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(MARK); at != std::string::npos; at = text.find(MARK, from)) {
        out.append(text, from, at - from).append(value);
        from = at + MARK.size();
    }
    return out.append(text, from);
}

std::string SimpleTrackingQuest::QuestName() const
{
    return FormatGoal(questName, goal);
}

} // namespace palomir
