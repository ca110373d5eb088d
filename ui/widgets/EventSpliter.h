// One switch, told both ways round.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

/// At the end of the frame of `Invoke(value)`, raises `onBool(value)`, then
/// `onBoolReversed(!value)`: one toggle shows one panel and hides another.
class EventSpliter : public Component {
public:
    void Invoke(bool value);

    Event<bool> onBool;
    Event<bool> onBoolReversed;
};

} // namespace palomir
