/*
 * Reads, writes, dates and deletes whole byte files by building a path and handing it to `Files`.
 * Paths are joined as plain text, so a folder argument has to end with "/" for the file to land
 * inside it. The load and save calls catch `FileError` and log it; the delete, date, clear and
 * temp calls have no handler, so one thrown there reaches the caller.
 */
#include "foundation/files/AssetCollection.h"

#include "foundation/files/DataManager.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace palomir {
namespace {

constexpr const char* TEMP_FOLDER = "/Temps/";

// Adds no separator: "/a/b.bin" lands inside the data folder, while "a/b.bin" would be glued to a
// folder name that does not end with "/".
std::string InData(const std::string& path)
{
    return DataManager::PersistentDataPath() + path;
}

int64_t ModifiedSeconds(const std::string& path)
{
    const auto info = Files::Info(path);
    if (!info) {
        return 0;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(info->modified.time_since_epoch())
        .count();
}

} // namespace

std::optional<std::vector<uint8_t>> AssetCollection::LoadBinary(const std::string& folder,
                                                                const std::string& fileName)
{
    const std::string folderPath = InData("/" + folder);
    try {
        Files::CreateFolder(folderPath);
        auto bytes = Files::Read(folderPath + fileName);
        if (!bytes) {
            Log::Warning("{}{} does not exist", folderPath, fileName);
        }
        return bytes;
    } catch (const FileError& error) {
        Log::Warning("{}", error.what());
        return std::nullopt;
    }
}

std::optional<std::vector<uint8_t>> AssetCollection::LoadBinary(const std::string& fullPath)
{
    try {
        auto bytes = Files::Read(fullPath);
        if (!bytes) {
            Log::Error("{} does not exist", fullPath);
        }
        return bytes;
    } catch (const FileError& error) {
        Log::Error("{}", error.what());
        return std::nullopt;
    }
}

bool AssetCollection::SaveBinary(const std::string& folder, const std::string& fileName,
                                 std::span<const uint8_t> bytes)
{
    const std::string folderPath = InData("/" + folder);
    try {
        Files::CreateFolder(folderPath);
        Files::Write(folderPath + fileName, bytes);
        return true;
    } catch (const FileError& error) {
        Log::Error("{}", error.what());
        return false;
    }
}

// Creates no folder, unlike the two-part form, and returns nothing, so a failure shows only in the
// log.
void AssetCollection::SaveBinary(const std::string& fullPath, std::span<const uint8_t> bytes)
{
    try {
        Files::Write(fullPath, bytes);
    } catch (const FileError& error) {
        Log::Error("{}", error.what());
    }
}

void AssetCollection::DeleteFile(const std::string& folder, const std::string& fileName)
{
    Files::Delete(InData("/" + folder + fileName));
}

void AssetCollection::DeleteFile(const std::string& path)
{
    Files::Delete(InData(path));
}

int64_t AssetCollection::GetFileModifiedUnixTime(const std::string& folder,
                                                 const std::string& fileName)
{
    return ModifiedSeconds(InData("/" + folder + fileName));
}

int64_t AssetCollection::GetFileModifiedUnixTime(const std::string& path)
{
    return ModifiedSeconds(InData(path));
}

void AssetCollection::ClearFilesInPath(const std::string& folder,
                                       const std::function<bool(const FileInfo&)>& predicate)
{
    const std::string folderPath = InData("/" + folder);
    // Made first so that the listing has a folder to read. If a delete below throws midway, the
    // files already removed stay removed and the rest are not visited.
    Files::CreateFolder(folderPath);
    for (const FileInfo& entry : Files::List(folderPath)) {
        if (!entry.isFolder && predicate(entry)) {
            Files::Delete(entry.path);
        }
    }
}

void AssetCollection::ClearTemp()
{
    ClearFilesInPath(TEMP_FOLDER, [](const FileInfo&) { return true; });
}

std::string AssetCollection::WriteToTemp(const std::string& fileName,
                                         std::span<const uint8_t> bytes)
{
    const std::string folderPath = InData(TEMP_FOLDER);
    Files::CreateFolder(folderPath);
    const std::string path = folderPath + fileName;
    Files::Write(path, bytes);
    // Reached only when the write did not throw. The path already includes the data folder, so it
    // suits the full-path `LoadBinary`; the one-part `DeleteFile` would prepend that folder a
    // second time.
    return path;
}

} // namespace palomir
