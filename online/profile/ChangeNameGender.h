// The profile dialog: the player's name and gender.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace palomir {

class Popup;
class SceneObject;
class TextField;
class Toggle;
class UiText;

/// Lets the player change the name and gender. A good name costs one rewarded advert; the
/// name then goes to the server and the gender stays on the device. Shown by activating its
/// object. Main thread only.
class ChangeNameGender : public Singleton<ChangeNameGender> {
public:
    /// The dialog among the shared popups, hidden.
    static Ref<ChangeNameGender> Create();
    /// Shows the dialog, filled from the player's identity.
    static void Open();
    /// A round profile button under `parent` that opens the dialog.
    static Ref<SceneObject> BuildOpener(Ref<SceneObject> parent);

    /// A bad name shakes its message; a good one asks for an advert, then applies.
    void Submit();
    bool IsShown() const;

    Ref<TextField> nameInput;
    Ref<UiText> nameErrorText;
    /// 0 for a boy, 1 for a girl.
    std::vector<Ref<Toggle>> genderToggles;
    Ref<Popup> popup;

protected:
    void OnEnable() override;

private:
    static Ref<ChangeNameGender>& Made();
    void Apply();
};

} // namespace palomir
