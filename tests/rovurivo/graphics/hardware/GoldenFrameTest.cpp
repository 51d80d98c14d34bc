// A frame of layered, blended, clipped and textured quads compared with a recorded picture.
// VANTOR_UPDATE_GOLDEN=1 records the picture anew (see the README).

#include <gtest/gtest.h>

#include <cmath>

#include "GLFixture.hpp"
#include "support/Golden.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/shader/ColorShader.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"
#include "rovurivo/utils/BlendMode.hpp"

using namespace rovurivo::graphics::hardware;
using rovurivo::graphics::shader::ColorShader;
using rovurivo::graphics::shader::TextureShader;
using rovurivo::math::Rectangle;
using rovurivo::utils::BlendMode;

namespace {

// The top-left part of the window that is compared; the visible parts of all the quads below fall
// inside it.
constexpr int W = 160, H = 120;

struct GoldenFrameTest : renderertest::GLFixture {};

TEST_F(GoldenFrameTest, LayeredBlendedClippedQuads) {
    auto flat = ColorShader::get_defaultShader();
    auto textured = TextureShader::get_defaultShader();
    auto checker = Texture::create(4, 4, true, 0);
    // Texels with an odd x + y are opaque white, the others orange at alpha 0x80, so (0, 0) is
    // orange and lets the quad below show through.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) checker->setPixel32(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0x80FF8000);
    const Rectangle clip(30.5, 10.2, 60, 50);
    // Sine and cosine of 45 degrees: the matrix (s, s, -s, s) turns a quad without scaling it.
    const double s = std::sqrt(0.5);

    startFrame(0x183050);
    // The order of the commands is part of the picture, since each one blends with what the
    // earlier ones left.
    batch.addRect(nullptr, flat, false, BlendMode::Alpha, nullptr, 0, 0, 80, 60, 1, 0, 0, 1, 10, 10, 0xC03030, 1);
    batch.addRect(checker, textured, false, BlendMode::Alpha, nullptr, 0, 0, 4, 4, 10, 0, 0, 10, 40, 30, 0xFFFFFF, 0.75);
    // The turned square has its top corner at (60, 0) and is cut by the clip, whose edges truncate
    // to x 30 to 90 and y 10 to 60.
    batch.addRect(nullptr, flat, false, BlendMode::Add, &clip, 0, 0, 100, 100, s, s, -s, s, 60, 0, 0x2060A0, 0.8);
    // Over the bare background 0x183050 this gives about 0x0C3014.
    batch.addRect(nullptr, flat, false, BlendMode::Multiply, nullptr, 0, 0, 50, 40, 1, 0, 0, 1, 100, 70, 0x80FF40, 1);
    batch.addRect(nullptr, flat, false, BlendMode::Screen, nullptr, 0, 0, 40, 40, 1, 0, 0, 1, 5, 75, 0x404080, 1);
    // Red and green would go below zero here and clamp, leaving 0x000020.
    batch.addRect(nullptr, flat, false, BlendMode::Subtract, nullptr, 0, 0, 30, 30, 1, 0, 0, 1, 125, 5, 0x303030, 1);
    batch.addRect(checker, textured, true, BlendMode::Alpha, nullptr, 0, 0, 4, 4, 5, 3, -3, 5, 120, 60, 0x80C0FF, 1);
    drawScene();
    readBack();

    std::vector<std::uint32_t> crop(static_cast<std::size_t>(W) * H);
    // Rows are 1280 pixels apart in the window but 160 in the crop, so pixel (5, 1) moves from
    // index 1285 to 165.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) crop[static_cast<std::size_t>(y) * W + x] = pixels[static_cast<std::size_t>(y) * 1280 + x];
    EXPECT_TRUE(testsupport::matchesGolden("renderer_layered_frame", testsupport::opaque(crop), W, H, 2));
}

}  // namespace
