// Files: the one layer that reads and writes the disk.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileInfo.h"

namespace palomir {

/// A file operation failed. The message names the path and the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Who may read a written file: everyone (the usual 0644), or its owner alone (0600, for
/// secrets).
enum class FileAccess { Shared, OwnerOnly };

/// Every read and write of the game's files. `Write` never leaves a half-written file: it
/// writes a temporary file beside the target, syncs it, renames it over the target and syncs
/// the folder, so after any failure the target holds the old bytes or the new ones, whole.
/// Paths are used as given (no joining or normalising). Any thread; calls on different files
/// may run at once, two writers of one file are not guarded against.
class Files {
public:
    /// Every byte of the file; nothing when it does not exist. Throws `FileError` for any other
    /// failure (a folder, no permission, a read error).
    static std::optional<std::vector<uint8_t>> Read(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    /// Replaces the file with exactly these bytes, atomically (see the class). The folder must
    /// exist. Throws `FileError`; the old file is then untouched.
    static void Write(const std::string& path, std::span<const uint8_t> bytes,
                      FileAccess access = FileAccess::Shared);
    static void WriteText(const std::string& path, std::string_view text,
                          FileAccess access = FileAccess::Shared);

    static bool Exists(const std::string& path);
    static bool IsFolder(const std::string& path);
    /// Nothing when the path does not exist.
    static std::optional<FileInfo> Info(const std::string& path);
    /// Removes a file (not a folder). False when it did not exist; throws `FileError` otherwise.
    static bool Delete(const std::string& path);
    /// Creates the folder and any missing parents; nothing when it exists. Throws `FileError`
    /// when it cannot, or when a file stands in the way.
    static void CreateFolder(const std::string& path);
    /// The files and folders directly in a folder, by name; throws `FileError` when the folder
    /// cannot be read.
    static std::vector<FileInfo> List(const std::string& folder);
    /// Sets the modification time, as a restore or a test may need.
    static void SetModified(const std::string& path, FileTime time);

    /// Tests: the nth file operation from now (1 is the next) fails as the disk would, and
    /// every later one works again; 0 turns failing off. Opening, each write, sync, close,
    /// rename, deletion, folder creation and each read count as one operation.
    static void FailAtOperation(int n);
    /// Operations counted since the last `FailAtOperation` or `ResetOperationCount`.
    static int OperationCount();
    static void ResetOperationCount();
};

} // namespace palomir

#include "platform/files/FolderListing.h"
