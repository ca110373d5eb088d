/*
 * Writes one day's number and gift onto its tile and switches the claimed cover and today's frame.
 */
#include "metagame/gifts/DailyGiftItem.h"

#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"

namespace palomir {

void DailyGiftItem::SetData(int day, int coins, int gems, bool claimed, bool unlocking)
{
    if (UiText* t = dayTxt.Get()) {
        t->SetText("Day " + std::to_string(day));
    }
    // The day-7 tile has no gift text, so this is skipped there.
    if (UiText* t = giftTxt.Get()) {
        std::string gift;
        // Zero amounts are left out, and the space appears only between coins and gems.
        if (coins > 0) {
            gift += CurrencyItem::Of(Currency::Coin).currencyIcon + std::to_string(coins);
        }
        if (gems > 0) {
            gift += (gift.empty() ? "" : " ") + CurrencyItem::Of(Currency::Gem).currencyIcon +
                    std::to_string(gems);
        }
        t->SetText(gift);
    }
    if (SceneObject* o = claimedOverlay.Get()) {
        o->SetActive(claimed);
    }
    if (SceneObject* o = aura.Get()) {
        o->SetActive(unlocking);
    }
}

} // namespace palomir
