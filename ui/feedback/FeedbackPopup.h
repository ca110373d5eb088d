// The form in which a player writes feedback.
#pragma once

#include "platform/Scene.h"

#include <cstdint>
#include <string>

namespace palomir {

class TextField;
class UiText;

/// Sends the player's text to the server as a report, then blocks more feedback for a
/// cool-down that survives restarts. Under maintenance nothing can be sent and the form says
/// so at once.
class FeedbackPopup : public Component {
public:
    static constexpr const char* LAST_TIME_KEY = "LastTimeFeedBack";
    /// 100 ns ticks from 0001-01-01 UTC, as the stored time counts them.
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    static constexpr int MIN_LENGTH = 4;
    static constexpr float NOTICE_SECONDS = 3.0f;

    // --- set by the layout
    Ref<TextField> inputField;
    Ref<UiText> titleText;
    Ref<SceneObject> cooldownOverlay;
    float cooldownToNextFeedback = 300.0f;

    /// The current UTC time in ticks.
    static int64_t NowTicks();
    /// The send button.
    void Submit();
    bool IsCooldown() const { return isCooldown; }
    /// Whole seconds until feedback may be sent again; 0 when it may.
    int SecondsLeft() const;

protected:
    void OnEnable() override;

private:
    void StartCooldown(int64_t lastTicks);
    void EndCooldown();

    int64_t lastTimeFeedback = 0;
    RoutineHandle cooldownEnd;
    bool isCooldown = false;
};

} // namespace palomir
