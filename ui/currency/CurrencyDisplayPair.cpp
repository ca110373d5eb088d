/*
 * Puts a currency's icon and an amount into one themed chip and lets both be replaced later.
 */
#include "ui/currency/CurrencyDisplayPair.h"

#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

// The component keeps Refs to the chip's first two children, so their order in ThemeParts::Chip
// matters: swapped, SetData would write the amount over the icon.
Ref<CurrencyDisplayPair> CurrencyDisplayPair::Build(Ref<SceneObject> parent,
                                                    const CurrencyItem& currency,
                                                    const std::string& amount)
{
    Ref<SceneObject> chip = ThemeParts::Chip(parent, currency.currencyIcon, amount);
    chip->SetName(currency.currencyName);
    auto& pair = chip->AddComponent<CurrencyDisplayPair>();
    // The chip holds the icon first, then the number.
    pair.currencyImg = Ref<UiText>(chip->Child(0).GetComponent<UiText>());
    pair.amountTxt = Ref<UiText>(chip->Child(1).GetComponent<UiText>());
    return Ref<CurrencyDisplayPair>(pair);
}

void CurrencyDisplayPair::SetData(const CurrencyItem& currency, int amount)
{
    SetData(currency, std::to_string(amount));
}

void CurrencyDisplayPair::SetData(const CurrencyItem& currency, const std::string& amount)
{
    // A part that is gone or was not set is skipped, and the other is still updated.
    if (UiText* text = amountTxt.Get()) {
        text->SetText(amount);
    }
    if (UiText* icon = currencyImg.Get()) {
        icon->SetText(currency.currencyIcon);
    }
}

} // namespace palomir
