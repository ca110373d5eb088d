// The owner's rule for visitors of the open world: flying, breaking, building, the time of day
// and the weather.
#pragma once

#include "platform/Scene.h"
#include "storage/world/WorldRule.h"

#include <array>
#include <string>

namespace palomir {

class Button;
class Popup;
class Toggle;
class UiImage;
class UiText;

/// Shows the open world's rule to everyone and lets its owner change it; a visitor's change
/// springs back. The rule is kept with the world's next commit and push, which closing the
/// panel brings about. Main thread only.
class WorldRuleSetting : public Component {
public:
    /// The panel of the open world's HUD, once built.
    static Ref<WorldRuleSetting> Instance() { return instance; }
    static void SetInstance(Ref<WorldRuleSetting> panel) { instance = panel; }

    static constexpr int TIME_MODES = 3;
    static constexpr int WEATHER_SETTINGS = 5;
    /// Local clock time: the start time does not apply.
    static constexpr int REALTIME_MODE = 2;
    /// One hour as a fraction of a day, in single precision.
    static constexpr float HOUR_STEP = 0.041666668f;
    static constexpr const char* TUTORIAL_KEY = "isCheckTutorial";
    static constexpr const char* WEATHER_HELP_PAGE = "weather";
    static constexpr float TOAST_SECONDS = 3.0f;
    static constexpr int WEATHER_NOTICE_FRAMES = 2;

    /// "hh:mm" of a fraction of a day, hours and minutes rounded halves to even.
    static std::string DayCycleTimeToString(float time);
    static const std::array<const char*, WEATHER_SETTINGS>& WeatherNames();

    void Open();
    /// Hides the panel; the owner's world is marked for its next commit.
    void Close();
    /// Shows the current world's rule, raising no change of its own.
    void LoadSetting();
    /// True for the owner; for anyone else a toast, the controls put back, and false.
    bool ValidatePermission();
    void OnChangeFlag(WorldRuleFlags flag, const Toggle& allowed);
    void OnTimeModeChange();
    void ChangeStartTime(int delta);
    void OnWeatherSettingChange();
    void TurnOnAllFlag();
    void SetStartTimeInputEnable(bool enable);

    // Set by the layout. Each pair: 0 allowed, 1 restricted.
    Ref<Popup> popup;
    std::array<Ref<Toggle>, 2> flyAllowTgl;
    std::array<Ref<Toggle>, 2> destructAllowTgl;
    std::array<Ref<Toggle>, 2> buildAllowTgl;
    std::array<Ref<Toggle>, TIME_MODES> timeModeTgls;
    Ref<UiText> startTime;
    Ref<Button> startTimeUp;
    Ref<Button> startTimeDown;
    Ref<UiImage> startTimefieldBg;
    Ref<SceneObject> weatherSettingRow;
    std::array<Ref<Toggle>, WEATHER_SETTINGS> weatherSettingTgls;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    static inline Ref<WorldRuleSetting> instance;
    void ListenToFlag(WorldRuleFlags flag, const Ref<Toggle>& allowed);
    void ShowChoice(const Ref<Toggle>* toggles, size_t count, int chosen);
    static int FirstOn(const Ref<Toggle>* toggles, size_t count);
    void OnHidden();

    bool loading = false;
    bool shown = false;
};

} // namespace palomir
