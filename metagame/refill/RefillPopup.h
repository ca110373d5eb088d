// The offer to refill blocks when the player reaches for one that has run out.
#pragma once

#include "platform/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace palomir {

class Button;
class IInventoryItem;
class Popup;
class UiImage;
class UiText;

/// Opens when the player tries to use an empty item. For items that refill by themselves it
/// offers every such item full at once, for coins (dearer with each paid refill of the day)
/// or for a rewarded ad, and counts down to the next free refill. For other items it sells one
/// stack. Other code may ask it to sell a stack and be told whether the player paid
/// (`AskForPay`). Main thread only.
class RefillPopup : public Component {
public:
    static constexpr const char* REFILL_TIMES_KEY = "RefillTimes";
    static constexpr const char* LAST_REFILL_TIME_KEY = "LastRefillTime";
    static constexpr float COUNTDOWN_SECONDS = 1.0f;

    RefillPopup();
    static Ref<RefillPopup> Instance();

    /// The listener of the empty-item signal. Ids that are no inventory item open nothing.
    void Show(int id);
    /// Opens the stack offer for `item`; `callback(true)` follows a payment, and nothing
    /// follows when the player closes the popup.
    void AskForPay(const IInventoryItem& item, std::function<void(bool)> callback);
    void RefillByCoin();
    void RefillByAds();
    void RefillSpecial();
    void Hide();

    /// Paid refills today; a new day of the year starts again at 0.
    static int TodayRefillTimes();
    int CurrentRefillPrice() const;
    /// The time to the first listed hour after `hour`, as "3h 7m 5s"; empty when none is.
    static std::string Countdown(const std::vector<int>& hours, int hour, int minute, int second);

    int baseRefillPrice = 50;
    int priceMultiplier = 25;
    std::vector<int> autoRefillTimeList{6, 12, 18, 24};

    Ref<Popup> popup;
    Ref<SceneObject> panel;
    Ref<SceneObject> specialPanel;
    Ref<UiText> countdownTimer;
    Ref<UiText> refillPrice;
    Ref<Button> refillByCoinBtn;
    Ref<UiText> specialPriceTxt;
    Ref<UiText> fillQuantityTxt;
    Ref<UiImage> specialIcon;
    Ref<UiText> currencyIcon;
    Ref<Button> specialBuyBtn;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refill();
    void LayOutCoinOffer();
    void LayOutSpecialOffer(const IInventoryItem& item);
    void ShowCountdown();

    const IInventoryItem* refillingItem = nullptr;
    std::function<void(bool)> askForPayCallback;
    Subscription emptyListener;
    bool waitingForAd = false;
};

} // namespace palomir
