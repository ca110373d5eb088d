#include "ui/actions/GlobalStaticMethodCaller.h"

#include "community/hint/HintInstance.h"
#include "foundation/hub/Currency.h"
#include "online/ads/NativeHolder.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/GlobalCameraOverlayUI.h"
#include "ui/popups/GlobalUI.h"

namespace palomir {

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
    ServiceManager::ShowReward([](bool watched) {
        if (watched) {
            CurrencyData::UpdateCurrency(Currency::Gem, GEMS_PER_ADVERT, true);
        }
    });
}

void GlobalStaticMethodCaller::CurrencyConvert(int gemConvert)
{
    if (CurrencyData::GetCurrency(Currency::Gem) < gemConvert) {
        return;
    }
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
    // TODO: open the privacy policy's address (a setting) in the system browser once the
    // platform can open one.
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

void GlobalStaticMethodCaller::OnExitPotraitScreen()
{
    // TODO: turn the screen back to landscape, disable the screen's banner state, and after 6
    // frames on the root show an interstitial, load Home and ask it to open the mini-game list,
    // once the mini-games and their banners land.
}

} // namespace palomir
