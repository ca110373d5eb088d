// Offers an app-open ad when the game comes back to the front.
#pragma once

#include "foundation/lifetime/Singleton.h"

#include <vector>

namespace palomir {

/// In a scene that wants app-open ads (`isShowAoA`), asks the hub for one 3 seconds after the
/// start, when the application resumes more than 3 seconds after a scene was loaded, and when
/// the back-quote key goes down. The hub shows it only when the pacing timer allows.
class AppOpenAdPresenter : public Singleton<AppOpenAdPresenter> {
public:
    static constexpr float SETTLE_SECONDS = 3.0f;

    bool isShowAoA = false;
    std::vector<Ref<SceneObject>> obj;

    void ShowAdIfReady();
    /// Activates every object of `obj`.
    void GameActive();

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPause(bool paused) override;

private:
    double sceneLoadedAt = 0.0;
};

} // namespace palomir
