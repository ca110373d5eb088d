// The chain of gifts for staying in the game.
#pragma once

#include "metagame/gifts/OnlineGiftData.h"
#include "platform/Scene.h"

#include <string>
#include <vector>

namespace palomir {

class Button;
class OnlineGiftItem;
class Popup;
class UiText;

/// Gifts unlock one after another as real minutes pass since the chain started: the start of
/// the run, or the claim that completed the previous chain. The state lives in memory only, so
/// every run starts a new chain. Claims go strictly in order; the doubled claim waits for a
/// rewarded ad. Main thread only.
class OnlineGiftController : public Component {
public:
    static constexpr const char* POPUP_NAME = "OnlineGift";
    static constexpr float REFRESH_SECONDS = 1.0f;

    OnlineGiftController();
    static Ref<OnlineGiftController> Instance();
    /// The instance's last claimed index; -1 without an instance.
    static int ClaimedIndex();

    bool CanClaim() const;
    /// Seconds until the next gift is due (negative once it is); 0 after the last.
    float GetSecondToNextClaim() const;
    void Claim();
    void ClaimX2();
    void Open();
    /// Closing with a gift due claims it plainly.
    void Hide();
    void LoadData();
    void SetCountdownTimer();
    /// "Next gift available in: mm:ss" for `seconds` ahead; empty when nothing is ahead.
    static std::string CountdownText(float seconds);

    std::vector<OnlineGiftData> onlineGiftDataList;
    std::vector<Ref<OnlineGiftItem>> onlineGiftItems;
    Ref<Button> claimButton;
    Ref<Button> claimX2Button;
    Ref<UiText> countdownTimer;
    Ref<Popup> popup;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ClaimWith(int multiplier);
    /// The gift after the last claimed one; null once the chain is complete.
    const OnlineGiftData* NextGift() const;
    static double Now();

    int claimedIndex = -1;
    double fullClaimedTime;
    RoutineHandle refresh;
    bool waitingForAd = false;
};

} // namespace palomir
