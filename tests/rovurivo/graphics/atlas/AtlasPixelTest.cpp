// Regions drawn on the real GL path (headless) and read back: scaled, turned, through an
// affine matrix, and a region stored rotated in its texture.

#include <gtest/gtest.h>

#include "../hardware/GLFixture.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/hardware/RenderBuffer.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"

using namespace rovurivo::graphics::atlas;
using rovurivo::graphics::hardware::Texture;
using rovurivo::math::Rectangle;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// A 4 x 4 picture of four 2 x 2 quarters: red top left, green top right, blue bottom left,
// white bottom right.
std::shared_ptr<Texture> quarters() {
    auto tex = Texture::create(4, 4, true, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->setPixel32(x, y, y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite));
    return tex;
}

struct AtlasPixels : renderertest::GLFixture {
    std::shared_ptr<rovurivo::graphics::shader::Shader> shader =
        rovurivo::graphics::shader::TextureShader::get_defaultShader();
    std::shared_ptr<AtlasData> data = AtlasData::create(quarters(), "quarters");
    std::shared_ptr<AtlasRegion> region = data->createRegion(Rectangle(0, 0, 4, 4));

    void SetUp() override {
        GLFixture::SetUp();
        AtlasData::startScene(&batch);
    }
    void TearDown() override { AtlasData::startScene(nullptr); }
    void draw() {
        startFrame(0x000000);
        drawScene();
        readBack();
    }
    // The colours at the centres of the four quarters of the 40 x 40 box at (x, y), in the
    // order top left, top right, bottom left, bottom right.
    std::vector<std::uint32_t> box(int x, int y) const {
        std::vector<std::uint32_t> out;
        for (auto [dx, dy] : {std::pair{10, 10}, {30, 10}, {10, 30}, {30, 30}})
            out.push_back(pixels[static_cast<std::size_t>(y + dy) * 1280 + (x + dx)] | 0xFF000000);
        return out;
    }
};

using Quarters = std::vector<std::uint32_t>;

}  // namespace

TEST_F(AtlasPixels, ScaledTurnedAndAffine) {
    region->draw(100, 100, 10, 10, 0, 0xFFFFFF, 1, shader, false, 1, nullptr);
    // Turned 90 degrees counter-clockwise about its top-left corner: the box rises above it.
    region->draw(300, 240, 10, 10, 90, 0xFFFFFF, 1, shader, false, 1, nullptr);
    // Mirrored through a matrix: (u, v) -> (540 - 10u, 100 + 10v).
    region->drawMatrix(540, 100, -10, 0, 0, 10, shader, false, 1, nullptr);
    // Sheared: (u, v) -> (700 + 10u + 5v, 100 + 10v).
    region->drawMatrix(700, 100, 10, 0, 5, 10, shader, false, 1, nullptr);
    draw();
    EXPECT_EQ(box(100, 100), (Quarters{kRed, kGreen, kBlue, kWhite}));
    EXPECT_EQ(box(300, 200), (Quarters{kGreen, kWhite, kRed, kBlue}));
    EXPECT_EQ(box(500, 100), (Quarters{kGreen, kRed, kWhite, kBlue}));
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 1280 + x] | 0xFF000000; };
    EXPECT_EQ(at(700 + 10 + 5, 110), kRed);
    EXPECT_EQ(at(700 + 30 + 5, 110), kGreen);
    EXPECT_EQ(at(700 + 10 + 15, 130), kBlue);
    EXPECT_EQ(at(700 + 30 + 15, 130), kWhite);
    EXPECT_EQ(at(702, 130), 0xFF000000u);  // left of the sheared edge
}

TEST_F(AtlasPixels, RotatedRegionIsTurnedAQuarterAboutItsCorner) {
    // By draw, as the unrotated region at 90 degrees more: the quarters turned counter-clockwise,
    // in the box that rises above the draw position. By drawMatrix, the matrix's edges turned a
    // quarter the other way: the quarters turned clockwise, in the box left of and below it.
    region->rotated = true;
    region->draw(100, 100, 10, 10, 0, 0xFFFFFF, 1, shader, false, 1, nullptr);
    region->drawMatrix(300, 100, 10, 0, 0, 10, shader, false, 1, nullptr);
    draw();
    EXPECT_EQ(box(100, 60), (Quarters{kGreen, kWhite, kRed, kBlue}));
    EXPECT_EQ(box(260, 100), (Quarters{kBlue, kRed, kWhite, kGreen}));
    EXPECT_EQ(pixels[static_cast<std::size_t>(120) * 1280 + 120] | 0xFF000000, 0xFF000000u) << "nothing below it";
    EXPECT_EQ(pixels[static_cast<std::size_t>(80) * 1280 + 280] | 0xFF000000, 0xFF000000u) << "nothing above it";
}

TEST_F(AtlasPixels, QuadsBeyondOneIndexedDrawLandInPlace) {
    // One command of more quads than one draw through the quad indices reaches: the first
    // 16 384 fill a strip one pixel high along the top, the next ones are boxes further down,
    // each with its own picture's quarters.
    constexpr int kPerDraw = rovurivo::graphics::hardware::RenderBuffer::kQuadsPerDraw;
    for (int i = 0; i < kPerDraw; ++i) region->draw(i % 1280, 0, 0.25, 0.25, 0, 0xFFFFFF, 1, shader, false, 1, nullptr);
    region->draw(100, 100, 10, 10, 0, 0xFFFFFF, 1, shader, false, 1, nullptr);
    region->drawMatrix(300, 100, -10, 0, 0, 10, shader, false, 1, nullptr);  // mirrored: right edge at 300
    ASSERT_EQ(batch.head.command, batch.last);
    ASSERT_EQ(batch.last->triangleCount, 2 * (kPerDraw + 2));
    draw();
    EXPECT_EQ(box(100, 100), (Quarters{kRed, kGreen, kBlue, kWhite}));
    EXPECT_EQ(box(260, 100), (Quarters{kGreen, kRed, kWhite, kBlue}));
    EXPECT_NE(pixels[640] | 0xFF000000, 0xFF000000u) << "the strip";
    EXPECT_EQ(pixels[static_cast<std::size_t>(50) * 1280 + 120] | 0xFF000000, 0xFF000000u) << "nothing between";
}
