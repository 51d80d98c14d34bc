#pragma once
// The process's peak resident memory over a stretch of a test: the kernel's high-water mark is
// reset at the start (Linux: "5" to /proc/self/clear_refs) and read at the end, so what earlier
// tests took does not count.

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), or 0 when it cannot be read.
inline std::size_t statusBytes(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream s(line.substr(field.size() + 1));
            std::size_t kb = 0;
            s >> kb;
            return kb * 1024;
        }
    return 0;
}

class PeakMemory {
public:
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        _start = statusBytes("VmRSS");
    }
    // How far the peak rose above the resident memory at the start.
    std::size_t growth() const {
        const std::size_t peak = statusBytes("VmHWM");
        return peak > _start ? peak - _start : 0;
    }

private:
    std::size_t _start = 0;
};

}  // namespace testsupport
