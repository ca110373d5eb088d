/*
 * Each start raises a stored launch count and sets a timer; if the count still marks the first run
 * when the timer fires, the review flow starts. A forced request runs the same flow with a second
 * timer beside it, which stops the flow and opens the store page. Both handles are kept, so a new
 * request replaces the one before it.
 */
#include "online/review/InAppReview.h"

#include "foundation/commons/Commons.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Review.h"

#include <memory>
#include <optional>

namespace palomir {

namespace {

constexpr const char* AUTO_REVIEW_TIMES = "AutoReviewTimes";
constexpr int ASKED = 3;
constexpr int FIRST_RUN = 1;
constexpr const char* STORE_PAGE = "market://details?id=";
constexpr const char* PACKAGE_ID = "com.palomir.game";

} // namespace

void InAppReview::OnStart()
{
    AutoReviewCount();
}

void InAppReview::AutoReviewCount()
{
    const int times = Prefs::GetInt(AUTO_REVIEW_TIMES, 0);
    // The count goes 0, 1, 2, 3 over the launches and then stays at 3. A second launch stores 2,
    // so its timer finds no first run and asks nothing.
    if (times <= ASKED - 1) {
        Prefs::SetInt(AUTO_REVIEW_TIMES, times + 1);
    }
    Commons::SetTimeoutUnscaledTime(
        *this,
        [this] {
            // The preference is read again when the timer fires: if a request from the button has
            // stored 3 in the meantime, the automatic one is dropped.
            if (Prefs::GetInt(AUTO_REVIEW_TIMES, 0) == FIRST_RUN) {
                Prefs::SetInt(AUTO_REVIEW_TIMES, ASKED);
                RequestReview(false);
            }
        },
        AUTO_REVIEW_SECONDS);
}

void InAppReview::RequestReview(bool isForce)
{
    Log::Info("RequestReview");
    StopRoutine(requestReview);
    requestReview = StartRoutine(ReviewFlow());
    // A fallback left from an earlier forced request must not open the store page during this one,
    // so pressing again starts the two seconds anew.
    StopRoutine(timeout);
    timeout = {};
    if (isForce) {
        timeout = Commons::SetTimeoutUnscaledTime(
            *this,
            [this] {
                StopRoutine(requestReview);
                Review::OpenStorePage(std::string(STORE_PAGE) + PACKAGE_ID);
                Prefs::SetInt(AUTO_REVIEW_TIMES, ASKED);
            },
            STORE_FALLBACK_SECONDS);
    }
}

Routine InAppReview::ReviewFlow()
{
    // The answers may come after this flow was stopped, so they land in shared slots.
    const auto requested = std::make_shared<std::optional<int>>();
    Review::RequestReviewFlow([requested](int error) { *requested = error; });
    Log::Info("RequestReviewCoroutine");
    co_await WaitUntil([requested] { return requested->has_value(); });
    // Answered by now: the wait above ends only then.
    if (const int error = requested->value_or(0); error != 0) {
        Log::Error("The review flow could not be requested: error {}", error);
        co_return;
    }
    const auto launched = std::make_shared<std::optional<int>>();
    Review::LaunchReviewFlow([launched](int error) { *launched = error; });
    co_await WaitUntil([launched] { return launched->has_value(); });
    // An answered launch counts as asked even when it reports an error; a failed request has
    // returned above and leaves the count as it was.
    Prefs::SetInt(AUTO_REVIEW_TIMES, ASKED);
    if (const int error = launched->value_or(0); error != 0) {
        Log::Error("The review flow could not be launched: error {}", error);
    }
}

} // namespace palomir
