// The player's device settings: sound, frame rate, graphics quality, render distance and
// field of view.
#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace palomir {

class Popup;
class Slider;
class Toggle;
class UiText;

/// The settings popup. The five settings live in the preferences under "Setting_" + name, are
/// loaded and applied once at start-up, mirrored in `SettingProps` (which the camera reads for
/// the field of view) and applied again as the player changes a control. A slider applies at
/// most once a frame, with its last value, at the end of the frame; a change of another slider
/// first applies the pending one.
class SettingPopup : public Component {
public:
    static constexpr const char* SETTING_PREF = "Setting_";
    static constexpr int DEFAULT_SFX = 1;
    static constexpr int DEFAULT_FPS = 1;
    static constexpr int DEFAULT_RD = 15;
    static constexpr int DEFAULT_FOV = 68;

    /// The settings by name ("SFX", "FPS", "GQ", "RD", "FOV"); the one copy in memory.
    static std::map<std::string, int>& SettingProps();
    /// Reads the five settings, with their defaults, and applies sound, frame rate and quality.
    static void LoadSetting();
    /// Stores a setting in the preferences and in `SettingProps`.
    static void ApplyPropSetting(const std::string& name, int value);
    /// The global sound volume the settings ask for, 0 or 1.
    static float Volume();

    /// Builds the popup under `root`, hidden.
    static Ref<SettingPopup> Build(Ref<SceneObject> root);

    /// The popup registry calls it once at its start.
    void Init();
    /// Puts the stored values into the controls.
    void ShowToView();
    /// Runs `action` at the end of this frame, replacing what `slider` had pending there; a
    /// pending action of another slider runs at once first.
    void ExecuteLater(Slider& slider, std::function<void()> action);
    void Open();
    void Hide();

    Ref<Toggle> sfxTgl;
    Ref<Slider> fps;
    Ref<Slider> graphicQuality;
    Ref<Slider> renderDistance;
    Ref<Slider> fov;
    Ref<Popup> popup;

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    void Listen(Slider& slider, void (*apply)(float value));
    void RunPending();

    /// What each slider stands at, in the player's words, beside it.
    struct ValueText {
        Ref<Slider> slider;
        Ref<UiText> text;
        std::string (*describe)(int value);
    };
    std::vector<ValueText> valueTexts;
    Ref<Slider> currentSettingProp;
    std::function<void()> waitingAction;
    RoutineHandle sliderDelaySetting;
};

} // namespace palomir
