#pragma once
// Golden-image comparison for drawing tests. A frame (0xAARRGGBB pixels, top row first) is
// compared with tests/golden/<name>.png within a per-channel tolerance. With the environment
// variable VANTOR_UPDATE_GOLDEN=1 the frame is written over the golden file instead and the
// check passes. On a mismatch the frame is written to <run dir>/golden-actual/<name>.png.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform::app {
class Window;
}

namespace testsupport {

::testing::AssertionResult matchesGolden(const std::string& name, const std::vector<std::uint32_t>& argb,
                                         int width, int height, int tolerance = 2);
// The window's frame buffer, read back, against the golden image.
::testing::AssertionResult matchesGolden(const std::string& name, platform::app::Window& window,
                                         int tolerance = 2);
// Pixels of a read-back frame, with alpha forced to 0xFF (the window has no alpha channel).
std::vector<std::uint32_t> opaque(std::vector<std::uint32_t> argb);

}  // namespace testsupport
