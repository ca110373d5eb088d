// A balance that follows one currency and counts to each new amount.
#pragma once

#include "foundation/hub/Currency.h"
#include "platform/Scene.h"

namespace palomir {

class UiText;

/// Shows the player's amount of `currency` in `text`. Once the player's identity is in place
/// it shows the amount; every later change of that currency counts from the number shown to
/// the new amount in half a second. Listens only while enabled.
class CurrencyStream : public Component {
public:
    static constexpr float COUNT_SECONDS = 0.5f;

    /// A themed balance chip under `parent`, with the currency's icon.
    static Ref<CurrencyStream> Build(Ref<SceneObject> parent, Currency currency);

    Currency currency = Currency::Coin;
    Ref<UiText> text;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCurrencyChange(Currency changed);
    /// The number the text shows now, or the current amount when it shows none yet.
    int Shown() const;
    void Show(int amount);

    Subscription subscription;
};

} // namespace palomir
