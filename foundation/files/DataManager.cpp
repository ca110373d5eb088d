/*
 * Turns object graphs into files and back, with `Nrbf` doing the encoding and `Files` the disk
 * work. Each path starts from `PersistentDataPath`, so the data folder has to be set before any
 * save, load or delete.
 */
#include "foundation/files/DataManager.h"

#include "foundation/settings/DataFolder.h"
#include "platform/Files.h"

#include <stdexcept>

namespace palomir {

const std::string& DataManager::PersistentDataPath()
{
    // Before the program sets the folder, a path would point at the root of the disk.
    const std::string& path = DataFolder::Path();
    if (path.empty()) {
        throw std::logic_error("the data folder is used before it is set");
    }
    return path;
}

void DataManager::Save(const std::string& fileName, const std::string& location,
                       const NrbfValue& graph)
{
    const std::string folder = PersistentDataPath() + "/" + location;
    Files::CreateFolder(folder);
    std::vector<uint8_t> bytes;
    // The whole graph is encoded before the file is touched, so an encoding error returns with the
    // old file intact. The write stands outside the try block, so its errors reach the caller.
    try {
        bytes = Nrbf::Write(graph);
    } catch (const NrbfError& error) {
        Log::Error("{}", error.what());
        return;
    }
    Files::Write(folder + fileName, bytes);
}

NrbfValue DataManager::Load(const std::string& fileName, const std::string& location,
                            std::span<const std::shared_ptr<const NrbfClass>> listed,
                            NrbfValue defaultValue)
{
    // Built before the try block, so the `std::logic_error` for an unset folder escapes instead of
    // being turned into `defaultValue`.
    const std::string path = PersistentDataPath() + "/" + location + fileName;
    Log::Info("{}", path);
    try {
        const auto bytes = Files::Read(path);
        if (!bytes) {
            Log::Warning("{} does not exist", path);
            return defaultValue;
        }
        return Nrbf::Read(*bytes, listed);
    } catch (const std::exception& error) {
        Log::Warning("{}: {}", path, error.what());
        return defaultValue;
    }
}

void DataManager::Delete(const std::string& fileName, const std::string& location)
{
    Files::Delete(PersistentDataPath() + "/" + location + fileName);
}

} // namespace palomir
