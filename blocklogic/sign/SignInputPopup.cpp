/*
 * Shows a sign's text as four one-line fields and hands the edited text back through a callback.
 * Create builds the dialog once; each InitView then sets the callback, fills the fields and picks
 * the save button to show. While the player types, the fields are joined, wrapped by SignText and
 * written back, so text flows from one field into the next. Both save buttons end in Confirm,
 * which passes on the joined text and hides the popup.
 */
#include "blocklogic/sign/SignInputPopup.h"

#include "blocklogic/sign/SignText.h"
#include "online/services/ServiceManager.h"
#include "platform/Ui.h"
#include "ui/popups/SharedDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"

#include <memory>

namespace palomir {

namespace {

// Splits at each line break and keeps empty lines: "a", a break, another break and "b" give three
// lines. Empty text gives one empty line, so the result is never empty.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

void ShowEach(const std::vector<Ref<SceneObject>>& objects, bool shown)
{
    for (const Ref<SceneObject>& object : objects) {
        if (SceneObject* o = object.Get()) {
            o->SetActive(shown);
        }
    }
}

} // namespace

Ref<SignInputPopup> SignInputPopup::Create()
{
    // The buttons are made before the component they act on exists. They share this holder, which
    // is filled further down, and a press before that does nothing.
    auto holder = std::make_shared<Ref<SignInputPopup>>();
    const auto call = [holder](void (SignInputPopup::*method)()) {
        return [holder, method] {
            if (SignInputPopup* p = holder->Get()) {
                (p->*method)();
            }
        };
    };
    std::array<Ref<TextField>, 4> fields;
    const Ref<Popup> popup = SharedDialog("Sign", [&](Column& column) {
        column.Label("Write up to 4 lines", {.soft = true, .centred = true});
        for (size_t k = 0; k < fields.size(); ++k) {
            fields[k] = column.TextField({.placeholder = "Line " + std::to_string(k + 1)});
        }
        ButtonSpec save = Primary("Save", call(&SignInputPopup::Confirm));
        ButtonSpec saveWithAd = Primary("Save", call(&SignInputPopup::ConfirmWithAd));
        // A film icon before the label says that saving plays an advert.
        saveWithAd.icon = Icons::ADVERT;
        column.Buttons({save, saveWithAd});
    });
    auto& component = DialogRoot(*popup).AddComponent<SignInputPopup>();
    *holder = Ref<SignInputPopup>(component);
    component.popup = popup;
    component.inputFields = fields;
    for (const Ref<TextField>& field : fields) {
        field->OnValueChanged().Subscribe(component, [holder](const std::string&) {
            if (SignInputPopup* p = holder->Get()) {
                p->OnInputChange();
            }
        });
    }
    // The numbers follow the order given to Buttons above: 0 is the plain save, 1 the one with the
    // advert.
    if (Button* save = FooterButton(*popup, 0).Get()) {
        component.showOnEmpty.emplace_back(save->Owner());
    }
    if (Button* saveWithAd = FooterButton(*popup, 1).Get()) {
        component.showOnHaveContent.emplace_back(saveWithAd->Owner());
    }
    return Ref<SignInputPopup>(component);
}

void SignInputPopup::InitView(const std::string& defaultValue, ConfirmCall callback)
{
    onConfirm = std::move(callback);
    SetText(defaultValue);
    // The choice rests on the text the sign had on opening, so typing or clearing text doesn't
    // swap the buttons.
    ShowEach(showOnEmpty, defaultValue.empty());
    ShowEach(showOnHaveContent, !defaultValue.empty());
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

std::string SignInputPopup::Text() const
{
    // Empty lines at the end say nothing; inner ones space the text.
    size_t last = 0;
    // Finds one past the last field with text: with only fields 0 and 2 filled, last is 3 and the
    // empty field 1 stays as a blank line.
    for (size_t k = 0; k < inputFields.size(); ++k) {
        const TextField* field = inputFields[k].Get();
        if (field && !field->Text().empty()) {
            last = k + 1;
        }
    }
    std::string text;
    for (size_t k = 0; k < last; ++k) {
        if (k > 0) {
            text += '\n';
        }
        if (const TextField* field = inputFields[k].Get()) {
            text += field->Text();
        }
    }
    return text;
}

void SignInputPopup::SetText(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    for (size_t k = 0; k < inputFields.size(); ++k) {
        if (TextField* field = inputFields[k].Get()) {
            // Fields beyond the text are cleared, as the popup is reused from sign to sign; lines
            // past the last field are dropped.
            field->SetText(k < lines.size() ? lines[k] : std::string(), false);
        }
    }
}

void SignInputPopup::OnInputChange()
{
    if (wrapping) {
        return;
    }
    std::string joined;
    // The field count stands for no focus, and the range check before the focus move rejects it.
    size_t focused = inputFields.size();
    for (size_t k = 0; k < inputFields.size(); ++k) {
        const TextField* field = inputFields[k].Get();
        if (k > 0) {
            joined += '\n';
        }
        if (field) {
            joined += field->Text();
            if (field->IsFocused()) {
                focused = k;
            }
        }
    }
    const std::optional<std::string> wrapped = SignText::Wrap(joined);
    if (!wrapped) {
        return;
    }
    const std::vector<std::string> before = Lines(joined);
    // Writing the fields back can raise their change event, which leads here again; the flag makes
    // that inner call return at once.
    wrapping = true;
    SetText(*wrapped);
    wrapping = false;
    // Typing on past the end of a line goes on in the next one.
    const std::vector<std::string> after = Lines(*wrapped);
    // A focused line that got shorter had its end moved down, so the cursor follows: "hello world"
    // cut to "hello" in field 0 moves the focus to field 1. The last field has no next one and
    // keeps it.
    if (focused + 1 < inputFields.size() && focused < before.size() && focused < after.size() &&
        after[focused].size() < before[focused].size()) {
        if (TextField* next = inputFields[focused + 1].Get()) {
            next->Focus();
        }
    }
}

void SignInputPopup::Confirm()
{
    if (onConfirm) {
        // Runs a copy, because the callback might open the editor again and replace onConfirm
        // while it is still running.
        const auto callback = onConfirm;
        callback(Text());
    }
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void SignInputPopup::ConfirmWithAd()
{
    const Ref<SignInputPopup> self(this);
    // The popup may be gone when the advert ends, hence the reference and the check. The result is
    // not looked at, and the text is read only then, in Confirm.
    ServiceManager::ShowReward([self](bool) {
        if (SignInputPopup* p = self.Get()) {
            p->Confirm();
        }
    });
}

// Closes without calling onConfirm, so the edits are not passed on.
void SignInputPopup::Cancel()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

bool SignInputPopup::IsShown() const
{
    const Popup* p = popup.Get();
    return p && p->IsShown();
}

} // namespace palomir
