// The profile dialog's screen, and the button that opens it.
#include "online/profile/ChangeNameGender.h"

#include "platform/Ui.h"
#include "ui/popups/SharedDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

#include <memory>

namespace palomir {

namespace {
constexpr float ERROR_LINE_HEIGHT = 4 * Theme::STEP;
} // namespace

Ref<ChangeNameGender> ChangeNameGender::Create()
{
    // The button handlers are built before the dialog component exists, so they share this slot,
    // which is filled once the component has been added. Until then `holder->Get()` has nothing to
    // give and a handler does nothing.
    auto holder = std::make_shared<Ref<ChangeNameGender>>();
    Ref<TextField> field;
    Ref<UiText> error;
    std::vector<Ref<Toggle>> genders;
    const Ref<Popup> popup = SharedDialog("Profile", [&](Column& body) {
        body.Label("Your name");
        field = body.TextField({.placeholder = "Your name"});
        field->Owner().SetName("Profile name field");
        // The message shakes inside a line of its own, which layout leaves alone.
        Ref<SceneObject> line = ThemeParts::Element("Error line", body.Object());
        // The height is fixed, so the room for the message is kept while the text is empty and the
        // rows below do not jump when an error appears.
        line->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, ERROR_LINE_HEIGHT);
        Ref<SceneObject> text =
            ThemeParts::Text(line, "", Theme::TEXT_BODY, Theme::Role(ButtonRole::Danger));
        text->GetComponent<UiRect>()->Stretch();
        text->GetComponent<UiText>()->SetAlignment({0.0f, 0.5f});
        error = Ref<UiText>(text->GetComponent<UiText>());
        genders = body.Tabs({"Boy", "Girl"}, 0);
        ButtonSpec save = Cost("Save", [holder] {
            if (ChangeNameGender* dialog = holder->Get()) {
                dialog->Submit();
            }
        });
        save.icon = Icons::ADVERT;
        body.Buttons({Secondary("Cancel",
                                [holder] {
                                    if (ChangeNameGender* dialog = holder->Get()) {
                                        // Cancel hides the popup without passing through `Submit`,
                                        // so neither the name nor the gender is applied from here.
                                        dialog->popup->Hide();
                                    }
                                }),
                      save});
    });
    // The component joins the popup's own object, so the dialog is found, shown and hidden
    // together with it.
    auto& dialog = popup->Owner().AddComponent<ChangeNameGender>();
    *holder = Ref<ChangeNameGender>(dialog);
    Made() = *holder;
    dialog.popup = popup;
    dialog.nameInput = field;
    dialog.nameErrorText = error;
    // The toggles keep the order of the tabs above, so the index in this list is the gender value:
    // 0 for "Boy", 1 for "Girl".
    dialog.genderToggles = std::move(genders);
    // Typing clears the old message, so an error does not stand beside a name that has since
    // changed.
    field->OnValueChanged().Subscribe(dialog, [error](const std::string&) {
        if (UiText* text = error.Get()) {
            text->SetText("");
        }
    });
    return Ref<ChangeNameGender>(dialog);
}

Ref<SceneObject> ChangeNameGender::BuildOpener(Ref<SceneObject> parent)
{
    Ref<SceneObject> button =
        ThemeParts::IconButton(parent, Icons::ACCOUNT, ButtonRole::Secondary, [] { Open(); });
    button->SetName("Profile");
    return button;
}

} // namespace palomir
