#include "foundation/root/LoadingScene.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"

namespace palomir {

void LoadingScene::OnStart()
{
    // TODO: lay out the loading screen's picture with the UI toolkit's pieces once it lands.
    Commons::WaitUntil(*this, [] { return GlobalData::IsWakeUp(); }, [this] { woken = true; });
}

} // namespace palomir
