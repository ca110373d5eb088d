/*
 * Lays out the feedback dialog, adds a FeedbackPopup to it and joins the two by Refs and a click
 * handler. Build leaves the popup hidden, and Open shows it through its Popup component.
 */
#include "ui/feedback/FeedbackView.h"

#include "platform/Ui.h"
#include "ui/feedback/FeedbackPopup.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr const char* TITLE = "Feedback";
constexpr int MAX_LENGTH = 500;
// Five minutes, which the overlay's "in a few minutes" has to match.
constexpr float COOLDOWN_SECONDS = 300.0f;

} // namespace

Ref<FeedbackPopup> FeedbackView::Build(Ref<SceneObject> root)
{
    Ref<TextField> field;
    Ref<SceneObject> overlay;
    Ref<Popup> popup = Dialog(root, TITLE, [&](Column& body) {
        body.Label("Tell us what you like, what is wrong and what you wish for.", {.soft = true});
        field = body.TextField({.placeholder = "Your feedback", .maxLength = MAX_LENGTH});
        overlay = ThemeParts::Element("Cooldown", body.Object());
        Column(overlay).Label("Thank you! You can send more feedback in a few minutes.",
                              {.centred = true});
        // The button gets an empty action because the form does not exist yet. The real handler is
        // added below to the child found by the name "Send", so the two texts must stay equal.
        body.Buttons({Primary("Send", [] {})});
    });
    Popup& p = *popup;
    auto& form = p.Owner().AddComponent<FeedbackPopup>();
    form.inputField = field;
    // The report's title is the popup's own.
    if (SceneObject* band = p.Owner().FindChild(TITLE)) {
        form.titleText = Ref<UiText>(band->GetComponent<UiText>());
    }
    form.cooldownOverlay = overlay;
    form.cooldownToNextFeedback = COOLDOWN_SECONDS;
    const Ref<FeedbackPopup> ref(form);
    if (SceneObject* send = p.Owner().FindChild("Send")) {
        send->GetComponent<Button>()->OnClick().Subscribe(form, [ref] {
            if (FeedbackPopup* f = ref.Get()) {
                f->Submit();
            }
        });
    }
    p.Owner().SetActive(false);
    return ref;
}

void FeedbackView::Open(const Ref<FeedbackPopup>& form)
{
    // A form that has been destroyed opens nothing.
    if (FeedbackPopup* f = form.Get()) {
        if (Popup* p = f->Owner().GetComponent<Popup>()) {
            p->Show();
        }
    }
}

} // namespace palomir
