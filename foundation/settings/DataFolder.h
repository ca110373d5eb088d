// Where the player's data lies, and the device's identity kept in it.
#pragma once

#include <string>
#include <string_view>

namespace palomir {

/// The data folder of this run (the XDG data folder, or `--data-dir`), which one process at a
/// time holds, and the device id made once and kept in it: the player's account. The program
/// sets both before the first scene; everyone else reads them. Main thread only.
class DataFolder {
public:
    /// The folder, without a trailing separator. Files lie at Path() + "/" + location + name.
    static const std::string& Path();
    static void SetPath(std::string path);

    /// The id this device logs in with; empty until the program has read or made it.
    static const std::string& DeviceId();
    static void SetDeviceId(std::string id);
};

} // namespace palomir
