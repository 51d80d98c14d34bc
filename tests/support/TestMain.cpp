// Test main: forces SDL's headless drivers unless the caller chose others, keeps the system GL
// driver loaded for the whole run, runs the engine's start-up, then runs GoogleTest.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/app/Window.hpp"
#include "rovurivo/EngineSetup.hpp"

namespace {

platform::app::Window* g_keptWindow = nullptr;  // deliberately never closed

// Tests open and close windows; when the last one closes, the system GL driver is unloaded and
// its own start-up allocations show up under the leak checker as leaks of an unknown module
// instead of the driver's (which the suppressions cover). One hidden window left open for the
// whole program keeps it loaded. A program that cannot get a window still runs its tests.
class KeepGLDriverLoaded : public ::testing::Environment {
public:
    void SetUp() override {
        try {
            if (!g_keptWindow) g_keptWindow = platform::app::Window::createHidden(1, 1).release();
        } catch (...) {
            g_keptWindow = nullptr;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    rovurivo::setupEngine();
    ::testing::AddGlobalTestEnvironment(new KeepGLDriverLoaded);
    return RUN_ALL_TESTS();
}
