/*
 * Combines three checks in order, so without the developer tools the key is not even polled.
 */
#include "blocklogic/data/AuthoringKey.h"

#include "foundation/settings/DeveloperTools.h"
#include "platform/Input.h"
#include "storage/world/WorldState.h"

namespace palomir {

bool AuthoringKey::IsHeld()
{
    return DeveloperTools::Enabled() && Input::IsHeld(Key::End) && WorldState::CanModify();
}

} // namespace palomir
