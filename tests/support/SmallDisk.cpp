/*
 * Puts a size-limited tmpfs over a folder and takes it away again. Mount tries a direct mount when
 * root, and otherwise MountInNamespace, which spawns a shell that mounts in its own namespace and
 * stays alive to hold it. `mountedHere` and `holder` record which way was taken: Folder and
 * Launcher answer from `holder`, so ask them after Mount, and Unmount undoes whatever is set,
 * half-finished attempts included.
 */
#include "tests/support/SmallDisk.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

extern char** environ;

namespace palomir {

namespace {

// Limits each wait for output, not the whole start.
constexpr int HOLDER_START_MS = 10000;
constexpr const char* MOUNTED = "mounted";

std::string SizeOption()
{
    // 8 << 20 gives "size=8388608".
    return "size=" + std::to_string(SmallDisk::BYTES);
}

} // namespace

SmallDisk::SmallDisk(std::filesystem::path folder) : folder(std::move(folder))
{}

SmallDisk::~SmallDisk()
{
    Unmount();
}

std::string SmallDisk::Mount()
{
    // Drops an earlier mount first, so its holder's pid and pipe are not overwritten and lost.
    Unmount();
    // Root mounts it here; an ordinary user, or root in a container that refuses root the
    // mount, in a namespace of its own.
    if (::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                                    SizeOption().c_str()) == 0) {
        mountedHere = true;
    } else if (std::string refused = MountInNamespace(); !refused.empty()) {
        return refused;
    }
    std::error_code error;
    const auto space = std::filesystem::space(Folder(), error);
    // A larger capacity means the path still shows the disk underneath.
    if (error || space.capacity > BYTES) {
        Unmount();
        return "The small disk did not appear over " + folder.string() + ".";
    }
    return {};
}

std::string SmallDisk::MountInNamespace()
{
    int input[2];
    int output[2];
    // Close-on-exec keeps the holder from inheriting the write end of its own input, which would
    // stop `read` from ever seeing the end. The copies made by dup2 do stay open.
    if (::pipe2(input, O_CLOEXEC) != 0) {
        return std::string("No pipe for the namespace: ") + std::strerror(errno);
    }
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return std::string("No pipe for the namespace: ") + std::strerror(errno);
    }
    // The word is echoed only if the mount succeeded, and `read` then blocks until the input
    // closes.
    const std::string script =
        "mount -t tmpfs -o " + SizeOption() + " tmpfs \"$1\" && echo " + MOUNTED + " && read line";
    std::vector<std::string> args = {"unshare", "--user", "--map-root-user", "--mount"};
    // The second "sh" fills $0, so the folder arrives as $1 and a space in it is not split by the
    // shell.
    args.insert(args.end(), {"sh", "-c", script, "sh", folder.string()});
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    const int spawned = posix_spawnp(&holder, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    holderInput = input[1];
    if (spawned != 0) {
        // After a failed spawn the pid is not meaningful, so it is reset before Unmount could
        // signal it.
        holder = -1;
        ::close(output[0]);
        Unmount();
        return "Without root, the full disk needs unshare (package util-linux) to make a "
               "namespace of its own.";
    }
    std::string said;
    pollfd ready{output[0], POLLIN, 0};
    char buffer[256];
    while (said.find('\n') == std::string::npos && ::poll(&ready, 1, HOLDER_START_MS) > 0) {
        const ssize_t n = ::read(output[0], buffer, sizeof buffer);
        // Zero means the child's side has closed, as when the mount failed; it shows because this
        // process closed its own copy of the write end.
        if (n <= 0) {
            break;
        }
        said.append(buffer, static_cast<size_t>(n));
    }
    ::close(output[0]);
    // Standard error shares the pipe, so any message in place of the bare word ends up in the
    // returned sentence.
    if (said != std::string(MOUNTED) + "\n") {
        Unmount();
        return "The full disk needs root, or user namespaces allowed to an ordinary user; "
               "unshare said: " +
               said;
    }
    return {};
}

std::filesystem::path SmallDisk::Folder() const
{
    // For holder 4321 and folder /tmp/a this gives /proc/4321/root/tmp/a; the parts are simply
    // joined, so the folder must be absolute.
    if (holder > 0) {
        // The holder's view of the whole tree, its own mount included.
        return std::filesystem::path("/proc/" + std::to_string(holder) + "/root" + folder.string());
    }
    return folder;
}

std::vector<std::string> SmallDisk::Launcher() const
{
    if (holder <= 0) {
        return {};
    }
    // `--wd` keeps the current directory for the program, and `--` stops nsenter from taking the
    // program's options as its own.
    return {"nsenter",
            "--target",
            std::to_string(holder),
            "--user",
            "--mount",
            "--preserve-credentials",
            "--wd=" + std::filesystem::current_path().string(),
            "--"};
}

void SmallDisk::Unmount()
{
    if (mountedHere) {
        // A plain unmount fails while a file is held open; the lazy one detaches the folder at
        // once.
        if (::umount2(folder.c_str(), 0) != 0) {
            ::umount2(folder.c_str(), MNT_DETACH);
        }
        mountedHere = false;
    }
    if (holderInput >= 0) {
        ::close(holderInput);
        holderInput = -1;
    }
    if (holder > 0) {
        // The namespace, and the file system with it, goes with the last process inside.
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        // Cleared once reaped, so a second call cannot signal a reused pid.
        holder = -1;
    }
}

} // namespace palomir
