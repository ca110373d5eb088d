// The HUD's count of the world's gift boxes the player has claimed.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

namespace palomir {

class UiText;

/// Waits up to 10 s of game time for the world's meta JSON; a world that counts its gift boxes
/// then shows "claimed/total", refreshed every second. A world without boxes hides it for good.
/// Main thread only.
class GiftboxCounter : public Component {
public:
    static constexpr float WAIT_SECONDS = 10.0f;
    static constexpr float REFRESH_SECONDS = 1.0f;

    /// Builds the counter under `parent` (the HUD), by its top left corner.
    static Ref<GiftboxCounter> Build(Ref<SceneObject> parent);

    Ref<SceneObject> panel;
    Ref<UiText> counterTxt;

    void Refresh();

protected:
    void OnStart() override;
};

} // namespace palomir
