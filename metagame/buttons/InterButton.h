// Asks for an interstitial ad whenever its button is pressed.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// On a button: every press asks for an interstitial ad, which the ad service's pacing may
/// refuse. On an object without a button it does nothing.
class InterButton : public Component {
protected:
    void OnStart() override;
};

} // namespace palomir
