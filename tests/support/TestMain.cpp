// Test main: forces SDL's headless drivers unless the caller chose others, runs the engine's
// start-up, then runs GoogleTest.
//
// No window is opened here: a test process that draws nothing starts no SDL video and loads no
// GL driver. A test that draws opens its own window; the platform then keeps the video subsystem
// and the GL driver loaded for the rest of the process (see SdlSession), so the driver's own
// start-up allocations stay attributed to it under the leak checker after the last window closes.
#include <cstdlib>

#include <gtest/gtest.h>

#include "rovurivo/EngineSetup.hpp"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    rovurivo::setupEngine();
    return RUN_ALL_TESTS();
}
