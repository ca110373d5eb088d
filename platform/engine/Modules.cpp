#include "platform/Engine.h"

namespace palomir {

void InstallWindowModule();
void InstallInputModule();
void InstallUiModule();

// Each platform module that takes part in the frame installs itself here, in start order:
// its start and stop, and its frame hooks.
void InstallPlatformModules()
{
    InstallWindowModule();
    InstallInputModule();
    InstallUiModule();
}

} // namespace palomir
