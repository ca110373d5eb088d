/*
 * Runs two offers in one popup: all self-refilling blocks at once for coins or an ad, or one stack
 * of a single item. Show and AskForPay choose the layout, refresh prices and buttons, and open the
 * popup. The coin and stack purchases check the wallet again, take the payment, deliver and hide
 * the popup. A stack purchase relies on refillingItem and askForPayCallback from the last layout,
 * and the coin price on a daily count kept in Prefs.
 */
#include "metagame/refill/RefillPopup.h"

#include "actors/inventory/Inventory.h"
#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/math/LocalDate.h"
#include "foundation/root/GlobalData.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Theme.h"
#include "voxel/palette/BlockIcons.h"
#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/InventoryItems.h"

#include <fmt/format.h>

namespace palomir {
namespace {

constexpr glm::vec4 SHORT_OF_MONEY{0.93f, 0.41f, 0.27f, 1.0f};
constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3600;

Ref<RefillPopup>& Current()
{
    static Ref<RefillPopup> instance;
    return instance;
}

} // namespace

RefillPopup::RefillPopup()
{
    Current() = Ref<RefillPopup>(*this);
    // Listening from the start: the popup waits hidden, so it is not created until it opens.
    const Ref<RefillPopup> self(*this);
    emptyListener = SignalHub::OnTryToUseEmptyBlock().Subscribe([self](int id) {
        if (RefillPopup* popup = self.Get()) {
            popup->Show(id);
        }
    });
}

Ref<RefillPopup> RefillPopup::Instance()
{
    return Current();
}

void RefillPopup::OnDestroy()
{
    SignalHub::OnTryToUseEmptyBlock().Unsubscribe(emptyListener);
    // Only the current instance clears the reference; an older popup destroyed after a newer one
    // was built must leave the newer one in place.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

void RefillPopup::OnEnable()
{
    ShowCountdown();
    const Ref<RefillPopup> self(*this);
    Commons::SetInterval(
        *this,
        [self] {
            if (RefillPopup* popup = self.Get()) {
                popup->ShowCountdown();
            }
        },
        COUNTDOWN_SECONDS);
}

int RefillPopup::TodayRefillTimes()
{
    // The count belongs to the stored day, and on any other day it restarts at 0. The default of
    // -1 matches no day, so a first run starts at 0 too. The day itself is written only by
    // RefillByCoin.
    if (Prefs::GetInt(LAST_REFILL_TIME_KEY, -1) != LocalDate::Now().dayOfYear) {
        Prefs::SetInt(REFILL_TIMES_KEY, 0);
    }
    return Prefs::GetInt(REFILL_TIMES_KEY, 0);
}

int RefillPopup::CurrentRefillPrice() const
{
    // With the default fields the day's first paid refill costs 50, the second 50 + 1 * 25 = 75
    // and the third 100.
    return baseRefillPrice + TodayRefillTimes() * priceMultiplier;
}

// Takes the first entry greater than `hour`, so the list must be in ascending order. At 14:20:30
// with 6, 12, 18 and 24 that is 18: 64800 - 51630 = 13170 seconds, shown as "3h 39m 30s". The
// entry 24 is midnight and covers the last hours of the day.
std::string RefillPopup::Countdown(const std::vector<int>& hours, int hour, int minute, int second)
{
    for (const int next : hours) {
        if (next > hour) {
            const int left = next * SECONDS_PER_HOUR -
                             (hour * SECONDS_PER_HOUR + minute * SECONDS_PER_MINUTE + second);
            return fmt::format("{}h {}m {}s", left / SECONDS_PER_HOUR,
                               (left % SECONDS_PER_HOUR) / SECONDS_PER_MINUTE,
                               left % SECONDS_PER_MINUTE);
        }
    }
    return "";
}

void RefillPopup::ShowCountdown()
{
    if (UiText* t = countdownTimer.Get()) {
        const LocalDate now = LocalDate::Now();
        const std::string left = Countdown(autoRefillTimeList, now.hour, now.minute, now.second);
        t->SetText(left.empty() ? std::string() : "Free refill in " + left);
    }
}

void RefillPopup::Show(int id)
{
    const IInventoryItem* item = InventoryItems::Find(id);
    if (!item) {
        return;
    }
    // A caller left over from AskForPay must not be told of a payment made for this offer.
    askForPayCallback = nullptr;
    if (item->IsAutoRefill()) {
        if (SceneObject* o = panel.Get()) {
            o->SetActive(true);
        }
        if (SceneObject* o = specialPanel.Get()) {
            o->SetActive(false);
        }
        LayOutCoinOffer();
    } else {
        LayOutSpecialOffer(*item);
    }
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void RefillPopup::AskForPay(const IInventoryItem& item, std::function<void(bool)> callback)
{
    LayOutSpecialOffer(item);
    // Replaces the callback of an earlier caller, which is then not called.
    askForPayCallback = std::move(callback);
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void RefillPopup::LayOutCoinOffer()
{
    const int price = CurrentRefillPrice();
    const bool enough = CurrencyData::GetCurrency(Currency::Coin) >= price;
    if (UiText* t = refillPrice.Get()) {
        const std::string amount = std::to_string(price);
        // The amount is wrapped in red only when the wallet is short, which is also when the
        // button below is disabled.
        t->SetText("Refill now <br>" + (enough ? amount : "<color=red>" + amount + "</color>"));
    }
    if (Button* b = refillByCoinBtn.Get()) {
        b->SetInteractable(enough);
    }
}

void RefillPopup::LayOutSpecialOffer(const IInventoryItem& item)
{
    if (SceneObject* o = panel.Get()) {
        o->SetActive(false);
    }
    if (SceneObject* o = specialPanel.Get()) {
        o->SetActive(true);
    }
    // Only the address is kept, so the item must stay alive while RefillSpecial can still be
    // called for it.
    refillingItem = &item;
    const bool enough = CurrencyData::GetCurrency(item.RefillCurrency()) >= item.RefillPrice();
    if (UiText* t = specialPriceTxt.Get()) {
        t->SetText(std::to_string(item.RefillPrice()));
        // Dark on the popup's cream, as every price; red when the wallet is short.
        t->SetColour(enough ? Theme::Ink() : SHORT_OF_MONEY);
    }
    if (UiText* t = fillQuantityTxt.Get()) {
        t->SetText("x" + std::to_string(item.MaxStack()));
        // An item that is not counted (a vehicle, a placed object) comes one at a time.
        t->Owner().SetActive(item.MaxStack() > 0);
    }
    if (UiImage* image = specialIcon.Get()) {
        image->SetSprite(BlockIcons::For(item.Icon()));
    }
    if (UiText* t = currencyIcon.Get()) {
        t->SetText(CurrencyItem::Of(item.RefillCurrency()).currencyIcon);
    }
    if (Button* b = specialBuyBtn.Get()) {
        b->SetInteractable(enough);
    }
}

void RefillPopup::RefillByCoin()
{
    const int price = CurrentRefillPrice();
    // The button shows the wallet as it was when the offer was laid out, so the balance is checked
    // again before coins are taken.
    if (CurrencyData::GetCurrency(Currency::Coin) < price) {
        return;
    }
    const int times = TodayRefillTimes();
    CurrencyData::UpdateCurrency(Currency::Coin, -price, true);
    Prefs::SetInt(REFILL_TIMES_KEY, times + 1);
    // Today's date is stored after the count was read: TodayRefillTimes must meet the old date
    // first, or yesterday's 3 refills would go on as 4 instead of starting again at 1.
    Prefs::SetInt(LAST_REFILL_TIME_KEY, LocalDate::Now().dayOfYear);
    Refill();
}

void RefillPopup::RefillByAds()
{
    if (waitingForAd) {
        return;
    }
    // One ad at a time: a second press while it plays would refill twice for one ad.
    waitingForAd = true;
    const Ref<RefillPopup> self(*this);
    const bool shown = ServiceManager::ShowReward([self](bool watched) {
        RefillPopup* popup = self.Get();
        if (!popup) {
            return;
        }
        popup->waitingForAd = false;
        // An ad refill leaves the paid count alone, so the coin price does not rise.
        if (watched) {
            popup->Refill();
        }
    });
    // When no ad was shown the flag is freed here, or later presses would stop at the check above.
    if (!shown) {
        waitingForAd = false;
    }
}

void RefillPopup::Refill()
{
    Inventory::Refill();
    Hide();
}

void RefillPopup::RefillSpecial()
{
    const IInventoryItem* item = refillingItem;
    if (!item || CurrencyData::GetCurrency(item->RefillCurrency()) < item->RefillPrice()) {
        return;
    }
    CurrencyData::UpdateCurrency(item->RefillCurrency(), -item->RefillPrice(), true);
    if (askForPayCallback) {
        // Moved out first because Hide clears the member. The callback runs last, so an offer it
        // opens is not closed again by this Hide. Nothing is put into the inventory on this path;
        // what the payment buys is left to the caller.
        auto callback = std::move(askForPayCallback);
        askForPayCallback = nullptr;
        Hide();
        callback(true);
        return;
    }
    Inventory::RefillSpecial(item->Id());
    Hide();
}

void RefillPopup::Hide()
{
    // Closing drops the waiting caller without calling it, so a later purchase cannot report to
    // it.
    askForPayCallback = nullptr;
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

} // namespace palomir
