// The loading screen: its layout in a 1280 by 720 window, the animation, cropping, the
// fallback when its picture is missing, and a whole start-up in a (hidden) window: the loading
// screen shown while the library loads, then handing over to the engine, whose sprite then
// runs frames and hears the application's exit.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Lib.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/Preloader.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/ui/Gamepad.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Preloader.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/_internal/FlashApp.hpp"
#include "rovurivo/input/Input.hpp"

using platform::display::BitmapData;
using rovurivo::Preloader;

namespace {

class PreloaderTest : public ::testing::Test {
protected:
    // No asset root is set here, so a loading screen gets its picture only from setUp or from a
    // test that initialises the assets itself.
    void SetUp() override {
        platform::Lib::reset();
        platform::assets::Assets::reset();
    }
    void TearDown() override {
        platform::assets::Assets::reset();
        platform::Lib::reset();
    }

    // A picture with a distinct colour in each piece's top-left pixel.
    static std::shared_ptr<BitmapData> picture() {
        // Starts fully transparent, so a marked pixel found in a piece can only have come from its
        // place in the source. The last mark is half transparent to show that pieces are copied
        // and not blended.
        auto p = BitmapData::create(280, 364, true, 0);
        p->setPixel32(0, 0, 0xFF000001);
        p->setPixel32(0, 65, 0xFF000002);
        p->setPixel32(0, 165, 0xFF000003);
        p->setPixel32(115, 164, 0xFF000004);
        p->setPixel32(123, 305, 0x80000005);
        return p;
    }
};

TEST_F(PreloaderTest, LayoutInTheWindow) {
    auto screen = std::make_shared<Preloader>();
    ASSERT_EQ(screen->numChildren(), 2) << "the default outline and progress bar until the picture";
    screen->setUp(picture());

    EXPECT_EQ(screen->outline->x, 510);
    EXPECT_EQ(screen->outline->y, 190);
    ASSERT_EQ(screen->numChildren(), 8);
    // Child order is drawing order: the lines and outline lie at the back, and the cogs come last
    // and so in front.
    EXPECT_EQ(screen->getChildAt(0), screen->complete);
    EXPECT_EQ(screen->getChildAt(1), screen->outline);
    EXPECT_EQ(screen->getChildAt(2), screen->progress);
    EXPECT_EQ(screen->getChildAt(5), screen->factory);
    EXPECT_EQ(screen->getChildAt(6), screen->largeCog);
    EXPECT_EQ(screen->getChildAt(7), screen->smallCog);

    // The strips are not kept in named members, so this one is reached by its index and cast.
    auto strip = std::dynamic_pointer_cast<platform::display::Bitmap>(screen->getChildAt(3));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->x, 510);
    EXPECT_EQ(strip->y, 190);
    EXPECT_EQ(strip->bitmapData->width(), 274);
    EXPECT_EQ(strip->bitmapData->getPixel32(0, 0), 0xFF000001u);
    EXPECT_EQ(screen->getChildAt(4)->y, 450);

    // Pivots: the large cog turns about (590, 380), the small one about (700, 375), the factory
    // scales about (697, 450); the lines run from x 515 to 765 at y 250.
    EXPECT_EQ(screen->largeCog->x, 590);
    EXPECT_EQ(screen->largeCog->y, 380);
    EXPECT_EQ(screen->smallCog->x, 700);
    EXPECT_EQ(screen->smallCog->y, 375);
    EXPECT_EQ(screen->factory->x, 697);
    EXPECT_EQ(screen->factory->y, 450);
    auto cogPiece = std::dynamic_pointer_cast<platform::display::Bitmap>(screen->smallCog->getChildAt(0));
    // The piece is shifted inside its sprite so that the sprite's origin is the pivot. With the
    // cog at x 700, the piece's left edge lies at 672.
    EXPECT_EQ(cogPiece->x, -28);
    EXPECT_EQ(cogPiece->bitmapData->getPixel32(0, 0), 0x80000005u) << "copied with its alpha";
    // 640 is the middle of the lines' range, (515 + 765) / 2, so both are placed by their centre.
    EXPECT_EQ(screen->complete->x, 640);
    EXPECT_EQ(screen->complete->y, 250);
    EXPECT_EQ(screen->progress->x, 640);
    EXPECT_EQ(screen->progress->y, 250);
}

TEST_F(PreloaderTest, AnimationTurnsTheCogsAndPulsesTheFactory) {
    auto screen = std::make_shared<Preloader>();
    screen->setUp(picture());  // runs one step at once
    // Each step changes the scale by 0.002. Repeated addition is not exact in floating point,
    // hence the tolerance.
    EXPECT_NEAR(screen->factory->scaleX, 1.002, 1e-9);
    EXPECT_EQ(screen->largeCog->rotation, 1);
    EXPECT_EQ(screen->smallCog->rotation, -1);
    // Ten more steps make eleven in all: 1 + 11 * 0.002 = 1.022. The direction turns only after
    // 1.02 has been passed, so the next step gives 1.020.
    for (int i = 1; i < 11; ++i) screen->onEnterFrame();
    EXPECT_NEAR(screen->factory->scaleX, 1.022, 1e-9) << "one step past the upper bound";
    screen->onEnterFrame();
    EXPECT_NEAR(screen->factory->scaleX, 1.020, 1e-9);
    // Eleven steps down from 1.020 give 0.998, and the step after that climbs back to 1.000. The
    // cog has turned one degree at each of the 1 + 10 + 1 + 11 + 1 = 24 steps.
    for (int i = 12; i < 23; ++i) screen->onEnterFrame();
    EXPECT_NEAR(screen->factory->scaleX, 0.998, 1e-9) << "and one past the lower bound";
    screen->onEnterFrame();
    EXPECT_NEAR(screen->factory->scaleY, 1.000, 1e-9);
    EXPECT_EQ(screen->largeCog->rotation, 24);

    // A frame event reaches the same step.
    platform::events::Event frame(platform::events::Event::ENTER_FRAME);
    screen->dispatchEvent(frame);
    EXPECT_EQ(screen->largeCog->rotation, 25);
}

TEST_F(PreloaderTest, CropTakesTheWholePartOfTheSize) {
    auto p = picture();
    // The fractions are cut off and not rounded: 2.7 by 3.9 gives a piece of 2 by 3.
    auto piece = Preloader::crop(*p, {114.5, 163.2, 2.7, 3.9});
    EXPECT_EQ(piece->width(), 2);
    EXPECT_EQ(piece->height(), 3);
    // Beyond the picture's edge nothing is copied and nothing is read outside it.
    auto edge = Preloader::crop(*p, {270, 360, 20, 20});
    EXPECT_EQ(edge->width(), 20);
}

struct StartedEngine : rovurivo::Engine {
    StartedEngine() : Engine(rovurivo::_internal::FlashApp::maker()) {}
    bool initialised = false;
    void init() override {
        initialised = true;
        set_scene(std::make_shared<rovurivo::Scene>());
    }
};

TEST_F(PreloaderTest, ShownWhileLoadingThenHandsOverToTheEngine) {
    // The fixture resets only the platform library and the assets, so the engine's statics are
    // cleared here before an engine is started.
    rovurivo::ZAZ::reset();
    rovurivo::input::Input::init();
    platform::ui::Gamepad::reset();
    platform::app::WindowConfig config;
    config.hidden = true;
    auto application = std::make_unique<platform::app::Application>(config);
    platform::assets::Assets::init(VANTOR_ASSET_DIR);

    auto screen = std::make_shared<Preloader>();
    auto loader = std::make_shared<platform::app::Preloader>(screen);
    loader->addLibraryName("default");
    std::shared_ptr<StartedEngine> engine;
    // The engine is created only when loading completes. The callback writes to the local
    // `engine`, which later tells the test that the hand-over has happened.
    loader->onComplete.add([&] {
        engine = rovurivo::Engine::create<StartedEngine>();
    });
    application->setPreloader(loader);
    loader->load();

    // One frame is enough for the picture to arrive but not for loading to finish, so the loading
    // screen can be examined before the engine exists.
    ASSERT_TRUE(application->pumpFrames(1));
    EXPECT_EQ(screen->stage(), &application->stage()) << "the loading screen is shown";
    EXPECT_EQ(screen->numChildren(), 8) << "its picture arrived and was laid out";
    EXPECT_FALSE(engine);
    {
        // The first strip's dark ground shows at the panel's corner, over the window colour.
        const auto pixels = application->window().readPixels();
        const int w = application->window().width();
        EXPECT_EQ(pixels[static_cast<std::size_t>(198 * w + 518)] & 0xFFFFFF, 0x1C232Bu);
        EXPECT_EQ(pixels[static_cast<std::size_t>(10 * w + 10)] & 0xFFFFFF, 0x050505u);
    }

    // How many frames loading still takes is not fixed, so this runs up to five and stops as soon
    // as the engine exists.
    for (int i = 0; i < 5 && !engine; ++i) ASSERT_TRUE(application->pumpFrames(1));
    ASSERT_TRUE(engine);
    EXPECT_TRUE(engine->initialised);
    EXPECT_EQ(screen->stage(), nullptr) << "taken off once loading ended";
    auto sprite = std::dynamic_pointer_cast<rovurivo::_internal::FlashApp>(engine->app);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->parent(), application->root().get());

    // The scene pushed in init becomes current only through a frame's update, so this also proves
    // that the sprite hears the application's frames.
    ASSERT_TRUE(application->pumpFrames(2));
    EXPECT_EQ(engine->get_scene(), engine->scenes().back()) << "frames run the engine's updates";

    int closed = 0;
    engine->onClose.bind([&] { ++closed; });
    // The request makes the next pumpFrames return false, and the engine must hear of the closing
    // exactly once.
    application->exit(0);
    EXPECT_FALSE(application->pumpFrames(1));
    EXPECT_EQ(closed, 1);

    // The engine goes before the application, whose root holds its sprite. The statics are cleared
    // last, so later tests start without this engine's state.
    engine.reset();
    application.reset();
    rovurivo::assets::AssetCache::initStatics();
    rovurivo::ZAZ::reset();
    rovurivo::input::Input::init();
}

TEST_F(PreloaderTest, WithoutItsPictureTheDefaultScreenStays) {
    auto screen = std::make_shared<Preloader>();
    // Completes any load the constructor asked for. No asset root is set, so no picture comes and
    // setUp's layout is never made.
    platform::assets::Assets::deliverLoads();
    EXPECT_EQ(screen->numChildren(), 2);
    EXPECT_FALSE(screen->largeCog);
    // The cogs do not exist in this state, so a frame step must do without them.
    EXPECT_NO_THROW(screen->onEnterFrame());
}

}  // namespace
