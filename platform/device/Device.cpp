/*
 * Asks the system for its memory size and hands web addresses to the desktop's opener.
 */
#include "platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

extern char** environ;

namespace palomir {

int64_t Device::SystemMemoryMegabytes()
{
    constexpr int64_t BYTES_PER_MEGABYTE = 1024 * 1024;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 when it does not know a value, and the caller then gets 0. Otherwise
    // 4194304 pages of 4096 bytes give 16384.
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<int64_t>(pages) * pageSize / BYTES_PER_MEGABYTE;
}

bool Device::IsOpenableUrl(std::string_view url)
{
    constexpr std::string_view SCHEMES[] = {"http://", "https://"};
    bool known = false;
    for (const std::string_view scheme : SCHEMES) {
        if (url.starts_with(scheme) && url.size() > scheme.size()) {
            known = true;
        }
    }
    if (!known) {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool Device::OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url)) {
        return false;
    }
    // The address is one argument of the opener, never read by a shell.
    std::string address(url);
    std::string opener = "xdg-open";
    char* argv[] = {opener.data(), address.data(), nullptr};
    pid_t child = -1;
    // Success means that the opener was started, not that a page was shown; its exit status is
    // read below and dropped.
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    // The opener hands over to the browser and ends; someone must collect it.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace palomir
