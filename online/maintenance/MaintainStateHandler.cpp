/*
 * Reads the flag from `ServerStateChecker` once per enable or disable and raises it plain, then
 * negated; a change while the object stays enabled raises nothing here.
 */
#include "online/maintenance/MaintainStateHandler.h"

#include "online/maintenance/ServerStateChecker.h"

namespace palomir {

void MaintainStateHandler::OnEnable()
{
    const bool maintaining = ServerStateChecker::IsServerMaintaining();
    onEnableEvent.Raise(maintaining);
    onEnableEventRevertState.Raise(!maintaining);
}

void MaintainStateHandler::OnDisable()
{
    const bool maintaining = ServerStateChecker::IsServerMaintaining();
    onDisableEvent.Raise(maintaining);
    onDisableEventRevertState.Raise(!maintaining);
}

} // namespace palomir
