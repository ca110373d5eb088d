// Objects that go by themselves after a while: flashes, puffs, their sounds.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Destroys its object `seconds` of game time after it starts.
class TimedLife : public Component {
public:
    float seconds = 1.0f;

protected:
    void OnStart() override;
};

} // namespace palomir
