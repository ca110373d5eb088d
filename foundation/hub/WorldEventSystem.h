// Game-wide named events that quests and achievements listen to.
#pragma once

#include "platform/Event.h"

#include <string>
#include <string_view>

namespace palomir {

/// Named events ("RunInMeter", "BlockDestroy", ...) and the block-use event. Main thread only.
class WorldEventSystem {
public:
    /// The event of this name, made on first use.
    static Event<>& Named(std::string_view eventName);
    /// Raises the named event; nothing happens when it has no listeners.
    static void Trigger(std::string_view eventName);
    /// Raised with the block id for every placement attempt that passed the inventory test.
    static Event<int>& BlockUse();
};

} // namespace palomir
