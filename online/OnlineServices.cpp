#include "online/OnlineServices.h"

#include "foundation/root/GlobalData.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/player/CurrencyData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Scene.h"

namespace palomir {

namespace {

Routine LoadIdentity(GlobalData& root)
{
    if (const Ref<ServerStateChecker> checker = ServerStateChecker::Instance()) {
        checker->CheckServerState();
    }
    PlayerGlobalInfo::Load(root);
    co_await WaitUntil([] { return PlayerGlobalInfo::IsInitialized(); });
}

} // namespace

void OnlineServices::Install()
{
    GlobalData::OnlineHooks hooks;
    hooks.onRootStart = [](GlobalData& root) {
        DataCenter::SetPersistentOwner(root);
        DataCenter::ClearToken();
        if (!ServerStateChecker::Instance()) {
            root.Owner().AddComponent<ServerStateChecker>();
        }
    };
    hooks.onStartUp = [](GlobalData&) {
        // TODO: start the ad services, then analytics and remote configuration, once they land;
        // clear the cached texture downloads once the texture cache lands.
        ServerStateChecker::ResetMaintainState();
    };
    hooks.loadIdentity = LoadIdentity;
    hooks.onFocusLost = [] {
        // TODO: push the batched analytics counts first, once analytics lands.
        CurrencyData::Push();
    };
    GlobalData::SetOnlineHooks(std::move(hooks));
}

} // namespace palomir
