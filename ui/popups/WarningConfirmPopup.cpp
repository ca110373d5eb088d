/*
 * Runs a confirmation dialog whose confirm button unlocks after a wait. Init stores the two
 * callbacks, notes the start time and starts a repeating tick. Each tick works out the remaining
 * time from the clock, and the one that finds it used up stops the ticking and enables the button.
 * Confirming, cancelling and the close button all end in Close, which runs the matching callback
 * and hides the dialog.
 */
#include "ui/popups/WarningConfirmPopup.h"

#include "foundation/commons/Commons.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "ui/popups/SharedDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemedButton.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace palomir {

namespace {

constexpr const char* UNLOCKED = "I know what I'm doing!";
constexpr const char* COUNTING = "{0} <br> I know what I'm doing!";
constexpr float TICK_SECONDS = 1.0f;
constexpr float TWO_LINE_BUTTON_HEIGHT = Theme::BUTTON_HEIGHT + 3 * Theme::STEP;

} // namespace

Ref<WarningConfirmPopup> WarningConfirmPopup::Create()
{
    // The buttons are made before the component exists, so their handlers share this holder, which
    // is filled once the component has been added.
    auto holder = std::make_shared<Ref<WarningConfirmPopup>>();
    Ref<UiText> body;
    const Ref<Popup> popup = SharedDialog("Are you sure?", [&](Column& column) {
        body = column.Label("", {.centred = true});
        column.Buttons(
            {Secondary("Cancel", detail::BindLater(holder, &WarningConfirmPopup::Cancel)),
             Danger(UNLOCKED, detail::BindLater(holder, &WarningConfirmPopup::Confirm))});
    });
    // On the dialog's root, which stays active, so callers reach it before it first shows.
    auto& component = DialogRoot(*popup).AddComponent<WarningConfirmPopup>();
    *holder = Ref<WarningConfirmPopup>(component);
    component.popup = popup;
    component.contentText = body;
    // Index 1 is the danger button, second in the list given to Buttons above.
    component.confirmText = FooterLabel(*popup, 1);
    component.confirmBtn = FooterButton(*popup, 1);
    // The count sits on a line of its own above the label, so this button is two lines tall.
    if (UiText* label = component.confirmText.Get()) {
        label->SetRichText(true);
        label->SetSize(Theme::TEXT_SMALL);
    }
    if (Button* button = component.confirmBtn.Get()) {
        if (auto* look = button->Owner().GetComponent<ThemedButton>()) {
            look->SetHeight(TWO_LINE_BUTTON_HEIGHT);
        }
    }
    if (Button* close = DialogClose(*popup).Get()) {
        close->OnClick().Subscribe(component,
                                   detail::BindLater(holder, &WarningConfirmPopup::Cancel));
    }
    return Ref<WarningConfirmPopup>(component);
}

void WarningConfirmPopup::Init(const std::string& content, std::function<void()> confirm,
                               std::function<void()> cancel)
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
    if (UiText* t = contentText.Get()) {
        t->SetText(content);
    }
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    startTime = Clock::RealTime();
    // Locked again on every request, since an earlier one may have left the button enabled.
    if (Button* button = confirmBtn.Get()) {
        button->SetInteractable(false);
    }
    // Ends a count still running from an earlier request, which would otherwise tick beside the
    // new one.
    StopAllRoutines();
    Commons::SetIntervalCallFirst(
        *this,
        [self = Ref<WarningConfirmPopup>(this)] {
            if (WarningConfirmPopup* p = self.Get()) {
                p->CountDown();
            }
        },
        TICK_SECONDS);
}

void WarningConfirmPopup::CountDown()
{
    // Measured from the clock, not by counting ticks: when game time runs slowly the number may
    // skip, but the wait does not grow by a second per late tick.
    const double elapsed = Clock::RealTime() - startTime;
    UiText* label = confirmText.Get();
    if (elapsed > countDownTime) {
        StopAllRoutines();
        if (label) {
            label->SetText(UNLOCKED);
        }
        if (Button* button = confirmBtn.Get()) {
            button->SetInteractable(true);
        }
        return;
    }
    // Rounds up, so with a wait of 5 seconds an elapsed 1.02 shows 4. At exactly 5.0 it shows 0
    // and the button stays locked until the next tick, because the test above is strict.
    const int remaining = static_cast<int>(std::ceil(countDownTime - elapsed));
    if (label) {
        label->SetText(fmt::format(COUNTING, remaining));
    }
}

void WarningConfirmPopup::Confirm()
{
    Close(std::move(onConfirm));
}

void WarningConfirmPopup::Cancel()
{
    Close(std::move(onCancel));
}

// By value: callers hand over the very member this clears.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void WarningConfirmPopup::Close(std::function<void()> callback)
{
    // Cleared before the callback runs, so a repeated Confirm or Cancel finds an empty function
    // and just hides the dialog.
    onConfirm = {};
    onCancel = {};
    StopAllRoutines();
    // Either callback may be empty; calling an empty std::function would throw.
    if (callback) {
        callback();
    }
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

bool WarningConfirmPopup::IsShown() const
{
    const Popup* p = popup.Get();
    return p && p->IsShown();
}

} // namespace palomir
