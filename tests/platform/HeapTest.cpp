// The application's heap option: when the configuration asks for it, memory taken from the C
// heap, also after the heap has grown past what it held at start, lies in a mapping that asks
// for large pages once a frame has begun; by default the heap is left alone.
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

// Blocks below the size the C library maps on their own when the heap is tuned, untouched:
// together more than the heap grows ahead of need, so the last ones lie past what it held when
// the application started. Returns the flags of the first and the last block's mappings after
// one frame of an application made with `tuneHeap`.
std::vector<std::string> flagsAfterOneFrame(bool tuneHeap) {
    platform::app::AppConfig config;
    config.windows.front().width = 64;
    config.windows.front().height = 32;
    config.windows.front().hidden = true;
    config.tuneHeap = tuneHeap;
    platform::app::Application app(config);
    std::vector<std::unique_ptr<void, decltype(&std::free)>> blocks;
    for (int i = 0; i < 24; ++i) blocks.emplace_back(std::malloc(8u << 20), &std::free);
    EXPECT_TRUE(app.pumpFrames(1));
    return {flagsOfMappingAt(blocks.front().get()), flagsOfMappingAt(blocks.back().get())};
}

TEST(Heap, TheTunedHeapAsksForLargePagesAlsoWhereItGrewAfterTheStart) {
    if (!platform::app::heap::tunesHeap())
        GTEST_SKIP() << "the C heap is tuned on glibc on Linux only, without the address sanitizer's allocator";
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) GTEST_SKIP() << "no large pages here";
    for (const std::string& flags : flagsAfterOneFrame(true)) EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

// An application that does not ask for the option leaves the process's heap as the C library
// keeps it: no block asks for large pages.
TEST(Heap, TheHeapIsLeftAloneByDefault) {
    EXPECT_FALSE(platform::app::AppConfig().tuneHeap);
    for (const std::string& flags : flagsAfterOneFrame(false)) EXPECT_EQ(flags.find(" hg"), std::string::npos) << flags;
}
