// The process's memory use.

#include "platform/System.hpp"

#include <fstream>

#include <unistd.h>

namespace platform {

std::uint64_t System::totalMemory() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    // Both figures count pages, not bytes: a resident count of 3 with 4096-byte pages gives 12288.
    if (!(statm >> size >> resident)) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return resident * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

}  // namespace platform
