// The first scene's loading screen.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Shows the loading screen until the start-up sequence has woken the game; the root then
/// changes scene.
class LoadingScene : public Component {
public:
    bool Woken() const { return woken; }

protected:
    void OnStart() override;

private:
    bool woken = false;
};

} // namespace palomir
