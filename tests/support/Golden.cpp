// Compares a drawn frame with its golden PNG within a tolerance, re-records it on request, and
// writes the frame beside the run on a mismatch.

#include "support/Golden.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/app/Window.hpp"
#include "platform/display/BitmapData.hpp"

namespace fs = std::filesystem;

namespace testsupport {

namespace {
// The vector replaces the bitmap's pixels whole, so it must hold exactly w * h entries;
// matchesGolden checks this before any call.
std::shared_ptr<platform::display::BitmapData> toBitmap(const std::vector<std::uint32_t>& argb, int w, int h) {
    auto b = platform::display::BitmapData::create(w, h, true, 0);
    b->mutablePixels() = argb;
    return b;
}
// Each channel is masked to 0..255 and made an int before the subtraction, so a smaller first
// value cannot wrap: 0x10 against 0x12 gives 2.
int channelDiff(std::uint32_t a, std::uint32_t b, int shift) {
    return std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
}
}  // namespace

std::vector<std::uint32_t> opaque(std::vector<std::uint32_t> argb) {
    for (auto& p : argb) p |= 0xFF000000u;
    return argb;
}

::testing::AssertionResult matchesGolden(const std::string& name, const std::vector<std::uint32_t>& argb, int width,
                                         int height, int tolerance) {
    // Checked first because the pixel loop and toBitmap both rely on one entry per pixel.
    if (argb.size() != std::size_t(width) * std::size_t(height))
        return ::testing::AssertionFailure() << "frame of " << argb.size() << " pixels is not " << width << "x" << height;
    const fs::path golden = fs::path(VANTOR_GOLDEN_DIR) / (name + ".png");
    const char* update = std::getenv("VANTOR_UPDATE_GOLDEN");
    // Only the exact value "1" records; unset or anything else compares. Recording comes before
    // the golden file is opened, so a golden that does not exist yet can be made this way.
    if (update && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        if (!toBitmap(argb, width, height)->savePNG(golden.string()))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "recorded " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "no golden image " << golden
                                             << " (record it with VANTOR_UPDATE_GOLDEN=1)";
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<platform::display::BitmapData> ref;
    // A golden that does not decode becomes a failed assertion carrying the decoder's message, not
    // an exception leaving the test.
    try {
        ref = platform::display::BitmapData::decode(bytes, golden.string());
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << e.what();
    }
    // Shared by the size and the pixel mismatch: keeps the drawn frame for inspection and puts its
    // path in the message.
    auto fail = [&](const std::string& why) {
        const fs::path out = fs::path(VANTOR_RUN_DIR) / "golden-actual" / (name + ".png");
        fs::create_directories(out.parent_path());
        toBitmap(argb, width, height)->savePNG(out.string());
        return ::testing::AssertionFailure() << name << ": " << why << "; the frame drawn is in " << out;
    };
    // Sizes must agree before the loop below, which reads the golden at the frame's coordinates.
    if (ref->width() != width || ref->height() != height) {
        std::ostringstream m;
        m << "golden is " << ref->width() << "x" << ref->height() << ", frame is " << width << "x" << height;
        return fail(m.str());
    }
    int bad = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = argb[std::size_t(y) * std::size_t(width) + std::size_t(x)], b = ref->getPixel32(x, y);
            // Blue, green, red, then alpha. The break leaves only this channel loop, so a pixel
            // counts once however many channels are off. With tolerance 2, 0xFF101010 against
            // 0xFF121013 is bad through blue (3), while red (2) alone would pass.
            for (int s : {0, 8, 16, 24})
                if (channelDiff(a, b, s) > tolerance) {
                    // The old count is tested, so only the first bad pixel in row order is kept.
                    if (bad++ == 0) firstX = x, firstY = y;
                    break;
                }
        }
    if (bad == 0) return ::testing::AssertionSuccess();
    std::ostringstream m;
    m << bad << " pixels differ by more than " << tolerance << "; first at (" << firstX << ", " << firstY << "): drawn 0x"
      << std::hex << argb[std::size_t(firstY) * std::size_t(width) + std::size_t(firstX)] << ", golden 0x"
      << ref->getPixel32(firstX, firstY);
    return fail(m.str());
}

::testing::AssertionResult matchesGolden(const std::string& name, platform::app::Window& window, int tolerance) {
    // Alpha is compared too, so it is forced to 0xFF here for recording and comparing alike.
    return matchesGolden(name, opaque(window.readPixels()), window.width(), window.height(), tolerance);
}

}  // namespace testsupport
