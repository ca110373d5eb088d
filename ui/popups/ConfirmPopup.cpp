#include "ui/popups/ConfirmPopup.h"

#include "platform/Ui.h"
#include "ui/popups/SharedDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

Ref<ConfirmPopup> ConfirmPopup::Create()
{
    Ref<UiText> body;
    // The buttons reach the component through a ref made once it exists.
    auto holder = std::make_shared<Ref<ConfirmPopup>>();
    const auto reply = [holder](bool yes) {
        return [holder, yes] {
            if (ConfirmPopup* p = holder->Get()) {
                p->OnConfirm(yes);
            }
        };
    };
    const Ref<Popup> popup = SharedDialog("Confirm", [&](Column& column) {
        body = column.Label("", {.centred = true});
        column.Buttons({Secondary("Cancel", reply(false)), Primary("OK", reply(true))});
    });
    // On the dialog's root, which is active: on the hidden popup the component would not be
    // created, nor the instance known, until the popup first showed.
    auto& component = DialogRoot(*popup).AddComponent<ConfirmPopup>();
    *holder = Ref<ConfirmPopup>(component);
    component.popup = popup;
    component.title = DialogTitle(*popup);
    component.content = body;
    component.cancelText = FooterLabel(*popup, 0);
    component.confirmText = FooterLabel(*popup, 1);
    // Closing from the title band counts as cancelling.
    if (Button* close = DialogClose(*popup).Get()) {
        close->OnClick().Subscribe(component, [holder] {
            if (ConfirmPopup* p = holder->Get(); p && p->onConfirm) {
                auto callback = std::move(p->onConfirm);
                p->onConfirm = {};
                callback(false);
            }
        });
    }
    return Ref<ConfirmPopup>(component);
}

void ConfirmPopup::Show(const std::string& titleText, const std::string& contentText,
                        const std::string& cancel, const std::string& confirm,
                        std::function<void(bool)> callback)
{
    ThemeParts::SetText(title, titleText);
    ThemeParts::SetText(content, contentText);
    ThemeParts::SetText(cancelText, cancel);
    ThemeParts::SetText(confirmText, confirm);
    onConfirm = std::move(callback);
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void ConfirmPopup::OnConfirm(bool isConfirm)
{
    // Taken first: the callback may open this popup again with a new request.
    auto callback = std::move(onConfirm);
    onConfirm = {};
    if (callback) {
        callback(isConfirm);
    }
    if (!onConfirm) {
        if (Popup* p = popup.Get()) {
            p->Hide();
        }
    }
}

bool ConfirmPopup::IsShown() const
{
    const Popup* p = popup.Get();
    return p && p->IsShown();
}

} // namespace palomir
