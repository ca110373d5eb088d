/*
 * Schedules the destruction of an object at the moment it starts.
 */
#include "actors/effects/TimedLife.h"

#include "foundation/commons/Commons.h"

namespace palomir {

void TimedLife::OnStart()
{
    Commons::SetTimeout(*this, seconds, [this] { Owner().Destroy(); });
}

} // namespace palomir
