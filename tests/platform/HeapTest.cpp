// The heap as the application keeps it: memory taken from the C heap, also after the heap has
// grown past what it held at start, lies in a mapping that asks for large pages once a frame
// has begun.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/app/Heap.hpp"

namespace {

// The flags ("VmFlags:") of the mapping that holds `at`, from /proc/self/smaps; empty when
// none holds it.
std::string flagsOfMappingAt(const void* at) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        const auto dash = line.find('-');
        const auto space = line.find(' ');
        if (dash != std::string::npos && space != std::string::npos && dash < space &&
            line.find_first_not_of("0123456789abcdef") == dash) {
            const std::uintptr_t from = std::stoull(line.substr(0, dash), nullptr, 16);
            const std::uintptr_t to = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
            inside = address >= from && address < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

}  // namespace

TEST(Heap, TheHeapAsksForLargePagesAlsoWhereItGrewAfterTheStart) {
    if (!platform::app::heap::tunesHeap())
        GTEST_SKIP() << "the C heap is tuned on glibc on Linux only, without the address sanitizer's allocator";
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) GTEST_SKIP() << "no large pages here";

    platform::app::WindowConfig config;
    config.width = 64;
    config.height = 32;
    config.hidden = true;
    platform::app::Application app(config);
    // Blocks below the size the C library maps on their own, untouched: together more than the
    // heap grows ahead of need, so the last ones lie past what it held when the application
    // started.
    std::vector<std::unique_ptr<void, decltype(&std::free)>> blocks;
    for (int i = 0; i < 24; ++i) blocks.emplace_back(std::malloc(8u << 20), &std::free);
    ASSERT_TRUE(app.pumpFrames(1));
    for (const std::size_t i : {std::size_t{0}, blocks.size() - 1}) {
        const std::string flags = flagsOfMappingAt(blocks[i].get());
        EXPECT_NE(flags.find(" hg"), std::string::npos) << "block " << i << ": " << flags;
    }
}
