/*
 * Keeps a label in step with one currency's balance. Enabling schedules a first display for when
 * the player's identity is ready and subscribes to changes; a change of the right currency starts
 * a count from the number on the label to the new balance. The label's text is itself the count's
 * state: Show writes it and Shown reads it back. Disabling unsubscribes and stops a running count.
 */
#include "ui/currency/CurrencyStream.h"

#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "online/player/CurrencyData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyDisplayPair.h"
#include "ui/currency/CurrencyItem.h"

#include <charconv>

namespace palomir {

Ref<CurrencyStream> CurrencyStream::Build(Ref<SceneObject> parent, Currency currency)
{
    const Ref<CurrencyDisplayPair> pair =
        CurrencyDisplayPair::Build(parent, CurrencyItem::Of(currency), "");
    SceneObject& chip = pair->Owner();
    // The chip is inactive while the component is added, so currency and text are set before
    // OnEnable needs them.
    chip.SetActive(false);
    auto& stream = chip.AddComponent<CurrencyStream>();
    stream.currency = currency;
    stream.text = pair->amountTxt;
    chip.SetActive(true);
    return Ref<CurrencyStream>(stream);
}

void CurrencyStream::OnEnable()
{
    const Ref<CurrencyStream> self(this);
    Commons::WaitUntil(
        *this, [] { return PlayerGlobalInfo::IsInitialized(); },
        [self] {
            if (CurrencyStream* s = self.Get()) {
                s->Show(CurrencyData::GetCurrency(s->currency));
            }
        });
    subscription = SignalHub::OnCurrencyChange().Subscribe(
        *this, [this](Currency changed, int) { OnCurrencyChange(changed); });
}

void CurrencyStream::OnDisable()
{
    SignalHub::OnCurrencyChange().Unsubscribe(subscription);
    subscription = {};
    Tween::StopAll(*this);
}

void CurrencyStream::OnCurrencyChange(Currency changed)
{
    if (changed != currency) {
        return;
    }
    // A new change counts on from wherever the last count has got to.
    Tween::StopAll(*this);
    const Ref<CurrencyStream> self(this);
    // If the label counts from 100 to 200 and has reached 150 when the balance becomes 300, the
    // new count runs from 150 to 300.
    Tween::Int(
        self, [self] { return self ? self->Shown() : 0; }, CurrencyData::GetCurrency(currency),
        COUNT_SECONDS,
        [self](int value) {
            if (CurrencyStream* s = self.Get()) {
                s->Show(value);
            }
        });
}

int CurrencyStream::Shown() const
{
    const UiText* label = text.Get();
    int value = 0;
    if (label) {
        const std::string& shown = label->Text();
        const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
        // The whole text must be a number: "12" is taken, while an empty label or "12a" falls back
        // to the balance.
        if (error == std::errc() && end == shown.data() + shown.size() && !shown.empty()) {
            return value;
        }
    }
    return CurrencyData::GetCurrency(currency);
}

void CurrencyStream::Show(int amount)
{
    if (UiText* label = text.Get()) {
        label->SetText(std::to_string(amount));
    }
}

} // namespace palomir
