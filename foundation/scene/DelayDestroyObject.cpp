/*
 * Destroys its own object through a timeout of DelayTime, set when the component starts.
 */
#include "foundation/scene/DelayDestroyObject.h"

#include "foundation/commons/Commons.h"

namespace palomir {

void DelayDestroyObject::OnStart()
{
    Commons::SetTimeout(*this, [this] { DestroyObject(); }, DelayTime);
}

void DelayDestroyObject::DestroyObject()
{
    Owner().Destroy();
}

} // namespace palomir
