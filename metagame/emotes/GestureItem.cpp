/*
 * Shows one emote in the picker and lets the player buy or play it. Init ties the button to its
 * emote, and ResetView redraws the price and buy control after a purchase or a watched ad.
 * Purchase either spends currency at once or counts one rewarded ad, and OnClick hands the emote
 * to the picker.
 */
#include "metagame/emotes/GestureItem.h"

#include "metagame/emotes/GestureData.h"
#include "metagame/emotes/GesturePicker.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"

namespace palomir {

void GestureItem::Init(GesturePicker& picker, GestureData& data)
{
    gesturePicker = Ref<GesturePicker>(picker);
    // Kept as a plain pointer, so the emote catalogue has to outlive the button.
    gestureData = &data;
    // Named after the emote, so that tools and tests can find each control.
    Owner().SetName(data.displayName);
    if (Button* buy = overlayBuyBtn.Get()) {
        buy->Owner().SetName("Buy " + data.displayName);
    }
    if (UiText* picture = icon.Get()) {
        picture->SetText(data.icon);
    }
    if (UiText* name = nameLabel.Get()) {
        name->SetText(data.displayName);
    }
    ResetView();
}

void GestureItem::ResetView()
{
    if (!gestureData) {
        return;
    }
    const bool owned = gestureData->IsPurchased();
    if (Button* buy = overlayBuyBtn.Get()) {
        buy->Owner().SetActive(!owned);
    }
    if (UiText* price = priceText.Get()) {
        if (gestureData->costType) {
            price->SetText(CurrencyItem::Of(*gestureData->costType).currencyIcon + " " +
                           std::to_string(gestureData->costAmount));
        } else {
            // Shows progress: with one of three ads watched, the text ends in 1/3.
            price->SetText(CurrencyItem::Of(Currency::Ads).currencyIcon + " " +
                           std::to_string(gestureData->AdPurchasedCount()) + "/" +
                           std::to_string(gestureData->costAmount));
        }
    }
}

void GestureItem::Purchase()
{
    GestureData* data = gestureData;
    if (!data) {
        return;
    }
    if (!data->costType) {
        const Ref<GestureItem> self(*this);
        // The button may be gone when the ad ends, so the callback goes through a Ref. Each
        // success adds one ad, and ResetView uncovers the emote once it is owned.
        ServiceManager::ShowReward([self](bool success) {
            GestureItem* item = self.Get();
            if (!success || !item || !item->gestureData) {
                return;
            }
            item->gestureData->AdPurchased();
            item->ResetView();
        });
        return;
    }
    // An exact balance is enough: 50 buys an emote priced 50, while 49 changes nothing.
    if (CurrencyData::GetCurrency(*data->costType) < data->costAmount) {
        return;
    }
    CurrencyData::UpdateCurrency(*data->costType, -data->costAmount, true);
    data->Purchase();
    ResetView();
}

void GestureItem::OnClick()
{
    if (GesturePicker* picker = gesturePicker.Get(); picker && gestureData) {
        picker->OnUse(*gestureData);
    }
}

} // namespace palomir
