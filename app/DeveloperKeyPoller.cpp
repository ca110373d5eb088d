/*
 * Polls the developer tools once a frame, but only while GlobalData has no instance.
 */
#include "app/DeveloperKeyPoller.h"

#include "foundation/root/GlobalData.h"
#include "foundation/settings/DeveloperTools.h"

namespace palomir {

void DeveloperKeyPoller::OnFrame()
{
    if (!GlobalData::Instance()) {
        DeveloperTools::Poll();
    }
}

} // namespace palomir
