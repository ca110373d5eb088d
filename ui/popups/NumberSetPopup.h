// The shared whole-number entry.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace palomir {

class Popup;
class TextField;
class UiText;

/// Asks for a whole number. Confirming passes the number and hides; text that is not a 32-bit
/// whole number is refused with a notice and the popup stays. Closing passes -1. An optional
/// filter may correct every edit, for example to clamp it. One request at a time; showing it
/// again replaces the earlier one, whose caller never hears back. Main thread only.
class NumberSetPopup : public Singleton<NumberSetPopup> {
public:
    using Filter = std::function<int(int)>;

    static Ref<NumberSetPopup> Create();
    /// A decimal 32-bit whole number with optional white space around it and a leading sign.
    static std::optional<int> Parse(std::string_view text);

    /// Shows the popup with `defaultValue` in the field; the filter applies from the next edit.
    void InitView(const std::string& title, const std::string& content,
                  const std::string& defaultValue, std::function<void(int)> onConfirm,
                  Filter onValueChange = {});
    void OnInputChange();
    void OnConfirm();
    void Close();

    Ref<Popup> popup;
    Ref<UiText> title;
    Ref<UiText> content;
    Ref<TextField> inputField;

private:
    std::function<void(int)> onConfirm;
    Filter onValueChange;
};

} // namespace palomir
