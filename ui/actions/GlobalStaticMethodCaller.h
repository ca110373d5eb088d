// Actions that scene controls call directly, so a screen needs no code of its own for them.
#pragma once

#include <string>

namespace palomir {

class BannerState;
class Button;
class Object;

/// Each operation forwards to one service: popups, loading locks, toasts, analytics, adverts
/// and currency trades. Buttons and event hooks of any screen bind to them. Main thread only.
class GlobalStaticMethodCaller {
public:
    /// Gems a watched advert pays, and coins a gem buys.
    static constexpr int GEMS_PER_ADVERT = 5;
    static constexpr int COINS_PER_GEM = 100;
    static constexpr float NOTICE_SECONDS = 3.0f;

    static void ShowPopup(const std::string& popupName);
    static void ShowPopupCameraOverlay(const std::string& popupName);
    static void LoadScene(const std::string& sceneName);
    static void TriggerLockLoading(const std::string& lockx);
    static void TriggerLockLoading(const Object& lockx);
    static void TriggerUnlockLoading(const std::string& lockx);
    static void TriggerUnlockLoading(const Object& lockx);
    /// Clicks the button, as if the player had.
    static void ButtonTrigger(Button& button);
    /// A rewarded advert; five gems when it was watched to the end.
    static void AdsTo5Gem();
    /// Trades gems for a hundred coins each, when the player has them; nothing otherwise.
    static void CurrencyConvert(int gemConvert);
    static void TryLog(const std::string& paramName);
    static void ShowInter();
    /// In another player's world whose rules forbid the action, its message as a toast.
    static void NoticeRestrict(int ruleFlag);
    static void PushBackupSnapshotData();
    /// Adds gems.
    static void UpdateCurrency(int value);
    static void RequestNative();
    /// Opens the privacy policy (the setting "privacy_policy_url") in the desktop's browser.
    static void ShowPolicy();
    /// Opens the game's page in the store (the setting "store_page_url") in the desktop's
    /// browser; a toast tells the player when there is none to open.
    static void OpenStorePage();
    static void PushStackedNotice(const std::string& message);
    static void PushStackedNotice(const std::string& message, float duration);
    static void ShowHint(float duration);
    /// Leaves a portrait mini-game: its banner goes and, six frames later, an interstitial may
    /// show and Home opens on the mini-game list.
    static void OnExitPotraitScreen(BannerState* bannerState);
};

} // namespace palomir
