// The sign editor.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace palomir {

class Popup;
class SceneObject;
class TextField;

/// Four lines of at most 14 characters; typing past the end of a line carries on in the next.
/// A new sign saves at once; rewriting one that has text costs a rewarded advert. The close
/// button in the title band cancels. Main thread only.
class SignInputPopup : public Singleton<SignInputPopup> {
public:
    using ConfirmCall = std::function<void(const std::string&)>;

    static Ref<SignInputPopup> Create();

    /// Shows the editor with `defaultValue`; `onConfirm` gets the text when it is saved.
    void InitView(const std::string& defaultValue, ConfirmCall onConfirm);
    /// The lines joined with line feeds.
    std::string Text() const;
    void Confirm();
    /// Plays the advert first; without one to show, the editor stays open and nothing is kept.
    void ConfirmWithAd();
    void Cancel();
    /// Keeps the text within the sign after every edit.
    void OnInputChange();
    bool IsShown() const;

    Ref<Popup> popup;
    std::array<Ref<TextField>, 4> inputFields;
    /// Shown exactly when the sign was empty, and exactly when it had text.
    std::vector<Ref<SceneObject>> showOnEmpty;
    std::vector<Ref<SceneObject>> showOnHaveContent;

private:
    void SetText(const std::string& text);
    ConfirmCall onConfirm;
    bool wrapping = false;
};

} // namespace palomir
