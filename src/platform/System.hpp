#pragma once
// Facts about the running process.

#include <cstdint>

namespace platform {

/// Memory in use.
class System {
public:
    // Resident memory of the process in bytes (0 when the system does not tell).
    static std::uint64_t totalMemory();
};

}  // namespace platform
