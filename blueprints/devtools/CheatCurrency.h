// A developer's shortcut to a full wallet.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Put into a scene, sets the player's coins and gems to `FULL` when it starts, taking away
/// whatever lies above. For trying things out: no shipped scene carries it.
class CheatCurrency : public Component {
public:
    static constexpr int FULL = 999999;

protected:
    void OnStart() override;
};

} // namespace palomir
