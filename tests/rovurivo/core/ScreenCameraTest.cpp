// Screen and scale mode, cameras, and the ZAZ helpers.
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Sfx.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/cameras/UICamera.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Record.hpp"
#include "platform/media/Sound.hpp"
#include "platform/media/SoundChannel.hpp"
#include "support/Wav.hpp"

using namespace rovurivo;
using enginetest::EngineTest;

// Each row sets the base size and integer flag before the resize, since the resize works out the
// scale from them. Without the flag each axis stretches freely: 1000/640 is 1.5625 and the logical
// size stays 640x360. With it each axis takes the whole part of its ratio, at least 1, and the
// logical size is window over scale: 1366/640 is 2.13, so 2, and 1366/2 gives 683, while 500/640
// is held at 1 and leaves 500.
TEST_F(EngineTest, ScaleModeTable) {
    struct Case {
        int w, h, bw, bh;
        bool integer;
        double sx, sy;
        int lw, lh;
    };
    const std::vector<Case> cases = {
        {1280, 720, 640, 360, false, 2, 2, 640, 360},   {1000, 720, 640, 360, false, 1.5625, 2, 640, 360},
        {1000, 720, 640, 360, true, 1, 2, 1000, 360},   {500, 300, 640, 360, true, 1, 1, 500, 300},
        {1366, 768, 640, 360, true, 2, 2, 683, 384},
    };
    for (const auto& c : cases) {
        // The rows share one screen, so both settings are written in every row; otherwise the
        // integer flag of one row would carry into the next.
        ZAZ::screen->scaleMode->integer = c.integer;
        ZAZ::screen->scaleMode->setBaseSize(c.bw, c.bh);
        ZAZ::screen->x = 7;  // a resize clears the offset
        ZAZ::resize(c.w, c.h);
        EXPECT_EQ(ZAZ::screen->get_scaleX(), c.sx) << c.w << "x" << c.h;
        EXPECT_EQ(ZAZ::screen->get_scaleY(), c.sy);
        EXPECT_EQ(ZAZ::width, c.lw);
        EXPECT_EQ(ZAZ::height, c.lh);
        EXPECT_EQ(ZAZ::screen->x, 0);
    }
}

TEST_F(EngineTest, ScaleModeBaseSizeDefaultsAndEmptySizes) {
    ZAZ::width = 320;
    ZAZ::height = 200;
    auto& mode = *ZAZ::screen->scaleMode;
    // Left-out arguments take the current logical size, which is why width and height are set
    // first.
    mode.setBaseSize();
    EXPECT_EQ(mode.baseWidth, 320);
    EXPECT_EQ(mode.baseHeight, 200);
    // A negative side means the same as a left-out one, and each side is decided on its own: -1
    // falls back to the width of 320 while 300 is taken as given.
    mode.setBaseSize(-1, 300);
    EXPECT_EQ(mode.baseWidth, 320);
    EXPECT_EQ(mode.baseHeight, 300);
    // A zero base or window size gives no meaningless logical size.
    mode.setBaseSize(0, 0);
    // With a base of zero there is no ratio to form, so the window size itself becomes the logical
    // size.
    ZAZ::resize(800, 600);
    EXPECT_EQ(ZAZ::width, 800);
    EXPECT_EQ(ZAZ::height, 600);
    mode.setBaseSize(400, 300);
    ZAZ::resize(0, 0);
    EXPECT_EQ(ZAZ::width, 0);
    EXPECT_EQ(ZAZ::height, 0);
    // After the resize to 0x0 there are no pixels to copy, and a capture must report that by
    // throwing.
    EXPECT_THROW(ZAZ::screen->capture(), std::runtime_error);
}

TEST_F(EngineTest, ScreenMouse) {
    ZAZ::screen->scaleMode->setBaseSize(320, 180);
    ZAZ::resize(640, 360);
    // The window is twice the base, so window position 10 is logical 5. The result is a whole
    // number: -3 / 2 is -1.5 and must come out as -1, where rounding down would give -2.
    app->mouseX = 10;
    EXPECT_EQ(ZAZ::screen->get_mouseX(), 5);
    app->mouseX = -3;
    EXPECT_EQ(ZAZ::screen->get_mouseX(), -1);
}

TEST_F(EngineTest, CameraFollowAndSetTo) {
    ZAZ::width = 640;
    ZAZ::height = 360;
    Camera cam;
    // The last two arguments say where in the view the point lands, as fractions of its size: 100
    // - 640 * 0.5 = -220 and 50 - 360 * 0.5 = -130.
    cam.setTo(100, 50, 0.5, 0.5);
    EXPECT_EQ(cam.x, -220);
    EXPECT_EQ(cam.y, -130);
    auto e = std::make_shared<Entity>(200, 100);
    // An origin of half the size puts the entity's centre exactly on its position, so the camera
    // aims at (200, 100): 200 - 320 = -120 and 100 - 180 = -80.
    e->originX = e->originY = 8;
    e->set_width(16);
    e->set_height(16);
    cam.anchor(e);
    cam.update();
    EXPECT_EQ(cam.x, -120);
    EXPECT_EQ(cam.y, -80);
    // At scale 2 the view covers half as much of the world, so half a screen is 160 by 90 units:
    // 200 - 160 = 40 and 100 - 90 = 10.
    cam.scale = 2;
    cam.update();
    EXPECT_EQ(cam.x, 40);
    EXPECT_EQ(cam.y, 10);
    Camera pointCam;
    // An anchor may also be a function giving a point. Fractions of 0 place that point at the
    // view's top left corner, so the camera position equals the point.
    pointCam.anchor([] { return std::pair<double, double>{30, 40}; }, 0, 0);
    pointCam.update();
    EXPECT_EQ(pointCam.x, 30);
    EXPECT_EQ(pointCam.y, 40);
}

TEST_F(EngineTest, CameraShakeRunsDownAndSettles) {
    // The shake time falls by the elapsed time at each update. It must be above zero here, or the
    // loop below that waits for the shake to run out would never end.
    ZAZ::elapsed = 1.0 / 60;
    Camera cam(10, 20);
    cam.shake();
    cam.update();
    EXPECT_DOUBLE_EQ(cam._shakeTime, 0.5 - 1.0 / 60);
    EXPECT_LE(std::abs(cam.x - 10), 4);
    // A second shake started during the first replaces its magnitude.
    cam.shake(0.1, 8);
    EXPECT_EQ(cam._shakeMagnitude, 8);
    while (cam._shakeTime > 0) cam.update();
    // The update that uses up the time may still have left an offset, so one more is run before
    // the camera is expected back at exactly (10, 20).
    cam.update();
    EXPECT_EQ(cam.x, 10);
    EXPECT_EQ(cam.y, 20);
    // A magnitude of 0 must leave the position alone even while shake time remains.
    cam.shake(1, 0);
    cam.update();
    EXPECT_EQ(cam.x, 10);
}

TEST_F(EngineTest, StaticAndUiCameras) {
    ZAZ::screen->scaleMode->setBaseSize(100, 100);
    ZAZ::resize(200, 400);
    cameras::UICamera ui;
    // The anchor must have no effect: a camera that followed it would move away from 0, 0.
    ui.anchor(std::make_shared<Entity>(50, 50));
    ui.update();
    EXPECT_EQ(ui.x, 0);
    EXPECT_EQ(ui.y, 0);
    EXPECT_EQ(ui.scale, 1);
    // The camera cancels the screen's scale on each axis. The screen is at 2 by 4, so the camera
    // takes 1/2 and 1/4 and both products come to 1.
    EXPECT_EQ(ui.scaleX, 0.5);
    EXPECT_EQ(ui.scaleY, 0.25);
    EXPECT_EQ(ui.get_screenScaleX(), 1);
    EXPECT_EQ(ui.get_screenScaleY(), 1);
    Camera cam;
    EXPECT_EQ(cam.floorX(10.3), 10.5 - 0.5);  // 20.6 floors to 20, halved
    // Flooring goes downward for negative values too: -0.3 * 2 is -0.6, which floors to -1 and
    // halves to -0.5. Cutting the fraction off would give 0.
    EXPECT_EQ(cam.floorX(-0.3), -0.5);
}

TEST(Zaz, ListHelpers) {
    const std::vector<int> o{1, 2, 3};
    // Stepping past an end wraps round by default; with false as the last argument it stays on the
    // end element.
    EXPECT_EQ(ZAZ::next(3, o), 1);
    EXPECT_EQ(ZAZ::next(3, o, false), 3);
    EXPECT_EQ(ZAZ::prev(1, o), 3);
    EXPECT_EQ(ZAZ::prev(1, o, false), 1);
    // A value not in the list behaves as if it stood at index -1. The next one is then index 0,
    // value 1; the previous one is index -2, which wraps by the length 3 to index 1, value 2.
    EXPECT_EQ(ZAZ::next(9, o), 1);
    EXPECT_EQ(ZAZ::prev(9, o), 2);
    EXPECT_THROW(ZAZ::next(1, std::vector<int>{}), std::runtime_error);
    EXPECT_THROW(ZAZ::prev(1, std::vector<int>{}), std::runtime_error);
    // The result is the third argument when the first equals the second, and the second argument
    // otherwise, so an unrelated 5 gives 1.
    EXPECT_EQ(ZAZ::swap(1, 1, 2), 2);
    EXPECT_EQ(ZAZ::swap(5, 1, 2), 1);

    auto asc = [](int a, int b) { return a - b; };
    struct Ins {
        std::vector<int> list;
        int key;
        std::vector<int> out;
    };
    // The key goes in at its sorted place, at either end and into an empty list as well. A key
    // that compares equal to an element is not inserted again, as the row with 3 shows.
    for (auto c : std::vector<Ins>{{{1, 3, 5}, 4, {1, 3, 4, 5}}, {{1, 3, 5}, 3, {1, 3, 5}}, {{}, 0, {0}},
                                   {{1, 3, 5}, 6, {1, 3, 5, 6}}, {{1, 3, 5}, 0, {0, 1, 3, 5}}}) {
        ZAZ::insertSortedKey(c.list, c.key, asc);
        EXPECT_EQ(c.list, c.out);
    }

    using F = std::vector<std::int32_t>;
    EXPECT_EQ(ZAZ::frames(0, 3), (F{0, 1, 2, 3}));
    EXPECT_EQ(ZAZ::frames(3, 0), (F{3, 2, 1, 0}));
    // The third argument counts the frames left out between two kept ones, so 1 means steps of
    // two. The end is included only when a step lands on it: 0, 2, 4 stops short of 5.
    EXPECT_EQ(ZAZ::frames(0, 5, 1), (F{0, 2, 4}));
    EXPECT_EQ(ZAZ::frames(5, 1, 1), (F{5, 3, 1}));
    EXPECT_EQ(ZAZ::frames(2, 2), (F{2}));
    // The range ends on the largest 32-bit value, so a 32-bit counter stepping once past the end
    // would overflow.
    EXPECT_EQ(ZAZ::frames(2147483646, 2147483647), (F{2147483646, 2147483647}));
    // Leaving out -1 frames would make a step of 0 that never reaches the end, so it is refused.
    EXPECT_THROW(ZAZ::frames(0, 5, -1), std::runtime_error);

    for (std::size_t n : {256u, 257u}) {
        std::vector<int> a(n, 1);
        ZAZ::clear(a);
        EXPECT_TRUE(a.empty());
    }
}

TEST(Zaz, RandomChoiceAndShuffleDrawFromTheEngineGenerator) {
    math::Random::set_randomSeed(1);
    // One draw multiplies the seed by 16807 modulo 2^31 - 1. Seed 1 becomes 16807, a tiny fraction
    // of the range, which picks index 0.
    EXPECT_EQ(ZAZ::_choose(std::vector<int>{10, 20}), 10);
    EXPECT_EQ(math::Random::get_randomSeed(), 16807);
    EXPECT_THROW(ZAZ::_choose(std::vector<int>{}), std::runtime_error);
    std::vector<int> one{7};
    ZAZ::shuffle(one);
    // Neither the refused choice nor the shuffle of a single element takes a draw, so the seed has
    // not moved.
    EXPECT_EQ(math::Random::get_randomSeed(), 16807);
    std::vector<int> three{1, 2, 3};
    ZAZ::shuffle(three);
    // Three elements take two draws: 16807 becomes 282475249 and then 1622650073. The seed
    // therefore pins down how many numbers a shuffle consumes.
    EXPECT_EQ(math::Random::get_randomSeed(), 1622650073);
    math::Random::reset();
}

TEST_F(EngineTest, VolumeAndPan) {
    // The engine-wide settings reach a playing effect's channel at once.
    Sfx::initStatics();
    auto sfx = Sfx::create(std::make_shared<platform::media::Sound>(testsupport::silentWav(), "sfx/hum.wav"));
    sfx->play(0.8, 0.5);
    // This has to stop the test on failure, because the two lambdas below read through the
    // effect's channel.
    ASSERT_TRUE(sfx->get_playing()) << "the dummy audio device plays";
    auto channelVolume = [&] { return sfx->_channel->soundTransform().volume; };
    auto channelPan = [&] { return sfx->_channel->soundTransform().pan; };
    EXPECT_DOUBLE_EQ(channelVolume(), 0.8);

    // The engine volume is clamped to 1 and multiplies the effect's own: 0.8 * 1 stays 0.8, and
    // later 0.8 * 0.5 gives 0.4.
    EXPECT_EQ(ZAZ::set_volume(1.5), 1);
    EXPECT_DOUBLE_EQ(channelVolume(), 0.8);
    EXPECT_EQ(ZAZ::set_volume(0.5), 0.5);
    EXPECT_DOUBLE_EQ(channelVolume(), 0.4);
    // NaN passes no range comparison, so it must be turned away explicitly; the previous 0.5 is
    // kept and returned.
    EXPECT_EQ(ZAZ::set_volume(std::nan("")), 0.5);
    EXPECT_DOUBLE_EQ(channelVolume(), 0.4);

    // The engine pan is clamped to -1 and then added to the effect's own: 0.5 - 1 = -0.5. The sum
    // is clamped again, so 0.5 + 0.75 = 1.25 below becomes 1.
    EXPECT_EQ(ZAZ::set_pan(-3), -1);
    EXPECT_DOUBLE_EQ(channelPan(), -0.5);
    EXPECT_EQ(ZAZ::set_pan(0.75), 0.75);
    EXPECT_DOUBLE_EQ(channelPan(), 1) << "the effective pan stays in -1..1";
    EXPECT_DOUBLE_EQ(channelVolume(), 0.4) << "a pan change leaves the volume";

    sfx->stop();
    Sfx::initStatics();
}

TEST_F(EngineTest, TweenShortcutsDelayAndAlarm) {
    int fired = 0;
    ZAZ::alarm(0.5, [&] { ++fired; });
    auto e = std::make_shared<Entity>();
    auto opts = dynamic::Dynamic::record();
    opts.asRecord()->set("delay", dynamic::Dynamic(0.5));
    auto values = dynamic::Dynamic::record();
    values.asRecord()->set("x", dynamic::Dynamic(10));
    // A delayed tween does not exist yet when the call returns, hence the null. The delay is taken
    // out of the options so that it does not apply a second time when the tween really starts.
    EXPECT_EQ(ZAZ::tween(dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(e)), values, 1, opts), nullptr);
    EXPECT_FALSE(opts.asRecord()->has("delay"));
    // Both the alarm and the delay run on the engine's tweener; this one step of 0.5 fires the
    // alarm and starts the tween on the entity.
    ZAZ::tweener->updateTweens(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(e->get_hasTween());  // the entity is its own tweener
    // Half of the one-second tween from 0 to 10 puts x at 5. The start of the tween itself moved
    // nothing.
    e->updateTweens(0.5);
    EXPECT_DOUBLE_EQ(e->get_x(), 5);

    // A zero-duration tween completes once.
    int completes = 0;
    auto o2 = dynamic::Dynamic::record();
    o2.asRecord()->set("complete", dynamic::Dynamic(dynamic::makeFunction("c", [&](dynamic::Args) {
                           ++completes;
                           return dynamic::Dynamic();
                       })));
    // With a duration of 0 the completion callback runs inside the call; the count must still be 1
    // afterwards, without any tweener update.
    ZAZ::tween(dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(e)), values, 0, o2);
    EXPECT_EQ(completes, 1);
    e->updateTweens(0.5);
    EXPECT_FALSE(e->get_hasTween());  // both one-shots have left the entity's list
    // An alarm of 0 seconds fires inside the call as well, and it ends up belonging to no tweener.
    auto alarm0 = ZAZ::alarm(0, [&] { ++fired; });
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(alarm0->_parent, nullptr);
}

TEST_F(EngineTest, TweenOnItsOwnObjectDoesNotKeepItAlive) {
    using dynamic::Dynamic;
    auto values = Dynamic::record();
    values.asRecord()->set("x", Dynamic(10));
    for (TweenType type : {TweenType::OneShot, TweenType::Persist}) {
        SCOPED_TRACE(type == TweenType::OneShot ? "one-shot" : "persist");
        auto e = std::make_shared<Entity>();
        // The weak pointer watches the entity without keeping it alive, so it can tell when the
        // last owner is gone.
        std::weak_ptr<Entity> seen = e;
        auto opts = Dynamic::record();
        opts.asRecord()->set("type", dynamic::Convert<TweenType>::to(type));
        auto t = ZAZ::tween(Dynamic(std::static_pointer_cast<dynamic::Object>(e)), values, 1, opts);
        ASSERT_EQ(t->_parent, e.get());  // the entity is its own tweener
        e->updateTweens(0.5);
        EXPECT_DOUBLE_EQ(e->get_x(), 5);
        // Read by name the tween still names its object.
        EXPECT_EQ(dynamic::get(Dynamic(t), "_object").objectPtr(), e.get());
        if (type == TweenType::Persist) {
            e->updateTweens(1);  // complete, and still in the entity's list
            EXPECT_EQ(t->_parent, e.get());
        }
        // This drops the test's own reference. The entity's list owns the tween, so a tween that
        // owned the entity in return would form a cycle and neither would be freed.
        e.reset();
        EXPECT_TRUE(seen.expired()) << "the entity was freed";
        // The tween outlives the entity through t, so the entity must clear the tween's pointers
        // to it as it goes; otherwise they would point at freed memory.
        EXPECT_EQ(t->_parent, nullptr);
        EXPECT_TRUE(dynamic::get(Dynamic(t), "_object").isNull());
    }

    // On another tweener the tween holds its object; taken out of the object's own list it
    // holds it again.
    auto e = std::make_shared<Entity>();
    std::weak_ptr<Entity> seen = e;
    auto opts = Dynamic::record();
    opts.asRecord()->set("tweener", Dynamic(std::static_pointer_cast<dynamic::Object>(ZAZ::tweener)));
    ZAZ::tween(Dynamic(std::static_pointer_cast<dynamic::Object>(e)), values, 1, opts);
    auto own = ZAZ::tween(Dynamic(std::static_pointer_cast<dynamic::Object>(e)), values, 1);
    // While in the entity's own list this tween does not hold the entity. Once removed there is no
    // cycle to fear, and it takes ownership back.
    e->removeTween(own);
    e.reset();
    // The entity now lives only through the two tweens, so it goes once the engine's tweener is
    // cleared and the removed tween is released.
    ASSERT_FALSE(seen.expired());
    ZAZ::tweener->updateTweens(0.5);
    EXPECT_DOUBLE_EQ(seen.lock()->get_x(), 5);
    ZAZ::tweener->clearTweens();
    own.reset();
    EXPECT_TRUE(seen.expired());
}

TEST_F(EngineTest, ScreenSmoothingIsTheAtlasFlag) {
    using graphics::atlas::Atlas;
    // The flag is static and outlives the test, so its value is kept and put back at the end.
    const bool before = Atlas::smooth();
    EXPECT_TRUE(ZAZ::screen->set_smoothing(true));
    EXPECT_TRUE(Atlas::smooth());
    // Writing through the atlas must show in the screen's getter: there is one flag, and the
    // screen keeps no copy that could go stale.
    Atlas::smooth() = false;
    EXPECT_FALSE(ZAZ::screen->get_smoothing());
    Atlas::smooth() = before;
}
