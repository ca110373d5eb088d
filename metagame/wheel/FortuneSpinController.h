// The fortune wheel: a paid spin draws a slot by weight, the board runs down onto it, and the
// slot's reward is granted.
#pragma once

#include "foundation/hub/Currency.h"
#include "platform/Scene.h"

#include <memory>
#include <vector>

namespace palomir {

class Button;
class Popup;
class SpinRewardData;
class SpinRewardItem;
class UiText;

/// The slots sit on a ring; the board's angle turns them under the pointer at the top, slot b
/// being there at an angle of s × b + s / 2 (s the slot's share of a turn). A spin is paid in
/// the first spin currency while the player holds any, else in the second, or by rewarded
/// ads. The prize is drawn before the board moves and granted exactly once: when the board
/// stops, or at once when the panel closes. Main thread only.
class FortuneSpinController : public Component {
public:
    static constexpr const char* ADS_COUNT_KEY = "AdsCount";
    static constexpr const char* SPIN_EVENT = "SpinPlay";
    static constexpr float FULL_TURN = 360.0f;
    /// The board stops at least this far inside its slot's edges.
    static constexpr float EDGE_MARGIN = 6.0f;
    static constexpr float WIND_UP_DEGREES = 50.0f;
    static constexpr float WIND_UP_SECONDS = 1.0f;
    static constexpr float SPIN_SECONDS = 10.0f;
    static constexpr float IDLE_TURN_SECONDS = 15.0f;
    static constexpr float IDLE_AGAIN_SECONDS = 5.0f;
    static constexpr float FADE_SECONDS = 0.5f;

    /// The name the popup registry knows the screen by.
    static constexpr const char* POPUP_NAME = "FortuneWheel";

    FortuneSpinController();
    static Ref<FortuneSpinController> Instance();

    /// The slot drawn by weight, highest weights first, from a draw in [0, sum of weights].
    static int GetRandomByRate(const std::vector<int>& rates, float draw);
    /// Where the board stops for slot `slot` of `count` after `minRoll` turns, `jitter` in
    /// [-1, 1] moving it within the slot.
    static float FinalAngle(int slot, int count, int minRoll, float jitter);

    /// The spin currency in use: the first while the player holds any of it.
    int CurrentCurrencyIndex() const;
    void Init();
    void OnCurrencyChange();
    void SpinByCurrency();
    void SpinByAd();
    void Spin();
    void ReceiveReward();
    void Open();
    void Hide();
    bool IsSpinning() const { return choosenRewardIndex >= 0; }
    /// The board's angle in degrees.
    float BoardAngle() const { return boardAngle; }
    void SetBoardAngle(float degrees);

    std::vector<std::shared_ptr<SpinRewardData>> spinRewardDatas;
    std::vector<Ref<SpinRewardItem>> spinRewardItems;
    std::vector<Currency> currencies{Currency::Ticket, Currency::Gem};
    std::vector<int> prices{1, 10};
    int minRoll = 3;
    int adsRequired = 2;
    /// Half the ring's size, in canvas units.
    float ringRadius = 0.0f;
    Ref<UiText> priceText;
    Ref<UiText> currencyImage;
    Ref<UiText> adsCounter;
    Ref<Button> spinButton;
    Ref<Popup> popup;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartIdleTurn();
    void StopBoard();
    void PlaceSlots();
    void ShowAdsCount();

    int choosenRewardIndex = -1;
    float boardAngle = 0.0f;
    /// The board tweens this object's value; stopping it stops the board.
    Ref<SceneObject> board;
    RoutineHandle autoRotate;
    Subscription currencyListener;
    bool waitingForAd = false;
};

} // namespace palomir
