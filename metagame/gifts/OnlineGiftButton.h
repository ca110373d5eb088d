// The online gift's opener: a countdown and a red dot, and the panel opens by itself.
#pragma once

#include "ui/notify/NotifyButton.h"

namespace palomir {

class UiText;

/// Checks every two seconds whether a gift is due; when one becomes due the dot lights and the
/// panel opens, except outside Home and the world or while the tutorial runs. The countdown
/// shows the minutes and seconds to the next gift.
class OnlineGiftButton : public NotifyButton {
public:
    static constexpr float CHECK_SECONDS = 2.0f;
    static constexpr float COUNTDOWN_SECONDS = 1.0f;
    /// A frame longer than this skips the check: the game is busy.
    static constexpr float SLOW_FRAME_SECONDS = 0.1f;

    bool IsNotifying() const override { return canClaim; }
    /// "mm:ss" of the minutes and seconds components; empty once due.
    static std::string CountdownText(float seconds);
    void CheckCanClaim();

    Ref<UiText> countdownTimer;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateCountdown();

    bool canClaim = false;
    RoutineHandle check;
    RoutineHandle countdown;
};

} // namespace palomir
