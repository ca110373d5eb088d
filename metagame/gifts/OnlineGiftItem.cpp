/*
 * Writes one gift's due time, content and state into the tile's views; the panel calls it again on
 * each refresh, so it sets both the on and the off state. Views that are not set are skipped.
 */
#include "metagame/gifts/OnlineGiftItem.h"

#include "metagame/gifts/OnlineGiftData.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/Emoji.h"

namespace palomir {

void OnlineGiftItem::SetData(const OnlineGiftData& entry, bool isClaimed, bool canClaim)
{
    if (UiText* t = txtTime.Get()) {
        t->SetText(std::to_string(entry.OnlineMinutes()) + " mins");
    }
    std::string gift;
    // An item gift shows its amount only, the same choice ClaimWith makes when paying.
    if (entry.itemId != 0) {
        gift = "x" + std::to_string(entry.amount);
    } else {
        gift = CurrencyItem::Of(Currency::Coin).currencyIcon + std::to_string(entry.coinGift);
        if (entry.gemGift > 0) {
            gift +=
                " " + CurrencyItem::Of(Currency::Gem).currencyIcon + std::to_string(entry.gemGift);
        }
    }
    if (UiText* t = txtGift.Get()) {
        t->SetText(gift);
    }
    if (UiText* t = icon.Get()) {
        t->SetText(entry.itemId != 0 ? "\xF0\x9F\xA7\xB1" : Emoji::GIFT);
    }
    if (SceneObject* o = claimedOverlay.Get()) {
        o->SetActive(isClaimed);
    }
    if (SceneObject* o = claimableFX.Get()) {
        o->SetActive(canClaim);
    }
}

} // namespace palomir
