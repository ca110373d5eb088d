// An event at a steady pace while shown.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

/// Raises `action` every `delay` seconds of real time while enabled, the first time after
/// `delay`.
class SequenlyCall : public Component {
public:
    Event<> action;
    float delay = 8.0f;

protected:
    void OnEnable() override;
};

} // namespace palomir
