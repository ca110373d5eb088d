// Asking the player to rate the game.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Routine.h"

namespace palomir {

/// Asks for a rating once, ten minutes into the first run on the device, and whenever the rate
/// button asks; a request from the button opens the store page two seconds later. The
/// preference "AutoReviewTimes" counts launches up to 3 and is 3 once the player was asked.
class InAppReview : public Singleton<InAppReview> {
public:
    static constexpr float AUTO_REVIEW_SECONDS = 600.0f;
    static constexpr float STORE_FALLBACK_SECONDS = 2.0f;

    void RequestReview(bool isForce);

protected:
    void OnStart() override;

private:
    void AutoReviewCount();
    Routine ReviewFlow();

    RoutineHandle requestReview;
    RoutineHandle timeout;
};

} // namespace palomir
