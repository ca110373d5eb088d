#include "platform/Engine.h"

namespace palomir {

// Each platform module that takes part in the frame installs itself here, in start order:
// its start and stop, and its frame hooks.
void InstallPlatformModules()
{
}

} // namespace palomir
