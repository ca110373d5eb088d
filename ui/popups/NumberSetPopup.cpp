/*
 * Asks for a whole number and gives it to the caller once. `InitView` starts a request,
 * `OnInputChange` lets the caller's filter correct the field while the player types, and
 * `OnConfirm` or Close ends the request. Typing and confirming both read the field through Parse,
 * so they agree on what counts as a number.
 */
#include "ui/popups/NumberSetPopup.h"

#include "platform/Ui.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/SharedDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Popup.h"

#include <cctype>
#include <charconv>
#include <memory>

namespace palomir {

namespace {

constexpr const char* INVALID_NUMBER = "Invalid number! Please enter a valid number.";
constexpr float NOTICE_SECONDS = 3.0f;

bool IsSpace(char c)
{
    // `isspace` is undefined for negative values other than `EOF`, which a plain char can hold for
    // non-ASCII bytes.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// Accepts one integer with optional surrounding spaces: ` +42 ` gives 42. A lone `+`, `+-5`, `12a`
// and a value too large for an int give nothing.
std::optional<int> NumberSetPopup::Parse(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus but not a plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` succeeds on a leading number alone, so the end is compared too: for `12a` it
    // stops at the `a`, and the text is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

Ref<NumberSetPopup> NumberSetPopup::Create()
{
    auto holder = std::make_shared<Ref<NumberSetPopup>>();
    Ref<UiText> body;
    Ref<TextField> field;
    const Ref<Popup> popup = SharedDialog("Enter a number", [&](Column& column) {
        body = column.Label("", {.centred = true});
        field = column.TextField({.placeholder = "0"});
        column.Buttons({Primary("OK", detail::BindLater(holder, &NumberSetPopup::OnConfirm))});
    });
    auto& component = DialogRoot(*popup).AddComponent<NumberSetPopup>();
    *holder = Ref<NumberSetPopup>(component);
    component.popup = popup;
    component.title = DialogTitle(*popup);
    component.content = body;
    component.inputField = field;
    field->OnValueChanged().Subscribe(component, [holder](const std::string&) {
        if (NumberSetPopup* p = holder->Get()) {
            p->OnInputChange();
        }
    });
    if (Button* close = DialogClose(*popup).Get()) {
        close->OnClick().Subscribe(component, detail::BindLater(holder, &NumberSetPopup::Close));
    }
    return Ref<NumberSetPopup>(component);
}

void NumberSetPopup::InitView(const std::string& titleText, const std::string& contentText,
                              const std::string& defaultValue, std::function<void(int)> callback,
                              Filter filter)
{
    onConfirm = std::move(callback);
    // The old filter is removed before the field changes and the new one is set last, so no filter
    // runs while the request is being set up. A default of `500` stays as given even if the filter
    // would cap it at 99.
    onValueChange = {};
    if (TextField* field = inputField.Get()) {
        field->SetText(defaultValue, false);
    }
    if (UiText* t = content.Get()) {
        t->SetText(contentText);
    }
    if (UiText* t = title.Get()) {
        t->SetText(titleText);
    }
    if (Popup* p = popup.Get()) {
        p->Show();
    }
    onValueChange = std::move(filter);
}

void NumberSetPopup::OnInputChange()
{
    TextField* field = inputField.Get();
    if (!field || !onValueChange) {
        return;
    }
    const std::optional<int> value = Parse(field->Text());
    // Half-typed text such as an empty field or a lone `-` is left alone, so the player can go on
    // typing.
    if (!value) {
        return;
    }
    const int corrected = onValueChange(*value);
    // The field is rewritten only if the value changes: with a cap of 99, `150` becomes `99`,
    // while `007` keeps its zeros.
    if (corrected != *value) {
        field->SetText(std::to_string(corrected), false);
    }
}

void NumberSetPopup::OnConfirm()
{
    const TextField* field = inputField.Get();
    const std::optional<int> value = field ? Parse(field->Text()) : std::nullopt;
    // Invalid input leaves the popup open and the callback in place for another try.
    if (!value) {
        StackedNoticeController::Push(INVALID_NUMBER, NOTICE_SECONDS);
        return;
    }
    auto callback = std::move(onConfirm);
    // A moved-from `std::function` has an unspecified state, so it is emptied explicitly; a later
    // Close then finds no callback to run.
    onConfirm = {};
    if (callback) {
        callback(*value);
    }
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void NumberSetPopup::Close()
{
    auto callback = std::move(onConfirm);
    onConfirm = {};
    if (callback) {
        // Closing answers too, with -1 in place of the field's content.
        callback(-1);
    }
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

} // namespace palomir
