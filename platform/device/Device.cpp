#include "platform/Device.h"

#include <unistd.h>

namespace palomir {

int64_t Device::SystemMemoryMegabytes()
{
    constexpr int64_t BYTES_PER_MEGABYTE = 1024 * 1024;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<int64_t>(pages) * pageSize / BYTES_PER_MEGABYTE;
}

} // namespace palomir
