/*
 * Turns a click or an event hook into calls on the services behind it and keeps no state between
 * calls. Many functions pass their arguments straight on, while others first check the gem
 * balance, the current world's rule or a stored address and stop when it does not allow the
 * action. Paying for an advert and leaving a portrait mini-game finish later in callbacks, which
 * capture nothing, so they do not depend on the screen that started them.
 */
#include "ui/actions/GlobalStaticMethodCaller.h"

#include "community/hint/HintInstance.h"
#include "foundation/commons/Commons.h"
#include "foundation/hub/Currency.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "online/ads/BannerState.h"
#include "online/ads/NativeHolder.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "storage/home/RequestExecuter.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/GlobalCameraOverlayUI.h"
#include "ui/popups/GlobalUI.h"

namespace palomir {

namespace {

constexpr std::string_view PRIVACY_POLICY_SETTING = "privacy_policy_url";
constexpr std::string_view STORE_PAGE_SETTING = "store_page_url";
// Separate from NOTICE_SECONDS, though both are three seconds now, so changing one leaves the
// other as it is.
constexpr float STORE_NOTICE_SECONDS = 3.0f;
constexpr int EXIT_PORTRAIT_FRAMES = 6;

} // namespace

void GlobalStaticMethodCaller::ShowPopup(const std::string& popupName)
{
    GlobalUI::ShowPopup(popupName);
}

void GlobalStaticMethodCaller::ShowPopupCameraOverlay(const std::string& popupName)
{
    GlobalCameraOverlayUI::ShowPopup(popupName, Camera::Main());
}

void GlobalStaticMethodCaller::LoadScene(const std::string& sceneName)
{
    SceneManager::Load(sceneName);
}

void GlobalStaticMethodCaller::TriggerLockLoading(const std::string& lockx)
{
    LoadingPanel::Lock(lockx);
}

// The object is turned into a LockOwner here and in the matching unlock, so a lock taken with an
// object is released with that same object, not with a string.
void GlobalStaticMethodCaller::TriggerLockLoading(const Object& lockx)
{
    LoadingPanel::Lock(LockOwner(lockx));
}

void GlobalStaticMethodCaller::TriggerUnlockLoading(const std::string& lockx)
{
    LoadingPanel::Unlock(lockx);
}

void GlobalStaticMethodCaller::TriggerUnlockLoading(const Object& lockx)
{
    LoadingPanel::Unlock(LockOwner(lockx));
}

void GlobalStaticMethodCaller::ButtonTrigger(Button& button)
{
    button.OnClick().Raise();
}

void GlobalStaticMethodCaller::AdsTo5Gem()
{
    // The gems are paid inside the callback, once the result of the advert is known; a result of
    // false pays nothing.
    ServiceManager::ShowReward([](bool watched) {
        if (watched) {
            CurrencyData::UpdateCurrency(Currency::Gem, GEMS_PER_ADVERT, true);
        }
    });
}

// With 5 gems, converting 3 takes 3 gems and adds 300 coins; converting 6 returns before either
// balance changes. Having exactly the amount asked for is enough.
void GlobalStaticMethodCaller::CurrencyConvert(int gemConvert)
{
    if (CurrencyData::GetCurrency(Currency::Gem) < gemConvert) {
        return;
    }
    // The minus sign makes this a withdrawal, since UpdateCurrency takes a change to the balance
    // and not a new total.
    CurrencyData::UpdateCurrency(Currency::Gem, -gemConvert, true);
    CurrencyData::UpdateCurrency(Currency::Coin, gemConvert * COINS_PER_GEM, true);
}

void GlobalStaticMethodCaller::TryLog(const std::string& paramName)
{
    ServiceManager::TryLog(paramName);
}

void GlobalStaticMethodCaller::ShowInter()
{
    ServiceManager::ShowInter({});
}

// The answer of GetPermission is dropped, because the call is made for the message that its true
// argument asks for. When there is no current rule, nothing happens.
void GlobalStaticMethodCaller::NoticeRestrict(int ruleFlag)
{
    if (const WorldRule* rule = WorldState::CurrentRule()) {
        rule->GetPermission(static_cast<WorldRuleFlags>(ruleFlag), true);
    }
}

void GlobalStaticMethodCaller::PushBackupSnapshotData()
{
    WorldsModel::PushBackupData();
}

void GlobalStaticMethodCaller::UpdateCurrency(int value)
{
    CurrencyData::UpdateCurrency(Currency::Gem, value, true);
}

void GlobalStaticMethodCaller::RequestNative()
{
    NativeHolder::Show();
}

void GlobalStaticMethodCaller::ShowPolicy()
{
    const std::string address = Settings::GetString(PRIVACY_POLICY_SETTING, "");
    if (address.empty()) {
        Log::Info("No privacy policy address is set");
        return;
    }
    // A failure here goes to the log only; OpenStorePage also tells the player.
    if (!Device::OpenUrl(address)) {
        Log::Warning("The privacy policy could not be opened");
    }
}

void GlobalStaticMethodCaller::OpenStorePage()
{
    const std::string address = Settings::GetString(STORE_PAGE_SETTING, "");
    // The empty check comes first, so OpenUrl is not called without an address, and both failures
    // end in the same toast.
    if (address.empty() || !Device::OpenUrl(address)) {
        Log::Info("The store page could not be opened");
        StackedNoticeController::Push("The store page could not be opened", STORE_NOTICE_SECONDS);
    }
}

void GlobalStaticMethodCaller::PushStackedNotice(const std::string& message)
{
    StackedNoticeController::Push(message, NOTICE_SECONDS);
}

void GlobalStaticMethodCaller::PushStackedNotice(const std::string& message, float duration)
{
    StackedNoticeController::Push(message, duration);
}

void GlobalStaticMethodCaller::ShowHint(float duration)
{
    HintInstance::ResetHintTime(duration);
}

void GlobalStaticMethodCaller::OnExitPotraitScreen(BannerState* bannerState)
{
    // A desktop window has only the landscape orientation, so there is nothing to turn back.
    if (bannerState) {
        bannerState->SetEnabled(false);
    }
    // On the root, so that the wait outlives the screen that is closing.
    const Ref<GlobalData> root = GlobalData::Instance();
    // Without a root there is nothing to run the wait on, so the call ends here with the banner
    // disabled and no scene loaded.
    if (!root) {
        return;
    }
    // The order inside matters: the interstitial is requested first, then Home is loaded, and the
    // "MiniGames" request follows the load because it is meant for that scene.
    Commons::WaitSomeFrames(*root, EXIT_PORTRAIT_FRAMES, [] {
        ServiceManager::ShowInter(nullptr);
        SceneManager::Load("Home");
        RequestExecuter::Execute("MiniGames");
    });
}

} // namespace palomir
