// A titled popup, built in one call.
#pragma once

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace palomir {

class Column;
class Popup;
class SceneObject;

/// A popup under `root` (a canvas or a screen): a cream panel with a coloured title band, a
/// close button bound to Escape, and a body column that `body` fills. It starts shown.
Ref<Popup> Dialog(Ref<SceneObject> root, const std::string& title,
                  const std::function<void(Column&)>& body);

/// Makes the close button of a popup built by `Dialog`, and Escape, call `onClose` instead of
/// only hiding it: for panels whose closing does more, such as asking for an interstitial.
void OnDialogClose(Popup& popup, std::function<void()> onClose);

/// A panel without a popup's dimmer: cream, rounded, with a shadow and an optional title band,
/// placed by `anchor` (a point of the parent, e.g. {0, 1} top left) and `size` (0 on an axis
/// fits the content). Returns the body column's object.
Ref<SceneObject> Panel(Ref<SceneObject> parent, const std::string& title, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, const std::function<void(Column&)>& body);

} // namespace palomir
