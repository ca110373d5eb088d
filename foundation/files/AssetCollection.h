// Whole byte files in the data folder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace palomir {

struct FileInfo;

/// Byte files under the data folder. The two-part forms join data folder + "/" + folder + file
/// name, as they are; the one-part `DeleteFile` and `GetFileModifiedUnixTime` join data folder
/// + path; the full-path `LoadBinary` and `SaveBinary` take the path unchanged. Saving replaces
/// a file whole or not at all. Any thread; two writers of one file at once are not guarded
/// against.
class AssetCollection {
public:
    /// Creates the folder if missing, then every byte of the file; nothing, with a warning
    /// logged, on any failure (a missing file included).
    static std::optional<std::vector<uint8_t>> LoadBinary(const std::string& folder,
                                                          const std::string& fileName);
    /// Every byte of the file at that path; nothing, with an error logged, on any failure.
    static std::optional<std::vector<uint8_t>> LoadBinary(const std::string& fullPath);
    /// Creates the folder if missing and replaces the file with the bytes. A failure is logged
    /// as an error, and the old file stays; false then.
    static bool SaveBinary(const std::string& folder, const std::string& fileName,
                           std::span<const uint8_t> bytes);
    static void SaveBinary(const std::string& fullPath, std::span<const uint8_t> bytes);

    /// Deletes the file if it exists; other failures throw `FileError`.
    static void DeleteFile(const std::string& folder, const std::string& fileName);
    static void DeleteFile(const std::string& path);

    /// The last write, in whole seconds since 1970 UTC (the fraction dropped); 0 for no file.
    static int64_t GetFileModifiedUnixTime(const std::string& folder, const std::string& fileName);
    static int64_t GetFileModifiedUnixTime(const std::string& path);

    /// Creates the folder if missing, then deletes each file directly in it (never in its
    /// sub-folders) for which the predicate holds. Failures throw `FileError`.
    static void ClearFilesInPath(const std::string& folder,
                                 const std::function<bool(const FileInfo&)>& predicate);
    /// Empties data folder + "/Temps/" of its files, creating it if missing.
    static void ClearTemp();
    /// Writes the bytes to that name in data folder + "/Temps/" and returns the full path.
    static std::string WriteToTemp(const std::string& fileName, std::span<const uint8_t> bytes);
};

} // namespace palomir
