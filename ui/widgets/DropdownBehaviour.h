// Opens and closes a drop-down's content.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// `ToggleDropdown` shows `dropdownContent` when hidden and hides it when shown.
class DropdownBehaviour : public Component {
public:
    void ToggleDropdown();

    Ref<SceneObject> dropdownContent;
};

} // namespace palomir
