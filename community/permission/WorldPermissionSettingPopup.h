// The owner's choice of who may change the open world, and its permission key.
#pragma once

#include "platform/Scene.h"

#include <array>
#include <string>
#include <vector>

namespace palomir {

class Popup;
class Toggle;
class UiText;

/// Shows the open world's access setting to everyone and lets its owner change it, see the
/// permission key, copy it and have a new one issued. A change shows at once and is taken back,
/// with a toast, unless the server answers 200. Main thread only.
class WorldPermissionSettingPopup : public Component {
public:
    /// The panel of the open world's HUD, once built.
    static Ref<WorldPermissionSettingPopup> Instance() { return instance; }
    static void SetInstance(Ref<WorldPermissionSettingPopup> panel) { instance = panel; }

    struct Preset {
        int setting = 0;
        std::string label;
        std::string icon;
    };
    static constexpr int SETTING_COUNT = 3;
    static constexpr const char* KEY_LOCK = "keyChange";
    /// A change that no answer confirms within this many seconds of real time is taken back.
    static constexpr float ANSWER_TIMEOUT_SECONDS = 15.0f;
    static constexpr float UPDATING_MIN_SECONDS = 1.0f;
    static constexpr float UPDATING_MAX_SECONDS = 3.0f;

    /// The label and icon of each setting, by its value.
    static const std::array<Preset, SETTING_COUNT>& PresetPermissionInfo();

    void Open();
    void Close();
    /// Puts the summary and the toggles back to the world's stored setting.
    void SetupPermissionView();
    /// The summary button: the choice, unless the server is under maintenance.
    void ShowPermissionPopup();
    void ApplyChangePermission();
    void RequestShowKeyPopup();
    void RequestChangeKey();
    void CopyKeyToClipboard();

    // Set by the layout.
    Ref<Popup> popup;
    Ref<UiText> permissionText;
    Ref<UiText> permissionIcon;
    Ref<Popup> permissionPopup;
    std::array<Ref<Toggle>, SETTING_COUNT> permissionTgls;
    Ref<Popup> keyPopup;
    Ref<UiText> keyText;

protected:
    void OnStart() override;

private:
    static inline Ref<WorldPermissionSettingPopup> instance;
    void OnAllToggle(bool on);
    void SetToggles(int setting);
    void Restore(int attempt, int oldSetting);

    bool settingUp = false;
    int attempt = 0;
};

} // namespace palomir
