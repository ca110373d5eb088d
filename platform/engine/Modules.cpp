#include "platform/Engine.h"

namespace palomir {

void InstallWindowModule();
void InstallInputModule();
void InstallPhysicsModule();
void InstallRenderModule();
void InstallUiModule();

// Each platform module that takes part in the frame installs itself here, in start order:
// its start and stop, and its frame hooks. The UI draws after the 3D cameras.
void InstallPlatformModules()
{
    InstallWindowModule();
    InstallInputModule();
    InstallPhysicsModule();
    InstallRenderModule();
    InstallUiModule();
}

} // namespace palomir
