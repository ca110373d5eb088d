// The HUD's run timer and its reset popup.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <string>

namespace palomir {

class Popup;
class UiText;

/// Shows the running time of a timed run, once a second, while a run timer exists or a stored
/// run is resumed; hidden otherwise. Its reset popup puts the player back at the course's
/// configured checkpoint or at the spawn point. Main thread only.
class TimerVisualize : public Component {
public:
    static constexpr float TICK_SECONDS = 1.0f;
    static constexpr const char* NOT_FOUND_MESSAGE = "Checkpoint not found";

    /// "mm:ss": whole minutes (not limited to 59) and the seconds within the minute.
    static std::string FormatTime(float seconds);
    /// The analytics progress: highest track × 100 + its step, 0 without a bar.
    static int CurrentProgress();

    void ShowPopupReset();
    /// Teleports to the remote setting "checkpoint_" + the highest track shown.
    void BackToLastCheckPoint();
    /// Ends the run and goes back to the spawn point.
    void BackToSpawn();

    // Set by the layout.
    Ref<UiText> timerText;
    Ref<Popup> resetPopup;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    void HidePopup();
    void Tick();
    static void LogReset();
};

} // namespace palomir
