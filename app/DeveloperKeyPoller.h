// The developers' keys in a world opened without the start-up.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Polls the developers' keys each frame while no root object does: a world opened straight
/// from the command line has no root.
class DeveloperKeyPoller : public Component {
protected:
    void OnFrame() override;
};

} // namespace palomir
