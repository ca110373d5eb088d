// Facts about the device the game runs on, the player's folders and the picture album.
#pragma once

#include "platform/device/PictureFolder.h"

#include <cstdint>
#include <string_view>

namespace palomir {

/// What the operating system says about this machine. Any thread.
class Device {
public:
    /// Physical memory in megabytes (1024 * 1024 bytes), or 0 when it cannot be read.
    static int64_t SystemMemoryMegabytes();
    /// Hands an http or https address to the desktop's browser, without waiting for it. False,
    /// and nothing started, for any other address or when no browser could be started.
    static bool OpenUrl(std::string_view url);
    /// Whether `OpenUrl` would take this address: http or https, with a host, and no spaces or
    /// control characters.
    static bool IsOpenableUrl(std::string_view url);
};

} // namespace palomir
