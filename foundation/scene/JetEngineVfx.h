// Marks the flame effects of jet engines.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// A marker with no behaviour: vehicles find their engine effects by it.
class JetEngineVfx : public Component {};

} // namespace palomir
