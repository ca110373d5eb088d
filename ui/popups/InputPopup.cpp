/*
 * Builds one reusable text prompt and passes what the player enters to the current caller. Create
 * makes the dialog and keeps refs to its parts; both Show overloads go through Open, which resets
 * those parts and stores the callback. Submit neither checks the text nor closes the popup, so the
 * callback has to finish with `SetError` or Hide.
 */
#include "ui/popups/InputPopup.h"

#include "platform/Ui.h"
#include "ui/popups/SharedDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"

#include <memory>

namespace palomir {

Ref<InputPopup> InputPopup::Create()
{
    // The button's action is made before the component exists, so it captures this shared slot,
    // which is filled once the component has been added.
    auto holder = std::make_shared<Ref<InputPopup>>();
    Ref<UiText> body;
    Ref<UiText> error;
    Ref<TextField> field;
    const Ref<Popup> popup = SharedDialog("Enter a text", [&](Column& column) {
        body = column.Label("", {.centred = true});
        field = column.TextField({});
        error = column.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
        error->SetColour(Theme::Role(ButtonRole::Danger));
        ButtonSpec submit = Primary("OK", [holder] {
            if (InputPopup* p = holder->Get()) {
                p->Submit();
            }
        });
        // A film icon before the label says that going ahead plays an advert.
        submit.icon = Icons::ADVERT;
        column.Buttons({submit});
    });
    auto& component = DialogRoot(*popup).AddComponent<InputPopup>();
    *holder = Ref<InputPopup>(component);
    component.popup = popup;
    component.title = DialogTitle(*popup);
    component.content = body;
    component.errorText = error;
    component.inputField = field;
    // The hint text is the first child of the field's `Inner` object. If that structure is not
    // found, `placeholder` stays an empty `Ref`.
    if (SceneObject* inner = field->Owner().FindChild("Inner"); inner && inner->ChildCount() > 0) {
        if (UiText* hint = inner->Child(0).GetComponent<UiText>()) {
            component.placeholder = Ref<UiText>(*hint);
        }
    }
    if (Button* submit = FooterButton(*popup, 0).Get()) {
        // The icon is the first text of the button; the label comes after it.
        if (UiText* icon = submit->Owner().GetComponentInChildren<UiText>(true)) {
            component.adIcon = Ref<SceneObject>(icon->Owner());
            // Hidden from the start, so a plain request shows no advert mark until `SetAdIconOn`
            // is called.
            icon->Owner().SetActive(false);
        }
    }
    return Ref<InputPopup>(component);
}

void InputPopup::Show(const std::string& titleText, const std::string& placeholderText,
                      std::function<void(const std::string&)> callback)
{
    // Because the icon is switched off here, a caller using this overload must call `SetAdIconOn`
    // after Show, not before.
    if (SceneObject* icon = adIcon.Get()) {
        icon->SetActive(false);
    }
    Open(titleText, "", placeholderText, std::move(callback));
}

void InputPopup::Show(const std::string& titleText, const std::string& contentText,
                      const std::string& placeholderText,
                      std::function<void(const std::string&)> callback)
{
    Open(titleText, contentText, placeholderText, std::move(callback));
}

void InputPopup::Open(const std::string& titleText, const std::string& contentText,
                      const std::string& placeholderText,
                      std::function<void(const std::string&)> callback)
{
    ThemeParts::SetText(title, titleText);
    ThemeParts::SetText(content, contentText);
    // An empty content line is deactivated rather than left blank, and a later request with
    // content activates it again.
    if (UiText* t = content.Get()) {
        t->Owner().SetActive(!contentText.empty());
    }
    if (TextField* field = inputField.Get()) {
        field->SetText("", false);
    }
    ThemeParts::SetText(placeholder, placeholderText);
    SetError("");
    // Replaces the callback of any earlier request, which is dropped without being called.
    onInput = std::move(callback);
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void InputPopup::SetAdIconOn()
{
    if (SceneObject* icon = adIcon.Get()) {
        icon->SetActive(true);
    }
}

void InputPopup::Submit()
{
    const TextField* field = inputField.Get();
    if (onInput) {
        // A copy: the callback may show the popup again, which clears the field.
        const std::string text = field ? field->Text() : std::string();
        // Copied, not moved: `onInput` must remain for another try after an error. The copy also
        // keeps the running function alive if the callback calls Show and so replaces `onInput`.
        auto callback = onInput;
        callback(text);
    }
}

// Sets the text and the line's visibility together; an empty string therefore removes the error.
void InputPopup::SetError(const std::string& error)
{
    ThemeParts::SetText(errorText, error);
    if (UiText* t = errorText.Get()) {
        t->Owner().SetActive(!error.empty());
    }
}

void InputPopup::Hide()
{
    // The callback stays stored after hiding, until the next Open replaces it.
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

bool InputPopup::IsShown() const
{
    const Popup* p = popup.Get();
    return p && p->IsShown();
}

} // namespace palomir
