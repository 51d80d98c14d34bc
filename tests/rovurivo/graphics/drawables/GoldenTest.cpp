// Drawables on the real GL path, headless, compared with recorded frames: images scaled,
// turned about their origin, flipped, tinted, half transparent, clipped and snapped; the
// rectangle and circle pictures; nine-slices below, at and above their border sum; a backdrop
// repeated under camera scroll. VANTOR_UPDATE_GOLDEN=1 records the frames anew.

#include <gtest/gtest.h>

#include "../hardware/GLFixture.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/NineSlice.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/tile/Backdrop.hpp"
#include "support/Golden.hpp"

using rovurivo::Camera;
using rovurivo::ZAZ;
using rovurivo::graphics::Image;
using rovurivo::graphics::NineSlice;
using rovurivo::graphics::atlas::Atlas;
using rovurivo::graphics::atlas::AtlasData;
using rovurivo::graphics::hardware::Texture;
using rovurivo::graphics::tile::Backdrop;
using rovurivo::math::Rectangle;

namespace {

constexpr std::uint32_t kRed = 0xFFE04040, kGreen = 0xFF40C040, kBlue = 0xFF4060E0, kYellow = 0xFFF0E040;

// w x h pixels in four coloured quarters with a white top-left pixel column, so that turns
// and mirrors show.
std::shared_ptr<Texture> quarters(int w, int h) {
    auto tex = Texture::create(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->setPixel32(x, y, x == 0 ? 0xFFFFFFFF
                                         : (y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kYellow)));
    return tex;
}

struct DrawablesGolden : renderertest::GLFixture {
    Camera camera;

    void SetUp() override {
        GLFixture::SetUp();
        ZAZ::screen = std::make_shared<rovurivo::Screen>();
        ZAZ::screen->width = 1280;
        ZAZ::screen->height = 720;
        ZAZ::width = 1280;
        ZAZ::height = 720;
        AtlasData::startScene(&batch);
    }
    void TearDown() override {
        AtlasData::startScene(nullptr);
        ZAZ::screen = nullptr;
    }
    ::testing::AssertionResult frameMatches(const std::string& name, int w, int h) {
        startFrame(0x202028);
        drawScene();
        readBack();
        std::vector<std::uint32_t> crop(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                crop[static_cast<std::size_t>(y) * w + x] = pixels[static_cast<std::size_t>(y) * 1280 + x];
        return testsupport::matchesGolden(name, testsupport::opaque(crop), w, h, 3);
    }
};

TEST_F(DrawablesGolden, ImagesAndFactoryPictures) {
    auto region = Atlas::loadImageAsRegion(AtlasData::create(quarters(16, 8)));
    auto draw = [&](const std::shared_ptr<Image>& img, double px, double py) { img->doRender({px, py}, camera); };

    auto plain = Image::create(region);
    draw(plain, 8, 8);
    auto scaled = Image::create(region);
    scaled->scale = 3;
    scaled->scaleY = 0.5;
    draw(scaled, 32, 8);
    auto turned = Image::create(region);  // 30 degrees counter-clockwise about its centre
    turned->scale = 3;
    turned->centerOrigin();
    turned->angle = 30;
    draw(turned, 120, 24);
    auto flipped = Image::create(region);
    flipped->scale = 3;
    flipped->flipX = true;
    draw(flipped, 168, 8);
    auto flippedY = Image::create(region);
    flippedY->scale = 3;
    flippedY->flipY = true;
    draw(flippedY, 232, 8);

    auto tinted = Image::create(region);
    tinted->scale = 3;
    tinted->set_color(0x80FFFF);
    draw(tinted, 8, 56);
    auto under = Image::createRect(40, 30, 0xFFFFFF);
    draw(under, 72, 50);
    auto faded = Image::create(region);
    faded->scale = 3;
    faded->set_alpha(0.5);
    draw(faded, 64, 56);
    auto clipped = Image::create(region);
    clipped->scale = 3;
    clipped->set_clipRect(std::make_shared<Rectangle>(6, 3, 30, 15));
    draw(clipped, 128, 56);
    auto part = Image::create(region, std::make_shared<Rectangle>(4, 2, 8, 4));  // a cut of the source
    part->scale = 4;
    draw(part, 184, 56);

    // Snapped: a fractional position lands on whole pixels.
    auto snapped = Image::create(region);
    snapped->scale = 2;
    snapped->pixelSnapping = true;
    snapped->x = 0.6;
    draw(snapped, 240.7, 56.4);

    auto rect = Image::createRect(30, 20, 0x40A0FF, 0.75);
    draw(rect, 8, 104);
    auto circle = Image::createCircle(16, 0xFF8040);
    draw(circle, 48, 100);
    auto small = Image::createCircle(5);
    draw(small, 90, 110);

    EXPECT_TRUE(frameMatches("graphics_images", 288, 144));
}

TEST_F(DrawablesGolden, NineSliceBelowAtAndAboveTheBorderSum) {
    // A 32 x 24 frame: each of the nine pieces in its own colour.
    auto tex = Texture::create(32, 24, true, 0);
    const std::uint32_t colours[3][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
                                         {0xFFFFFF00, 0xFF808080, 0xFFFF00FF},
                                         {0xFF00FFFF, 0xFFFFFFFF, 0xFFFF8000}};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) tex->setPixel32(x, y, colours[y < 9 ? 0 : y < 18 ? 1 : 2][x < 9 ? 0 : x < 26 ? 1 : 2]);
    auto region = Atlas::loadImageAsRegion(AtlasData::create(tex));
    auto make = [&](double w, double h, double px, double py) {
        auto n = NineSlice::create(region, 9, 6, 9, 6);
        n->width = w;
        n->height = h;
        n->smooth = false;
        n->doRender({px, py}, camera);
        return n;
    };
    make(10, 12, 8, 8);    // below the border sum (15): borders overlap
    make(15, 15, 32, 8);   // exactly the borders: no centre
    make(100, 50, 64, 8);  // above: edges and centre stretched
    auto frame = NineSlice::create(region, 9, 6, 9, 6);
    frame->width = 60;
    frame->height = 40;
    frame->smooth = false;
    frame->drawCenter = false;
    frame->doRender({180, 8}, camera);
    // Zoomed by 2 with borders kept at their source size on the screen.
    camera.scale = 2;
    make(50, 20, 4, 36);
    EXPECT_TRUE(frameMatches("graphics_nineslice", 256, 128));
}

TEST_F(DrawablesGolden, BackdropRepeatsUnderCameraScroll) {
    ZAZ::screen->width = 200;
    ZAZ::screen->height = 120;
    auto region = Atlas::loadImageAsRegion(AtlasData::create(quarters(24, 16)));
    auto back = Backdrop::create(region);
    back->scale = 1.25;  // snapped edges: tiles 30 pixels wide, none overlapping
    back->set_alpha(0.8);
    camera.x = 37;
    camera.y = 11;
    back->doRender({0, 0}, camera);
    // A strip repeated only along x, scrolling at half the camera's speed, lower down.
    auto strip = Backdrop::create(region, true, false);
    strip->scrollX = 0.5;
    strip->y = 80;
    strip->set_color(0x8080FF);
    strip->doRender({0, 0}, camera);
    EXPECT_TRUE(frameMatches("graphics_backdrop", 220, 130));
}

}  // namespace
