/*
 * Runs the fortune wheel from payment to reward. A spin starts from SpinByCurrency or from enough
 * watched ads; Spin draws the slot, then chains a wind-up tween, a long slowing tween and
 * ReceiveReward. The drawn index doubles as the state: while it is zero or more the wheel is
 * spinning, and new spins and Hide are refused. One angle drives the picture, so the idle turn,
 * the spin and its timer must not run together, and StopBoard comes before each new movement.
 */
#include "metagame/wheel/FortuneSpinController.h"

#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/hub/WorldEventSystem.h"
#include "metagame/wheel/SpinRewardData.h"
#include "metagame/wheel/SpinRewardItem.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/theme/Popup.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace palomir {
namespace {

constexpr glm::vec4 SHORT_OF_MONEY{1.0f, 0.49f, 0.4f, 1.0f};
constexpr glm::vec4 ENOUGH_MONEY{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float HALF_TURN = 180.0f;
constexpr float TOP = 90.0f;

Ref<FortuneSpinController>& Current()
{
    static Ref<FortuneSpinController> instance;
    return instance;
}

} // namespace

FortuneSpinController::FortuneSpinController()
{
    // The latest controller built becomes the one that Instance returns.
    Current() = Ref<FortuneSpinController>(*this);
}

Ref<FortuneSpinController> FortuneSpinController::Instance()
{
    return Current();
}

void FortuneSpinController::OnDestroy()
{
    // A newer controller may have taken the place by now, and its registration must survive this
    // one's end.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

// Walks the weights from the highest down and returns the slot where the running sum reaches the
// draw. With rates 10, 50, 40 and a draw of 60 the order is 1, 2, 0, the sums are 50 and 90, and
// slot 2 wins. Zero weights sort last, so a draw within the sum does not reach them unless all
// weights are zero.
int FortuneSpinController::GetRandomByRate(const std::vector<int>& rates, float draw)
{
    if (rates.empty()) {
        return -1;
    }
    std::vector<int> order(rates.size());
    std::iota(order.begin(), order.end(), 0);
    // Highest weights first; equal weights keep the board's order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int rateA = rates[static_cast<size_t>(a)];
        const int rateB = rates[static_cast<size_t>(b)];
        return rateA != rateB ? rateA > rateB : a < b;
    });
    float sum = 0.0f;
    for (const int slot : order) {
        sum += static_cast<float>(rates[static_cast<size_t>(slot)]);
        if (sum >= draw) {
            return slot;
        }
    }
    // A draw above the sum, for instance through float rounding, falls back to the heaviest slot.
    return order.front();
}

float FortuneSpinController::FinalAngle(int slot, int count, int rolls, float jitter)
{
    const float share = FULL_TURN / static_cast<float>(count);
    const float half = share / 2.0f;
    // The jitter is scaled to stop short of the edges. With 8 slots a share is 45 degrees and half
    // is 22.5, so it moves the board by at most 16.5. Slot 2 after 3 rolls and no jitter gives 90
    // + 22.5 + 1080 = 1192.5.
    const float inside = (half - EDGE_MARGIN) * std::clamp(jitter, -1.0f, 1.0f);
    return inside + share * static_cast<float>(slot) + half + static_cast<float>(rolls) * FULL_TURN;
}

// Any holding of the first currency selects it, even one below its price; with none left the
// second is used. A single configured currency is always index 0.
int FortuneSpinController::CurrentCurrencyIndex() const
{
    if (currencies.size() < 2) {
        return 0;
    }
    return CurrencyData::GetCurrency(currencies[0]) > 0 ? 0 : 1;
}

void FortuneSpinController::Init()
{
    // Items and rewards are paired by index, and the shorter list ends the pairing.
    for (size_t i = 0; i < spinRewardItems.size() && i < spinRewardDatas.size(); ++i) {
        if (SpinRewardItem* item = spinRewardItems[i].Get()) {
            item->Init(spinRewardDatas[i]);
        }
    }
    PlaceSlots();
}

void FortuneSpinController::SetBoardAngle(float degrees)
{
    boardAngle = degrees;
    PlaceSlots();
}

// Moves the slots round the ring without rotating them, so icons and amounts stay upright. At
// angle 0 with 8 slots, slot 0 sits at 67.5 degrees and later slots follow clockwise; a growing
// angle turns them anticlockwise.
void FortuneSpinController::PlaceSlots()
{
    const size_t count = spinRewardItems.size();
    if (count == 0) {
        return;
    }
    const float share = FULL_TURN / static_cast<float>(count);
    for (size_t b = 0; b < count; ++b) {
        SpinRewardItem* item = spinRewardItems[b].Get();
        if (!item) {
            continue;
        }
        // Slot b sits under the pointer when the board's angle is share × b + share / 2.
        const float degrees = TOP + boardAngle - (share * static_cast<float>(b) + share / 2.0f);
        const float radians = degrees * glm::pi<float>() / HALF_TURN;
        if (UiRect* rect = item->Owner().GetComponent<UiRect>()) {
            rect->SetAnchoredPosition(
                {ringRadius * std::cos(radians), ringRadius * std::sin(radians)});
        }
    }
}

void FortuneSpinController::OnEnable()
{
    choosenRewardIndex = -1;
    board = Ref<SceneObject>(Owner());
    Init();
    // Movement left from an earlier showing has to end before the idle turn starts, or two tweens
    // would write the angle.
    StopBoard();
    SetBoardAngle(0.0f);
    StartIdleTurn();
    currencyListener = SignalHub::OnCurrencyChange().Subscribe(
        *this, [this](Currency, int) { OnCurrencyChange(); });
    OnCurrencyChange();
    ShowAdsCount();
}

void FortuneSpinController::OnDisable()
{
    // Unsubscribing first means a payout below does not come back through the signal;
    // ReceiveReward refreshes the price itself.
    SignalHub::OnCurrencyChange().Unsubscribe(currencyListener);
    // A spin cut short by closing is granted at once.
    ReceiveReward();
}

void FortuneSpinController::OnCurrencyChange()
{
    if (currencies.empty() || prices.size() < currencies.size()) {
        return;
    }
    const size_t i = static_cast<size_t>(CurrentCurrencyIndex());
    const int held = CurrencyData::GetCurrency(currencies[i]);
    const bool enough = held >= prices[i];
    if (Button* b = spinButton.Get()) {
        // The button stays off during a spin even when the money is there, so this has to run
        // again whenever the spinning state changes.
        b->SetInteractable(enough && !IsSpinning());
    }
    if (UiText* t = priceText.Get()) {
        t->SetColour(enough ? ENOUGH_MONEY : SHORT_OF_MONEY);
        // Tickets show what is held against the price, such as "3/1"; other currencies show the
        // price alone.
        t->SetText(currencies[i] == Currency::Ticket
                       ? std::to_string(held) + "/" + std::to_string(prices[i])
                       : std::to_string(prices[i]));
    }
    if (UiText* t = currencyImage.Get()) {
        t->SetText(CurrencyItem::Of(currencies[i]).currencyIcon);
    }
}

void FortuneSpinController::SpinByCurrency()
{
    // Spin ignores a call during a spin, so the check must come before the payment or a second
    // press would cost money for nothing.
    if (IsSpinning() || currencies.empty()) {
        return;
    }
    const size_t i = static_cast<size_t>(CurrentCurrencyIndex());
    if (CurrencyData::GetCurrency(currencies[i]) < prices[i]) {
        Log::Info("Not enough currency");
        return;
    }
    // Paid before the board moves.
    CurrencyData::UpdateCurrency(currencies[i], -prices[i], true);
    Spin();
}

void FortuneSpinController::ShowAdsCount()
{
    if (UiText* t = adsCounter.Get()) {
        t->SetText(std::to_string(Prefs::GetInt(ADS_COUNT_KEY, 0)) + "/" +
                   std::to_string(adsRequired));
    }
}

// Counts watched ads in Prefs, so progress outlives the panel. With two required, the first stores
// 1 and shows "1/2"; the second resets the count to 0 and spins. An ad that is not watched to the
// end leaves the count unchanged.
void FortuneSpinController::SpinByAd()
{
    if (IsSpinning() || waitingForAd) {
        return;
    }
    // Set before the request, so that a callback running inside ShowReward can still clear it.
    waitingForAd = true;
    const Ref<FortuneSpinController> self(*this);
    const bool shown = ServiceManager::ShowReward([self](bool watched) {
        FortuneSpinController* wheel = self.Get();
        if (!wheel) {
            return;
        }
        wheel->waitingForAd = false;
        if (!watched) {
            return;
        }
        const int count = Prefs::GetInt(ADS_COUNT_KEY, 0) + 1;
        if (count >= wheel->adsRequired) {
            Prefs::SetInt(ADS_COUNT_KEY, 0);
            wheel->Spin();
        } else {
            Prefs::SetInt(ADS_COUNT_KEY, count);
        }
        wheel->ShowAdsCount();
    });
    if (!shown) {
        // No ad was shown, so the wait ends here and the button can be tried again.
        waitingForAd = false;
    }
}

void FortuneSpinController::StopBoard()
{
    // The timer that restarts the idle turn is cancelled too; otherwise it could start turning the
    // board in the middle of a new spin.
    StopRoutine(autoRotate);
    autoRotate = {};
    if (SceneObject* b = board.Get()) {
        Tween::StopAll(*b);
    }
}

void FortuneSpinController::StartIdleTurn()
{
    SceneObject* b = board.Get();
    if (!b) {
        return;
    }
    const Ref<FortuneSpinController> self(*this);
    const float from = boardAngle;
    // One full turn backwards in 15 seconds is a steady 24 degrees a second, clockwise on screen.
    Tween::Float(
        Ref<Object>(*b), [from] { return from; }, from - FULL_TURN, IDLE_TURN_SECONDS,
        [self](float angle) {
            if (FortuneSpinController* wheel = self.Get()) {
                wheel->SetBoardAngle(angle);
            }
        })
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            if (FortuneSpinController* wheel = self.Get(); wheel && !wheel->IsSpinning()) {
                // The remainder keeps the angle from growing turn after turn. It keeps its sign,
                // so -607.5 becomes -247.5.
                wheel->SetBoardAngle(std::fmod(wheel->boardAngle, FULL_TURN));
                wheel->StartIdleTurn();
            }
        });
}

void FortuneSpinController::Spin()
{
    if (IsSpinning() || spinRewardDatas.empty()) {
        return;
    }
    StopBoard();
    WorldEventSystem::Trigger(SPIN_EVENT);
    float start = std::fmod(boardAngle, FULL_TURN);
    // Idle turning can leave a negative angle; -247.5 becomes 112.5, which looks the same.
    // Starting below about 360, the wind-up ends near 410 at most, while three rolls put the stop
    // above 1080, so the board runs forward.
    if (start < 0.0f) {
        start += FULL_TURN;
    }
    SetBoardAngle(start);
    std::vector<int> rates;
    rates.reserve(spinRewardDatas.size());
    for (const auto& slot : spinRewardDatas) {
        rates.push_back(slot->rate);
    }
    const float sum = static_cast<float>(std::accumulate(rates.begin(), rates.end(), 0));
    // From here IsSpinning is true, and the refresh below turns the spin button off.
    choosenRewardIndex = GetRandomByRate(rates, Random::Global().Range(0.0f, sum));
    const float final = FinalAngle(choosenRewardIndex, static_cast<int>(spinRewardDatas.size()),
                                   minRoll, Random::Global().Range(-1.0f, 1.0f));
    OnCurrencyChange();
    const Ref<FortuneSpinController> self(*this);
    const auto set = [self](float angle) {
        if (FortuneSpinController* wheel = self.Get()) {
            wheel->SetBoardAngle(angle);
        }
    };
    SceneObject& b = *board;
    Tween::Float(
        Ref<Object>(b), [start] { return start; }, start + WIND_UP_DEGREES, WIND_UP_SECONDS, set)
        .SetEase(Ease::ExpoOut)
        .OnComplete([self, set, final] {
            FortuneSpinController* wheel = self.Get();
            if (!wheel || !wheel->board) {
                return;
            }
            // The long run starts from the angle the wind-up really reached, so the board does not
            // jump between the tweens.
            const float from = wheel->boardAngle;
            Tween::Float(
                Ref<Object>(*wheel->board), [from] { return from; }, final, SPIN_SECONDS, set)
                .SetEase(Ease::QuintOut)
                .OnComplete([self] {
                    FortuneSpinController* w = self.Get();
                    if (!w) {
                        return;
                    }
                    w->ReceiveReward();
                    // The handle is kept so that a spin begun within these five seconds can cancel
                    // the idle restart.
                    w->autoRotate = Commons::SetTimeoutScaledTime(
                        *w,
                        [self] {
                            if (FortuneSpinController* again = self.Get()) {
                                again->StartIdleTurn();
                            }
                        },
                        IDLE_AGAIN_SECONDS);
                });
        });
}

void FortuneSpinController::ReceiveReward()
{
    if (choosenRewardIndex < 0 || choosenRewardIndex >= static_cast<int>(spinRewardDatas.size())) {
        return;
    }
    SpinRewardData& slot = *spinRewardDatas[static_cast<size_t>(choosenRewardIndex)];
    // Granted once: the pending spin is forgotten before anything else can ask again.
    choosenRewardIndex = -1;
    // Icon and amount are read before the grant, because a product slot may move on to its next
    // product once this one is purchased.
    const std::string icon = slot.Icon();
    const int amount = slot.Amount();
    slot.OnReceived(*this);
    if (const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Instance()) {
        overlay->Show({{icon, std::to_string(amount)}});
    }
    // Slots are filled again to show what they now offer, and the refresh can turn the button back
    // on since the spin is over.
    Init();
    OnCurrencyChange();
}

void FortuneSpinController::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

// Does nothing during a spin; if the panel is disabled some other way, OnDisable grants the
// pending prize.
void FortuneSpinController::Hide()
{
    if (IsSpinning()) {
        return;
    }
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

} // namespace palomir
