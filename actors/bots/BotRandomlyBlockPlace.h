// A setting left on bot templates.
#pragma once

#include "platform/Scene.h"

#include <cstdint>

namespace palomir {

/// Placed on bots that were to place blocks at random; it has a setting and does nothing.
class BotRandomlyBlockPlace : public Component {
public:
    /// The layers of doors.
    uint32_t doorLayer = 0;
    void CheckDoor() {}
};

} // namespace palomir
