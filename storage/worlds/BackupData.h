// The pending backup of a whole-file world, kept until the server has it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace palomir {

/// The last committed bytes of the player's open whole-file world, for an upload when a push
/// did not reach the server. One at a time: each backup replaces the file "_cache.bak" at the
/// top of the data folder.
struct BackupData {
    static constexpr const char* FILE_NAME = "_cache.bak";
    static constexpr const char* LOCATION = "/";

    int32_t worldId = 0;
    /// The whole-file world bytes, uncompressed.
    std::vector<uint8_t> mergedWorldData;
    /// The change log bytes, uncompressed.
    std::vector<uint8_t> snapshotData;
    int64_t worldTimestamp = 0;
    int64_t backupTime = 0;
    int32_t modifyCount = 0;

    /// Replaces the backup file. Write failures are logged.
    void Save() const;
    /// The backup, or nothing when there is none or it cannot be read (with a warning).
    static std::optional<BackupData> Load();
    /// Whether a backup waits for its upload.
    static bool Exists();
    static void Delete();
};

} // namespace palomir
