/*
 * Asks for an app-open ad at the start, on a resume and on a key press, all through ShowAdIfReady,
 * which needs an ad service, a loaded ad and a scene that wants one.
 */
#include "online/ads/AppOpenAdPresenter.h"

#include "foundation/commons/Commons.h"
#include "online/ads/AdMediationService.h"
#include "online/services/ServiceManager.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace palomir {

void AppOpenAdPresenter::OnAwake()
{
    // Also set here, so the time is valid before any scene load has been reported.
    sceneLoadedAt = Clock::RealTime();
    SceneManager::OnSceneLoaded().Subscribe(
        *this, [this](const std::string&) { sceneLoadedAt = Clock::RealTime(); });
}

void AppOpenAdPresenter::OnStart()
{
    // The window keeps running while it is in the background on the desktop; nothing to set.
    Commons::SetTimeout(*this, [this] { ShowAdIfReady(); }, SETTLE_SECONDS);
}

void AppOpenAdPresenter::OnFrame()
{
    if (Input::GetKeyDown(Key::Backquote)) {
        ShowAdIfReady();
    }
}

void AppOpenAdPresenter::OnPause(bool paused)
{
    // `paused` is false when the application resumes, the only case that may offer an ad.
    if (paused || !ServiceManager::AdService()) {
        return;
    }
    // With a scene loaded at 100 seconds, a resume at 102 offers nothing and one at 104 does.
    if (Clock::RealTime() - sceneLoadedAt > SETTLE_SECONDS) {
        ShowAdIfReady();
    }
}

void AppOpenAdPresenter::ShowAdIfReady()
{
    const AdMediationService* ads = ServiceManager::AdService();
    if (ads && ads->IsAppOpenAdsReady() && isShowAoA) {
        ServiceManager::ShowAppOpen({});
    }
}

void AppOpenAdPresenter::GameActive()
{
    for (const Ref<SceneObject>& object : obj) {
        if (object) {
            object->SetActive(true);
        }
    }
}

} // namespace palomir
