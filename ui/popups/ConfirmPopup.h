// The shared yes-or-no question.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"

#include <functional>
#include <string>

namespace palomir {

class Popup;
class UiText;

/// A question with a cancel and a confirm button. It holds one request: showing it again
/// replaces texts and callback, and the earlier caller never hears back. Main thread only.
class ConfirmPopup : public Singleton<ConfirmPopup> {
public:
    static Ref<ConfirmPopup> Create();

    void Show(const std::string& title, const std::string& content, const std::string& cancelText,
              const std::string& confirmText, std::function<void(bool)> onConfirm);
    /// The buttons' action: runs the callback with the answer, then hides.
    void OnConfirm(bool isConfirm);
    bool IsShown() const;

    Ref<Popup> popup;
    Ref<UiText> title;
    Ref<UiText> content;
    Ref<UiText> cancelText;
    Ref<UiText> confirmText;

private:
    std::function<void(bool)> onConfirm;
};

} // namespace palomir
