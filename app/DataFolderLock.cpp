/*
 * Prepares a folder for the game's data and holds it for one process at a time. Acquire makes the
 * folder, proves it writable and takes an flock, whose descriptor the object keeps until Release
 * or destruction. The static helpers hold no state: one picks the folder's path, the other reads
 * or creates the device id inside it. Callers acquire before loading the id, so that two starting
 * processes cannot each write a different one.
 */
#include "app/DataFolderLock.h"

#include "platform/Files.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

namespace palomir {

namespace {

// Release leaves this file in place: the flock on it marks the folder as taken, not its existence.
constexpr const char* LOCK_FILE = ".lock";
constexpr const char* PROBE_FILE = ".write-test";
constexpr const char* DEVICE_ID_FILE = "device_id";
constexpr size_t DEVICE_ID_LENGTH = 32;

bool Fail(std::string* error, std::string sentence)
{
    // A null `error` is allowed here; the caller then gets only the false.
    if (error) {
        *error = std::move(sentence);
    }
    return false;
}

bool IsDeviceId(const std::string& text)
{
    return text.size() == DEVICE_ID_LENGTH &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string NewDeviceId()
{
    // Each draw gives 32 bits, padded to eight hex digits, so four draws fill the 32 characters
    // that IsDeviceId demands.
    std::random_device entropy;
    std::string id;
    while (id.size() < DEVICE_ID_LENGTH) {
        id += fmt::format("{:08x}", entropy());
    }
    return id.substr(0, DEVICE_ID_LENGTH);
}

/// A folder name for a server address: its host and port, safe for any file system.
std::string FolderNameFor(const std::string& serverUrl)
{
    std::string rest = serverUrl.substr(serverUrl.find("://") + 3);
    rest = rest.substr(0, rest.find('/'));
    std::string name;
    for (char c : rest) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
        name += plain ? c : '_';
    }
    return name.empty() ? "server" : name;
}

} // namespace

DataFolderLock::~DataFolderLock()
{
    Release();
}

bool DataFolderLock::Acquire(const std::string& folder, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        return Fail(error, fmt::format("The data folder {} cannot be made.", folder));
    }
    const fs::path probe = fs::path(folder) / PROBE_FILE;
    const int probeFd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (probeFd < 0) {
        return Fail(error, fmt::format("The data folder {} is not writable.", folder));
    }
    ::close(probeFd);
    ::unlink(probe.c_str());

    const fs::path lockPath = fs::path(folder) / LOCK_FILE;
    // An flock belongs to the open file, which a child process would inherit; closing on exec
    // keeps a child from holding the folder after the game ends.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Fail(error, fmt::format("The data folder {} is not writable.", folder));
    }
    // LOCK_NB makes a taken folder fail at once instead of waiting for the other process to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Fail(error,
                    fmt::format("Another Palomir is already using the data folder {}.", folder));
    }
    // An earlier hold is given up only now, so a failed Acquire leaves it as it was.
    Release();
    descriptor = fd;
    return true;
}

void DataFolderLock::Release()
{
    if (descriptor >= 0) {
        ::flock(descriptor, LOCK_UN);
        ::close(descriptor);
        // Resetting the descriptor makes a second Release, such as the destructor's, do nothing.
        descriptor = -1;
    }
}

std::string DataFolderLock::DefaultFolder(const std::string& serverUrl)
{
    std::filesystem::path base;
    // The XDG rules ask for an absolute path, so a relative value is passed over in favour of
    // HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    base /= "palomir";
    if (!serverUrl.empty()) {
        base = base / "servers" / FolderNameFor(serverUrl);
    }
    return base.string();
}

bool DataFolderLock::LoadOrCreateDeviceId(const std::string& folder, std::string* id,
                                          std::string* error)
{
    const std::string path = folder + "/" + DEVICE_ID_FILE;
    std::optional<std::string> stored;
    try {
        // No value leads to a new id below, but a read error refuses, so that a failing disk
        // cannot replace the stored id.
        stored = Files::ReadText(path);
    } catch (const FileError&) {
        return Fail(error, fmt::format("The device id in {} cannot be read.", path));
    }
    if (stored) {
        std::string text = *stored;
        // The id is stored with a line break after it, which must go before the length is checked.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        if (!IsDeviceId(text)) {
            // Making a new one would silently swap the player's account: leave that to them.
            return Fail(error, fmt::format("The device id in {} is damaged; it names this "
                                           "player's account, so restore it from a backup.",
                                           path));
        }
        *id = text;
        return true;
    }
    const std::string made = NewDeviceId();
    try {
        // The caller's `id` is set only after this write succeeds, so no run goes on with an id
        // that the next start would not find.
        Files::WriteText(path, made + "\n", FileAccess::OwnerOnly);
    } catch (const FileError&) {
        return Fail(error, fmt::format("The device id cannot be stored in {}.", folder));
    }
    *id = made;
    return true;
}

} // namespace palomir
