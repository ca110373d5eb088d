/*
 * Keeps posted actions in one shared list, in posting order, until RunDue takes them.
 */
#include "platform/engine/LaterFrame.h"

#include "platform/Event.h"

#include <vector>

namespace palomir {

namespace {

std::vector<std::function<void()>>& Waiting()
{
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

} // namespace

void LaterFrame::Post(std::function<void()> action)
{
    Waiting().push_back(std::move(action));
}

void LaterFrame::RunDue()
{
    std::vector<std::function<void()>> due;
    // Swapped out first, so an action that posts adds to the emptied list, not the one being
    // walked.
    due.swap(Waiting());
    for (const auto& action : due) {
        CallGuarded(action);
    }
}

void LaterFrame::Clear()
{
    Waiting().clear();
}

} // namespace palomir
