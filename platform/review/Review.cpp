/*
 * Stands in for a store's review flow without showing anything: it remembers requests, launches
 * and the last store page, and reports results through callbacks. A launch succeeds only after a
 * request.
 */
#include "platform/Review.h"

#include "platform/Log.h"
#include "platform/engine/LaterFrame.h"

namespace palomir {

namespace {

constexpr int NO_ERROR = 0;
constexpr int NO_FLOW = 1;

struct ReviewState {
    bool flowRequested = false;
    int launches = 0;
    std::string storePage;
};

ReviewState& State()
{
    static ReviewState state;
    return state;
}

} // namespace

void Review::RequestReviewFlow(std::function<void(int)> done)
{
    LaterFrame::Post([done = std::move(done)] {
        State().flowRequested = true;
        if (done) {
            done(NO_ERROR);
        }
    });
}

void Review::LaunchReviewFlow(std::function<void(int)> done)
{
    LaterFrame::Post([done = std::move(done)] {
        const bool requested = State().flowRequested;
        // One request pays for one launch: of two launches after a single request, the first
        // reports 0 and the second 1.
        State().flowRequested = false;
        if (requested) {
            ++State().launches;
        }
        if (done) {
            done(requested ? NO_ERROR : NO_FLOW);
        }
    });
}

void Review::OpenStorePage(const std::string& url)
{
    State().storePage = url;
    Log::Info("The store page {} would open here", url);
}

int Review::LaunchCount()
{
    return State().launches;
}

const std::string& Review::LastStorePage()
{
    return State().storePage;
}

void Review::Clear()
{
    // Functions already posted are not cancelled and will act on the fresh state.
    State() = ReviewState{};
}

} // namespace palomir
