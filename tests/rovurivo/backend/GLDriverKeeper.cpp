// Keeps one hidden GL window open for the whole test program. Tests here open and close
// windows; without a window left open the system GL driver is unloaded when the last one
// closes, and its own start-up allocations then show up as leaks of an unknown module instead
// of the driver's (which the leak suppressions cover).
#include <gtest/gtest.h>

#include "platform/app/Window.hpp"

namespace {

platform::app::Window* g_window = nullptr;  // deliberately never closed

class KeepGLDriverLoaded : public ::testing::Environment {
public:
    void SetUp() override {
        if (!g_window) g_window = platform::app::Window::createHidden(1, 1).release();
    }
};

[[maybe_unused]] ::testing::Environment* const g_keeper =
    ::testing::AddGlobalTestEnvironment(new KeepGLDriverLoaded);

}  // namespace
