// The first scene's loading screen.
#pragma once

#include "foundation/root/LoadingScreenView.h"
#include "platform/Scene.h"

namespace palomir {

/// Shows the loading screen until the start-up sequence has woken the game; the root then
/// changes scene. Its bar follows the start-up's progress smoothly.
class LoadingScene : public Component {
public:
    bool Woken() const { return woken; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    LoadingScreenView view;
    float shown = 0.0f;
    bool woken = false;
};

} // namespace palomir
