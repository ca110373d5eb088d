// Which of the device's world caches still hold what the server lacks.
#pragma once

#include <string>

namespace palomir {

/// Tells the start-up clean-up of old world caches which files to spare: a pending change cache
/// that holds edits, and a world's mob file while its mobs have changed since the last push
/// the server took.
class WorldCaches {
public:
    /// Installs `IsUnmerged` as the clean-up's test.
    static void Install();
    static bool IsUnmerged(const std::string& path);
};

} // namespace palomir
