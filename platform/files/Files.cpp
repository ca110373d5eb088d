/*
 * Reads, writes and lists files through POSIX calls, turning failures into a FileError that names
 * the action and the path. A write goes to a temporary file beside the target, which is synced and
 * then renamed over it, so a reader sees either the old contents or the new. Many steps first ask
 * ShouldFail, which counts operations process-wide and lets a test make the n-th one fail.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace palomir {
namespace {

constexpr size_t IO_CHUNK = 1 << 20;
constexpr mode_t SHARED_MODE = 0644;
constexpr mode_t OWNER_ONLY_MODE = 0600;
// Passed to mkdir alone, so the process's mask still narrows it, unlike the file modes, which
// fchmod sets exactly.
constexpr mode_t FOLDER_MODE = 0755;

std::atomic<int> failAt{0};
std::atomic<int> operations{0};
std::atomic<uint64_t> temporaryCounter{0};

/// Counts one operation; true when it is the one a test asked to fail.
bool ShouldFail()
{
    const int n = ++operations;
    const int target = failAt.load();
    return target > 0 && n == target;
}

// Takes the error as a value, so the caller's errno is read before formatting or clean-up can
// change it.
[[noreturn]] void Fail(std::string_view what, const std::string& path, int error)
{
    throw FileError(
        fmt::format("Could not {} {}: {}", what, path, std::system_category().message(error)));
}

// "a" gives ".", "/a" gives "/" and "/a/b" gives "/a", so the result can be opened as a folder
// whenever the path's folder exists.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileTime ToFileTime(const statx_timestamp& stamp)
{
    return FileTime(std::chrono::duration_cast<FileTime::duration>(
        std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
}

// Owns one file descriptor and closes it on every way out, exceptions included. A negative value
// means that there is nothing to close.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int Get() const { return fd; }
    /// Closes now; returns the error, or 0.
    int Close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

// Writes in pieces of at most 1 MiB, each counted as one operation: 2.5 MiB takes three when no
// write is short or interrupted.
void WriteAll(int fd, std::span<const uint8_t> bytes, const std::string& path)
{
    size_t offset = 0;
    while (offset < bytes.size()) {
        const size_t size = std::min(IO_CHUNK, bytes.size() - offset);
        if (ShouldFail()) {
            // A full disk takes part of the data before it refuses.
            [[maybe_unused]] const ssize_t part = ::write(fd, bytes.data() + offset, size / 2);
            Fail("write", path, ENOSPC);
        }
        const ssize_t written = ::write(fd, bytes.data() + offset, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("write", path, errno);
        }
        // write may take less than it was offered; the next round goes on from the first byte not
        // taken.
        offset += static_cast<size_t>(written);
    }
}

// Syncs the folder entry, which fsync on the file itself does not cover. Write calls it after the
// rename, so an error from here reaches the caller with the new contents already in place.
void SyncFolder(const std::string& folder)
{
    const bool fail = ShouldFail();
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fail || fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        Fail("sync the folder", folder, fail ? EIO : errno);
    }
}

void WriteTemporary(const std::string& temporary, std::span<const uint8_t> bytes, FileAccess access)
{
    // With a mask of 077 a file asked for as 0644 is created as 0600, and fchmod then widens it.
    // An owner-only file is never wider than 0600, even before fchmod.
    const mode_t mode = access == FileAccess::OwnerOnly ? OWNER_ONLY_MODE : SHARED_MODE;
    if (ShouldFail()) {
        Fail("create", temporary, EACCES);
    }
    // O_EXCL refuses a name that already exists instead of writing into that file.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.Get() < 0) {
        Fail("create", temporary, errno);
    }
    // The mode asked for, whatever the process's mask.
    if (::fchmod(fd.Get(), mode) != 0) {
        Fail("set the mode of", temporary, errno);
    }
    WriteAll(fd.Get(), bytes, temporary);
    if (ShouldFail()) {
        Fail("sync", temporary, EIO);
    }
    if (::fsync(fd.Get()) != 0) {
        Fail("sync", temporary, errno);
    }
    // Decided before the close but acted on after it, so the descriptor is released even in a
    // simulated failure.
    const bool failClose = ShouldFail();
    const int closeError = fd.Close();
    if (failClose || closeError != 0) {
        Fail("close", temporary, failClose ? EIO : closeError);
    }
}

} // namespace

// Only a missing file gives nullopt; every other failure throws. A small non-empty file normally
// counts as three operations: the open, the read of the data and the read that finds the end.
std::optional<std::vector<uint8_t>> Files::Read(const std::string& path)
{
    if (ShouldFail()) {
        Fail("open", path, EIO);
    }
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        Fail("open", path, errno);
    }
    struct stat status{};
    if (::fstat(fd.Get(), &status) != 0) {
        Fail("read", path, errno);
    }
    // A folder can be opened for reading, so it is turned away here by name.
    if (S_ISDIR(status.st_mode)) {
        Fail("read", path, EISDIR);
    }
    std::vector<uint8_t> bytes;
    // The size is only a hint for the reservation. The loop reads until read returns 0, so files
    // that grow, or that report a size of 0 as those under /proc do, still come back whole.
    bytes.reserve(static_cast<size_t>(std::max<off_t>(status.st_size, 0)));
    std::vector<uint8_t> chunk(IO_CHUNK);
    for (;;) {
        if (ShouldFail()) {
            Fail("read", path, EIO);
        }
        const ssize_t got = ::read(fd.Get(), chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("read", path, errno);
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path)
{
    auto bytes = Read(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

// Either path holds the complete new contents or, on a failure up to the rename, its old contents
// stay. Writing less than 1 MiB of data normally counts six operations: create, write, sync,
// close, replace and sync the folder. Empty data skips the write and counts five.
void Files::Write(const std::string& path, std::span<const uint8_t> bytes, FileAccess access)
{
    // Named apart from the target, so that any name the file system takes can be written.
    const std::string temporary =
        fmt::format("{}/.write.{}.{}", FolderOf(path), ::getpid(), ++temporaryCounter);
    try {
        WriteTemporary(temporary, bytes, access);
        if (ShouldFail()) {
            Fail("replace", path, EIO);
        }
        // rename is atomic only within one file system, which is why the temporary file lies in
        // the target's own folder. If path is a symbolic link, the link itself is replaced, not
        // the file it points to.
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            Fail("replace", path, errno);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The new file is in place; this makes the rename itself survive a power cut.
    SyncFolder(FolderOf(path));
}

void Files::WriteText(const std::string& path, std::string_view text, FileAccess access)
{
    Write(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, access);
}

bool Files::Exists(const std::string& path)
{
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0;
}

bool Files::IsFolder(const std::string& path)
{
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Follows symbolic links, so a link whose target is gone gives nullopt. Unlike Read, it also
// treats a path that leads through a plain file (ENOTDIR) as absent.
std::optional<FileInfo> Files::Info(const std::string& path)
{
    struct statx status{};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        Fail("look at", path, errno);
    }
    FileInfo info;
    info.name = NameOf(path);
    info.path = path;
    info.isFolder = S_ISDIR(status.stx_mode);
    info.size = status.stx_size;
    info.modified = ToFileTime(status.stx_mtime);
    // The kernel sets the mask bit only when the file system reports a birth time; without the
    // bit, stx_btime means nothing.
    info.created =
        (status.stx_mask & STATX_BTIME) != 0 ? ToFileTime(status.stx_btime) : info.modified;
    return info;
}

// False means that there was nothing to delete. unlink does not remove folders, so a folder's path
// throws.
bool Files::Delete(const std::string& path)
{
    if (ShouldFail()) {
        Fail("delete", path, EIO);
    }
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        Fail("delete", path, errno);
    }
    return true;
}

// Makes each missing folder along the path: "/a/b" tries "/a" and then "/a/b". Doubled or trailing
// slashes only repeat a folder that exists by then. An empty path does nothing, and folders made
// before a failure stay.
void Files::CreateFolder(const std::string& path)
{
    if (IsFolder(path)) {
        return;
    }
    size_t next = path.find_first_not_of('/');
    while (next != std::string::npos && next <= path.size()) {
        const size_t slash = path.find('/', next);
        const std::string part = path.substr(0, slash);
        next = slash == std::string::npos ? std::string::npos : slash + 1;
        if (IsFolder(part)) {
            continue;
        }
        if (ShouldFail()) {
            Fail("create the folder", part, EACCES);
        }
        // Another process may make the folder between the test and mkdir, so EEXIST is accepted if
        // a folder is there now. Something else of that name is reported as ENOTDIR.
        if (::mkdir(part.c_str(), FOLDER_MODE) != 0 && !(errno == EEXIST && IsFolder(part))) {
            Fail("create the folder", part, errno == EEXIST ? ENOTDIR : errno);
        }
    }
}

std::vector<FileInfo> Files::List(const std::string& folder)
{
    if (ShouldFail()) {
        Fail("list", folder, EIO);
    }
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        Fail("list", folder, errno);
    }
    std::vector<FileInfo> entries;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // An entry deleted since readdir returned it, or a link that leads nowhere, has no
        // information and is left out.
        if (auto info = Info(prefix + std::string(name))) {
            entries.push_back(std::move(*info));
        }
    }
    ::closedir(dir);
    // Compares bytes, so "B" comes before "a"; readdir itself promises no order.
    std::sort(entries.begin(), entries.end(),
              [](const FileInfo& a, const FileInfo& b) { return a.name < b.name; });
    return entries;
}

void Files::SetModified(const std::string& path, FileTime time)
{
    const auto sinceEpoch = time.time_since_epoch();
    // floor keeps the nanoseconds from 0 to 999,999,999, as utimensat requires, for times before
    // 1970 too: -0.25 s becomes -1 s and 750,000,000 ns. UTIME_OMIT leaves the access time alone.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds);
    const timespec times[2] = {
        {0, UTIME_OMIT}, {static_cast<time_t>(seconds.count()), static_cast<long>(nanos.count())}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        Fail("set the time of", path, errno);
    }
}

// Restarts the count, so n is relative to this call: 1 fails the next counted operation and 0
// turns failures off.
void Files::FailAtOperation(int n)
{
    operations = 0;
    failAt = n;
}

int Files::OperationCount()
{
    return operations.load();
}

// Leaves the target set by FailAtOperation in place, so that operation number can come up again.
void Files::ResetOperationCount()
{
    operations = 0;
}

} // namespace palomir
