// The shared text entry, whose input the caller judges.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"

#include <functional>
#include <string>

namespace palomir {

class Popup;
class SceneObject;
class TextField;
class UiText;

/// Asks for a text. Submitting passes the input as it stands and leaves the popup open: the
/// caller either shows an error line with `SetError` or hides it. One request at a time.
/// Main thread only.
class InputPopup : public Singleton<InputPopup> {
public:
    static Ref<InputPopup> Create();

    /// Title and placeholder; clears the input, the content and the error line, hides the ad
    /// icon.
    void Show(const std::string& title, const std::string& placeholder,
              std::function<void(const std::string&)> onInput);
    /// Title, content and placeholder; clears the input and the error line. The ad icon keeps
    /// its state.
    void Show(const std::string& title, const std::string& content, const std::string& placeholder,
              std::function<void(const std::string&)> onInput);
    /// Marks the action as costing an advert.
    void SetAdIconOn();
    void Submit();
    void SetError(const std::string& error);
    void Hide();
    bool IsShown() const;

    Ref<Popup> popup;
    Ref<UiText> title;
    Ref<UiText> content;
    Ref<UiText> errorText;
    Ref<TextField> inputField;
    Ref<UiText> placeholder;
    Ref<SceneObject> adIcon;

private:
    void Open(const std::string& titleText, const std::string& contentText,
              const std::string& placeholderText, std::function<void(const std::string&)> onInput);
    std::function<void(const std::string&)> onInput;
};

} // namespace palomir
