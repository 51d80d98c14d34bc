// The display list painted by the platform (the loading screen's path): bitmaps with their
// transforms and vector drawings, over the stage colour; compared with a golden frame.
#include <gtest/gtest.h>

#include "platform/app/Application.hpp"
#include "platform/app/Preloader.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/DefaultPreloader.hpp"
#include "platform/display/Sprite.hpp"
#include "support/Golden.hpp"

using namespace platform::display;
using platform::app::Application;

namespace {
platform::app::WindowConfig config(int w, int h) {
    platform::app::WindowConfig c;
    c.width = w;
    c.height = h;
    c.hidden = true;
    c.vsync = false;
    return c;
}
}  // namespace

TEST(DisplayPainter, BitmapsAndVectorDrawingsMatchTheGoldenFrame) {
    Application app(config(64, 48));
    auto pic = BitmapData::create(8, 4, true, 0xFFFF0000);
    pic->fillRect({4, 0, 4, 4}, 0x800000FF);  // right half: half-transparent blue
    auto plain = std::make_shared<Bitmap>(pic);
    plain->x = 2;
    plain->y = 2;
    auto turned = std::make_shared<Bitmap>(pic);
    turned->x = 40;
    turned->y = 4;
    turned->rotation = 90;
    turned->scaleX = 2;
    auto shapes = std::make_shared<Sprite>();
    shapes->graphics.beginFill(0x00FF00);
    shapes->graphics.drawRect(2, 30, 10, 6);
    shapes->graphics.drawCircle(30, 36, 8);
    shapes->graphics.endFill();
    shapes->graphics.lineStyle(1, 0xFFFFFF);
    shapes->graphics.moveTo(44, 30);
    shapes->graphics.lineTo(62, 46);
    app.root()->addChild(plain);
    app.root()->addChild(turned);
    app.root()->addChild(shapes);
    ASSERT_TRUE(app.pumpFrames(1));
    const auto px = testsupport::opaque(app.window().readPixels());
    // Exact texels of the untransformed bitmap: opaque red, and blue at 0x80 over 0x050505.
    EXPECT_EQ(px[3 * 64 + 3], 0xFFFF0000u);
    EXPECT_EQ(px[3 * 64 + 8], 0xFF020282u);
    EXPECT_EQ(px[0], 0xFF050505u);
    EXPECT_TRUE(testsupport::matchesGolden("platform_display_painter", px, 64, 48));
}

TEST(DisplayPainter, PreloaderShowsItsScreenThenCompletesOnce) {
    Application app(config(80, 40));
    auto screen = std::make_shared<DefaultPreloader>();
    auto pre = std::make_shared<platform::app::Preloader>(screen);
    int completes = 0;
    pre->onComplete.add([&] { ++completes; });
    app.setPreloader(pre);
    EXPECT_EQ(screen->stage(), &app.stage());
    EXPECT_EQ(screen->outline->alpha, 0);
    app.pumpFrames(1);  // not loading yet
    EXPECT_EQ(completes, 0);
    EXPECT_GT(screen->outline->alpha, 0);  // fading in
    pre->load();  // no libraries: completes on the next frame
    app.pumpFrames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(screen->stage(), nullptr);
    EXPECT_EQ(screen->progress->scaleX, 0);
    app.pumpFrames(2);
    EXPECT_EQ(completes, 1);
}
