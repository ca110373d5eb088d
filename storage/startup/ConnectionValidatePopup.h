// The start-up's connection check, with a retry panel when the server cannot be reached.
#pragma once

#include "foundation/root/GlobalData.h"

namespace palomir {

class FadeGroup;

/// The start condition of the start-up: ready once the connectivity probes have reached the
/// server in this run. It stays invisible while they succeed; after three failed rounds it
/// fades in over the loading screen with a failure panel whose button checks again. The
/// loading panel's safety timer is held off meanwhile, so the start-up waits for the player.
/// Main thread only.
class ConnectionValidatePopup : public GlobalData::InitConditionProvider {
public:
    static constexpr float FADE_SECONDS = 0.5f;

    /// Builds the popup on a canvas of its own, in front of the loading panel.
    static Ref<ConnectionValidatePopup> Create();
    static bool IsReachedInternet();
    bool IsReady() const override { return IsReachedInternet(); }
    /// Hides the failure panel and runs the check again.
    void Retry();
    bool IsFailPanelShown() const;

    Ref<FadeGroup> canvasGroup;
    Ref<SceneObject> failPanel;

protected:
    void OnCreate() override;

private:
    void OnResult(bool reached);
};

} // namespace palomir
