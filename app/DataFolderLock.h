// Holding the data folder for this process.
#pragma once

#include <string>

namespace palomir {

/// Makes the data folder, checks that it can be written, and holds it against other
/// processes until destroyed. Every failure is one sentence for the player.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Acquire(const std::string& folder, std::string* error);
    void Release();

    /// The default data folder: the XDG data folder's "palomir", and for a server given on the
    /// command line a sub-folder named after its address.
    static std::string DefaultFolder(const std::string& serverUrl);
    /// The device id kept in the folder, made and stored safely on the first start. False with
    /// one sentence when it can be neither read nor made.
    static bool LoadOrCreateDeviceId(const std::string& folder, std::string* id,
                                     std::string* error);

private:
    int descriptor = -1;
};

} // namespace palomir
