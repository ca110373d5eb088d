// Helpers for the dialogs that every screen shares.
#pragma once

#include "platform/Ref.h"

#include <functional>
#include <string>

namespace palomir {

class Button;
class Column;
class Popup;
class SceneObject;
class UiText;

/// Builds a themed dialog on a canvas of its own among the shared popups, and leaves it
/// hidden. Its canvas outlives scene changes.
Ref<Popup> SharedDialog(const std::string& name, const std::function<void(Column&)>& body);
/// The always active root of a shared dialog, for the component that runs it: one on the hidden
/// dialog itself would not wake, nor be reachable as an instance, until first shown.
SceneObject& DialogRoot(const Popup& popup);
/// The text of a dialog's title band.
Ref<UiText> DialogTitle(const Popup& popup);
/// The close button in a dialog's title band.
Ref<Button> DialogClose(const Popup& popup);
/// The `index`-th button of the button row at the foot of a dialog, and its label.
Ref<Button> FooterButton(const Popup& popup, int index);
Ref<UiText> FooterLabel(const Popup& popup, int index);

} // namespace palomir
