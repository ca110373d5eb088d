/*
 * Packs the online part of the start-up into a set of hooks and hands it to GlobalData, which runs
 * them. The root-start hook sets the owners and adds the service components, and the start-up hook
 * then looks up the ServiceManager added there to initialise it. LoadIdentity is a routine that
 * holds until the player's info is ready, and BlueprintOwnedData loads in the hook for after it.
 */
#include "online/OnlineServices.h"

#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "online/ads/NativeStream.h"
#include "online/analytics/BatchLogger.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/player/BlueprintOwnedData.h"
#include "online/player/CurrencyData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/review/InAppReview.h"
#include "online/services/ServiceManager.h"
#include "online/sync/DataSynchronizer.h"
#include "online/textures/TextureRequester.h"
#include "platform/Ads.h"
#include "platform/Scene.h"

namespace palomir {

namespace {

/// Only rewarded ads fill unless a setting asks for the others, so a player is not pestered.
void ApplyAdFill()
{
    AdMediation::SetFill(AdFormat::Interstitial, Settings::GetBool("ads_fill_interstitial", false));
    AdMediation::SetFill(AdFormat::AppOpen, Settings::GetBool("ads_fill_app_open", false));
    AdMediation::SetFill(AdFormat::Banner, Settings::GetBool("ads_fill_banner", false));
    AdMediation::SetFill(AdFormat::Native, Settings::GetBool("ads_fill_native", false));
    // The house ads speak for the game itself, so they lead to its store page.
    NativeAds::SetHouseLink(Settings::GetString("store_page_url", ""));
}

Routine LoadIdentity(GlobalData& root)
{
    // The maintenance check is only started here; the routine does not wait for its answer.
    if (const Ref<ServerStateChecker> checker = ServerStateChecker::Instance()) {
        checker->CheckServerState();
    }
    PlayerGlobalInfo::Load(root);
    // The routine ends only once the info reports itself initialised, so whatever awaits it can
    // count on the player's identity.
    co_await WaitUntil([] { return PlayerGlobalInfo::IsInitialized(); });
}

} // namespace

void OnlineServices::Install()
{
    GlobalData::OnlineHooks hooks;
    hooks.onRootStart = [](GlobalData& root) {
        DataCenter::SetPersistentOwner(root);
        TextureRequester::SetDownloadOwner(root);
        DataCenter::ClearToken();
        // Each of the four components is added only when it has no instance yet, so a root that
        // starts again does not get a second one.
        if (!ServerStateChecker::Instance()) {
            root.Owner().AddComponent<ServerStateChecker>();
        }
        if (!ServiceManager::Instance()) {
            root.Owner().AddComponent<ServiceManager>();
        }
        if (!InAppReview::Instance()) {
            root.Owner().AddComponent<InAppReview>();
        }
        if (!NativeStreamMgr::Instance()) {
            root.Owner().AddComponent<NativeStreamMgr>();
        }
    };
    hooks.onStartUp = [](GlobalData& root) {
        ApplyAdFill();
        // When the root carries no ServiceManager, its Init is skipped and the rest of the hook
        // still runs.
        if (auto* hub = root.Owner().GetComponent<ServiceManager>()) {
            hub->Init();
        }
        TextureRequester::Clear();
        ServerStateChecker::ResetMaintainState();
    };
    hooks.startSynchronizer = [](GlobalData& root) { DataSynchronizer::Init(root); };
    hooks.loadIdentity = LoadIdentity;
    hooks.afterIdentity = [](GlobalData& root) { BlueprintOwnedData::Load(root); };
    hooks.onFocusLost = [] {
        BatchLogger::Push();
        CurrencyData::Push();
    };
    GlobalData::SetOnlineHooks(std::move(hooks));
}

} // namespace palomir
