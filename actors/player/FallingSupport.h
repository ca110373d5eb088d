// The rescue offered to a player who falls fast.
#pragma once

#include "platform/Scene.h"

#include <functional>

namespace palomir {

class NeoMovingModule;

/// In worlds whose rules switch it on, a fall faster than `freeFallSpeedThreshold` slows the
/// game to a crawl, holds the player in the air and offers a rescue: accepting gives
/// `RESCUE_SECONDS` of free flight, declining lets the fall go on; either way no new offer
/// comes for `delay` seconds. Falling into water never offers it. One a world.
class FallingSupport : public Component {
public:
    static constexpr float RESCUE_SECONDS = 15.0f;
    static constexpr float SLOW_MOTION = 0.01f;
    static constexpr float DISARMED = 1e9f;

    /// The rescue holds the player: flying, gravity off.
    static bool IsFallingSupporting();
    /// Whether a fall at this vertical speed opens the offer now.
    static bool ShouldOffer(bool swimming, float verticalSpeed, float threshold, double now,
                            double readyToTrigger);

    Ref<NeoMovingModule> movingModule;
    float freeFallSpeedThreshold = -23.0f;
    float delay = 10.0f;

    // --- set by the layout
    /// Shows or hides the offer with its two buttons.
    std::function<void(bool)> showOffer;
    /// Shows the time left of a rescue, 0 to `RESCUE_SECONDS`; below 0 hides it.
    std::function<void(float secondsLeft, int shownSeconds)> showCountdown;

    /// The decline button: the fall goes on.
    void Continue();
    /// The rescue button: a rewarded ad, then the rescue.
    void OpenSupport();
    /// The ad's answer, whatever its outcome: the rescue starts.
    void OnRewarded();
    /// Offers the rescue now, as a fast fall does.
    void Offer();
    bool IsOffering() const { return offering; }
    bool IsRescuing() const { return rescuing; }
    /// Game time from which a fast fall is watched again.
    double ReadyToTrigger() const { return readyToTrigger; }

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Rescue();
    void EndRescue();

    double readyToTrigger = DISARMED;
    double rescueEnds = 0.0;
    int shownSeconds = 0;
    bool offering = false;
    bool rescuing = false;
};

} // namespace palomir
