#pragma once
// Shared by the fuzz targets: every reader is fed the fuzzer's bytes as one of its files. A
// reader may refuse the input with an exception (that is its job); a crash, a sanitizer report,
// a hang or runaway memory is a finding.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A scratch folder of this fuzzing process, made on first use.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("vantor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Writes the bytes to a file below the scratch folder and gives its path.
inline std::string writeFile(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    const auto path = scratch() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path.string();
}

}  // namespace fuzz
