/*
 * Shows a notice when a balance reaches its milestone, and stops listening at that point. Enabling
 * hides the notice first, then either finds a stored dismissal or subscribes and checks the
 * balance.
 */
#include "ui/currency/AnoyingNotice.h"

#include "foundation/hub/SignalHub.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"

namespace palomir {

namespace {
constexpr const char* KEY_PREFIX = "AnoyingNotice_";
constexpr int DISMISSED = 1;
} // namespace

void AnoyingNotice::OnEnable()
{
    if (SceneObject* shown = notice.Get()) {
        shown->SetActive(false);
    }
    if (Prefs::GetInt(PrefKey(), 0) == DISMISSED) {
        return;
    }
    // Subscribing comes before the check: a balance already at the milestone makes CheckCondition
    // drop this subscription again.
    subscription =
        SignalHub::OnCurrencyChange().Subscribe(*this, [this](Currency, int) { CheckCondition(); });
    CheckCondition();
}

void AnoyingNotice::OnDisable()
{
    StopListening();
}

void AnoyingNotice::CheckCondition()
{
    // With a milestone of 100, 99 keeps waiting and 100 shows the notice.
    if (CurrencyData::GetCurrency(currency) < triggerMilestone) {
        return;
    }
    if (SceneObject* shown = notice.Get()) {
        shown->SetActive(true);
    }
    StopListening();
}

void AnoyingNotice::Hide()
{
    Prefs::SetInt(PrefKey(), DISMISSED);
    if (SceneObject* shown = notice.Get()) {
        shown->SetActive(false);
    }
}

std::string AnoyingNotice::PrefKey() const
{
    return KEY_PREFIX + key;
}

void AnoyingNotice::StopListening()
{
    if (subscription) {
        SignalHub::OnCurrencyChange().Unsubscribe(subscription);
        subscription = {};
    }
}

} // namespace palomir
