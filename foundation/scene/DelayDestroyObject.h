// An object that destroys itself after a while.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Destroys its object `DelayTime` seconds of game time after it starts.
class DelayDestroyObject : public Component {
public:
    float DelayTime = 0.0f;

    void DestroyObject();

protected:
    void OnStart() override;
};

} // namespace palomir
