// A small file system of a test's own, to fill to the last byte.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace palomir {

/// A tmpfs of `BYTES` laid over a folder for one test, and gone again when dropped, whether the
/// test passed or not. As root it is mounted on the folder itself and unmounted when dropped
/// (lazily, should something still hold a file there). Without root, or where the system
/// refuses root a mount, it lives in the mount namespace of a new user namespace, held by a
/// small process that also ends with the test's own; a program reaches it only when started
/// through `Launcher()`, and the test through `Folder()`.
class SmallDisk {
public:
    static constexpr uint64_t BYTES = 8 << 20;

    explicit SmallDisk(std::filesystem::path folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    /// Lays the file system over the folder; an empty string once it is there, or a sentence
    /// saying why it cannot be. It is measured before it counts as there, so that a test
    /// never fills a real disk.
    std::string Mount();
    /// The folder as this process reaches the file system.
    std::filesystem::path Folder() const;
    /// The command line that a program's own is appended to, so that it runs on the file
    /// system; empty where every process sees it.
    std::vector<std::string> Launcher() const;
    /// Takes the file system away; harmless when there is none.
    void Unmount();

private:
    /// The namespace way: a holder process that mounts in its own namespace, then waits for
    /// its input to close.
    std::string MountInNamespace();

    std::filesystem::path folder;
    bool mountedHere = false;
    pid_t holder = -1;
    /// The write end of the holder's input: closed when this process ends, however it ends.
    int holderInput = -1;
};

} // namespace palomir
