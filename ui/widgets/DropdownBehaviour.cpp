/*
 * Flips the content's own active flag, whatever its parents' state.
 */
#include "ui/widgets/DropdownBehaviour.h"

namespace palomir {

void DropdownBehaviour::ToggleDropdown()
{
    if (SceneObject* content = dropdownContent.Get()) {
        content->SetActive(!content->ActiveSelf());
    }
}

} // namespace palomir
