// A hidden gesture that opens developer tools.
#pragma once

#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace palomir {

/// Raises `OnTouch` when exactly `requiredTouchCount` fingers touch the screen and the first of
/// them began this frame, or when `pressKey` goes down while `holdKey` is held.
class DebugTouchTrigger : public Component {
public:
    Event<> OnTouch;
    int requiredTouchCount = 4;
    Key holdKey = Key::None;
    Key pressKey = Key::None;

protected:
    void OnFrame() override;
};

} // namespace palomir
