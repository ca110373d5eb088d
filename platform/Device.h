// Facts about the device the game runs on, the player's folders and the picture album.
#pragma once

#include "platform/device/PictureFolder.h"

#include <cstdint>

namespace palomir {

/// What the operating system says about this machine. Any thread.
class Device {
public:
    /// Physical memory in megabytes (1024 * 1024 bytes), or 0 when it cannot be read.
    static int64_t SystemMemoryMegabytes();
};

} // namespace palomir
