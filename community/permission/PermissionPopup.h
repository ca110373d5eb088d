// The popup that explains the player's role in the open world and asks for the key.
#pragma once

#include "platform/Scene.h"

#include <string>

namespace palomir {

class PermissionViewBtn;
class Popup;
class UiText;

/// Tells a visitor whether their edits are kept and, in a world that takes a key, asks for
/// it. Follows a key accepted elsewhere while it is shown. Main thread only.
class PermissionPopup : public Component {
public:
    void Open();
    void Close();
    /// Text, picture and buttons by the role.
    void ResetView();
    /// Asks for the key.
    void ShowInput();
    /// Checks a key; an accepted one goes to the role button. A refusal forgets nothing.
    void RequestPassword(const std::string& key);

    /// The role popup's text for the open world.
    static std::string RoleText();

    // Set by the layout.
    Ref<Popup> popup;
    Ref<UiText> permissionText;
    Ref<UiText> permissionImg;
    Ref<SceneObject> okBtn;
    Ref<SceneObject> codeBtnGr;
    Ref<PermissionViewBtn> permissionViewBtn;

protected:
    void OnEnable() override;
    void OnPhysicsStep() override;
};

} // namespace palomir
