// Spritemap and Animation: cutting a sheet into frames, frame numbers, animation timing at
// several rates, looping and one-shot passes with their signals, reverse play, callbacks that
// change playback, and the guards against broken sheets and runaway timers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawablesSupport.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/Spritemap.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/math/Random.hpp"

using rovurivo::graphics::Animation;
using rovurivo::graphics::Spritemap;
using rovurivo::graphics::atlas::AtlasData;
using rovurivo::graphics::atlas::AtlasRegion;
using rovurivo::graphics::atlas::TileAtlas;
namespace texture = rovurivo::graphics::hardware::texture;

namespace {

std::shared_ptr<TileAtlas> sheet(int w, int h, const char* name = nullptr) {
    auto tex = texture::create(w, h, true, 0);
    return TileAtlas::create(name ? AtlasData::create(tex, std::string(name)) : AtlasData::create(tex));
}

// The tile number a sprite map shows, found from its region's place in the sheet.
int shownTile(const Spritemap& s) {
    auto r = std::dynamic_pointer_cast<AtlasRegion>(s._region);
    for (int i = 0; i < s._atlas->get_tileCount(); ++i)
        if (s._atlas->getRegion(i) == r) return i;
    return -1;
}

std::string message(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

struct SpritemapTest : graphicstest::EngineState {
    std::shared_ptr<Spritemap> map = Spritemap::create(sheet(128, 64), 32, 32);
    std::vector<std::string> events;

    void watch(const std::shared_ptr<Animation>& anim, const std::string& name) {
        anim->onComplete.bind([this, name] { events.push_back(name + " onComplete"); });
    }
    void SetUp() override {
        EngineState::SetUp();
        map->onAnimationComplete.bind([this](std::shared_ptr<Animation>) { events.push_back("onAnimationComplete"); });
    }
    std::vector<int> run(int steps) {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            map->update();
            shown.push_back(map->frame);
        }
        return shown;
    }
};

TEST_F(SpritemapTest, SheetIsCutIntoWholeFrames) {
    EXPECT_EQ(map->get_columns(), 4);
    EXPECT_EQ(map->get_rows(), 2);
    EXPECT_EQ(map->get_frameCount(), 8);
    EXPECT_EQ(map->frame, 0);
    EXPECT_EQ(shownTile(*map), 0);
    EXPECT_TRUE(map->active);
    EXPECT_TRUE(map->complete);
    EXPECT_EQ(map->get_width(), 32);
    EXPECT_EQ(map->toString(), "[rovurivo.graphics.Spritemap 32 x 32]");

    auto wide = Spritemap::create(sheet(128, 64), 0, 32);
    EXPECT_EQ(wide->get_columns(), 1);
    EXPECT_EQ(wide->get_width(), 128);
    EXPECT_NO_THROW(Spritemap::create(sheet(128, 64), 128, 64));

    EXPECT_EQ(message([] { Spritemap::create(sheet(128, 64), 129, 64); }),
              "Frame width and height can't be bigger than the source image dimension.");
    // A strip that is not a whole number of frames: the atlas holds its whole frames, the counts
    // include the partial column, and frame numbers wrap by the tiles held.
    auto strip = Spritemap::create(sheet(100, 32, "graphics/strip.png"), 32, 32);
    EXPECT_EQ(strip->_atlas->get_tileCount(), 3);
    EXPECT_EQ(strip->get_columns(), 4);
    EXPECT_EQ(strip->get_rows(), 1);
    EXPECT_EQ(strip->get_frameCount(), 4);
    EXPECT_EQ(strip->getFrameColRow(3, 0), 3);
    strip->set_frame(3);
    EXPECT_EQ(strip->frame, 0);
    EXPECT_EQ(shownTile(*strip), 0);
    auto partialRow = Spritemap::create(sheet(64, 40), 32, 32);
    EXPECT_EQ(partialRow->get_rows(), 2);
    EXPECT_EQ(partialRow->get_frameCount(), 4);
    EXPECT_EQ(partialRow->_atlas->get_tileCount(), 2);
    EXPECT_EQ(message([] { Spritemap::create(sheet(64, 32), -32, 32); }), "Frame width and height can't be negative.");
    EXPECT_EQ(message([] { Spritemap::create(TileAtlas::create(AtlasData::create(nullptr)), 0, 0); }),
              "Sprite sheet has no pixels to cut into frames.");
    EXPECT_EQ(message([] { Spritemap::create(std::shared_ptr<TileAtlas>()); }), "A sprite map needs a sprite sheet.");

    // A shared sheet keeps the tiling made for it first.
    auto shared = sheet(128, 64);
    auto a = Spritemap::create(shared, 32, 32);
    auto b = Spritemap::create(shared, 64, 64);
    EXPECT_EQ(shared->get_tileCount(), 8);
    EXPECT_EQ(b->get_width(), 32);
}

TEST_F(SpritemapTest, FramesByNumberColumnRowAndAnimationPosition) {
    const std::pair<int, int> wraps[] = {{-3, 3}, {9, 1}, {7, 7}, {8, 0}, {INT32_MIN, 0}};
    for (auto [given, shown] : wraps) {
        map->set_frame(given);
        EXPECT_EQ(map->frame, shown) << given;
        EXPECT_EQ(shownTile(*map), shown) << given;
    }
    EXPECT_EQ(map->getFrameColRow(3, 1), 7);
    EXPECT_EQ(map->getFrameColRow(5, 2), 1);
    map->play("none");
    map->add("walk", {4, 5, 6});
    map->play("walk");
    map->setFrameColRow(1, 1);
    EXPECT_EQ(map->frame, 5);
    EXPECT_FALSE(map->currentAnimation);
    map->setAnimFrame("walk", -5);  // |-5| rem 3 = 2
    EXPECT_EQ(map->frame, 6);
    map->setAnimFrame("missing", 1);
    EXPECT_EQ(map->frame, 6);

    // index, with and without an animation.
    EXPECT_EQ(map->set_index(2), 0);
    EXPECT_EQ(map->get_index(), 0);
    map->play("walk");
    EXPECT_EQ(map->set_index(-1), -1);
    EXPECT_EQ(map->frame, 0);  // a position outside the list shows frame 0
    map->update();
    EXPECT_EQ(map->get_index(), 0);
    EXPECT_EQ(map->frame, 4);

    // Random frames advance the engine-wide generator exactly as one read of it does.
    rovurivo::math::Random::set_randomSeed(777);
    rovurivo::math::Random::get_random();
    const auto expectedSeed = rovurivo::math::Random::get_randomSeed();
    rovurivo::math::Random::set_randomSeed(777);
    map->randFrame();
    EXPECT_EQ(rovurivo::math::Random::get_randomSeed(), expectedSeed);
    EXPECT_EQ(map->frame, static_cast<int>(expectedSeed / 2147483647.0 * 8));
    EXPECT_EQ(map->currentAnimation, map->_anims["walk"]);  // randFrame does not stop playback
}

TEST_F(SpritemapTest, FramesPerStepAtSeveralRates) {
    struct Case {
        double frameRate, rate;
        std::vector<int> shown;  // frame after each of 6 steps of 1/60 s
    };
    const Case cases[] = {
        {0, 1, {1, 2, 3, 4, 5, 6}},      // rate 0: the engine's 60 frames per second
        {60, 1, {1, 2, 3, 4, 5, 6}},
        {30, 1, {0, 1, 1, 2, 2, 3}},
        {15, 1, {0, 0, 0, 1, 1, 1}},
        {120, 1, {2, 4, 6, 0, 2, 4}},    // looping past the end within one step
        {60, 0.5, {0, 1, 1, 2, 2, 3}},
        {60, 0, {0, 0, 0, 0, 0, 0}},
        {60, -1, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frameRate " << c.frameRate << " rate " << c.rate);
        map->rate = c.rate;
        map->playFrames({0, 1, 2, 3, 4, 5, 6, 7}, c.frameRate, true, true);
        EXPECT_EQ(run(6), c.shown);
    }
}

TEST_F(SpritemapTest, OneShotAndLoopingPasses) {
    auto once = map->add("once", {4, 5, 6}, 0, false);
    watch(once, "once");
    map->play("once");
    EXPECT_EQ(map->frame, 4);
    EXPECT_FALSE(map->complete);
    EXPECT_EQ(run(4), (std::vector<int>{5, 6, 6, 6}));
    EXPECT_TRUE(map->complete);
    EXPECT_EQ(events, (std::vector<std::string>{"once onComplete", "onAnimationComplete"}));
    // Playing the finished animation again without reset leaves it finished.
    map->play("once");
    EXPECT_TRUE(map->complete);
    map->play("once", true, true);  // reverse: from the last frame to the first
    EXPECT_EQ(map->frame, 6);
    EXPECT_EQ(run(3), (std::vector<int>{5, 4, 4}));

    events.clear();
    auto loop = map->add("loop", {4, 5, 6}, 7, true);
    watch(loop, "loop");
    map->play("loop");
    rovurivo::ZAZ::elapsed = 1;  // seven frame steps in one update
    map->update();
    EXPECT_EQ(map->frame, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"loop onComplete", "onAnimationComplete", "loop onComplete",
                                                "onAnimationComplete"}));
    EXPECT_FALSE(map->complete);

    EXPECT_EQ(message([&] { map->add("loop", {1}); }), "Cannot have multiple animations with the same name");
    EXPECT_EQ(map->_anims["loop"], loop);
}

TEST_F(SpritemapTest, CallbacksThatChangePlayback) {
    // Chaining from a one-shot animation's own onComplete plays the next animation, and the
    // finished animation's frames are not shown over it.
    auto intro = map->add("intro", {1, 2}, 0, false);
    auto idle = map->add("idle", {6, 7}, 0, true);
    intro->onComplete.bind([this] { map->play("idle"); });
    map->play("intro");
    EXPECT_EQ(run(3), (std::vector<int>{2, 6, 7}));
    EXPECT_EQ(map->currentAnimation, idle);
    EXPECT_FALSE(map->complete);

    // The same through onAnimationComplete.
    auto jump = map->add("jump", {3, 4}, 0, false);
    map->onAnimationComplete.bind([this](std::shared_ptr<Animation> a) {
        if (a == map->_anims["jump"]) map->play("idle");
    });
    map->play("jump");
    EXPECT_EQ(run(3), (std::vector<int>{4, 6, 7}));

    // Restarting the one-shot from its own callback plays it again.
    auto ping = map->add("ping", {0, 1}, 0, false);
    int passes = 0;
    ping->onComplete.bind([&] {
        if (++passes < 2) map->restart();
    });
    map->play("ping");
    EXPECT_EQ(run(5), (std::vector<int>{1, 0, 1, 1, 1}));
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(map->complete);

    // Removing the animation being played: it plays on; playing its name then stops.
    map->play("idle");
    EXPECT_TRUE(map->remove("idle"));
    EXPECT_FALSE(map->remove("idle"));
    map->update();
    EXPECT_EQ(map->frame, 7);
    EXPECT_FALSE(map->play("idle"));
    EXPECT_FALSE(map->currentAnimation);
    EXPECT_TRUE(map->complete);
}

TEST_F(SpritemapTest, StopResetAndDegenerateLists) {
    map->playFrames({1, 2, 3, 4, 5}, 0, true, false, true);
    map->stop(true);  // reversed, 5 frames: sheet frame 4, whatever the frames are
    EXPECT_EQ(map->frame, 4);
    map->playFrames({1, 2, 3}, 0, true);
    map->stop();
    EXPECT_EQ(map->frame, 1);
    EXPECT_FALSE(map->playFrames({}));

    // An empty frame list: each step ends a pass and frame 0 is shown; nothing divides by 0.
    auto empty = map->add("empty", {});
    watch(empty, "empty");
    map->play("empty");
    EXPECT_EQ(run(2), (std::vector<int>{0, 0}));
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(map->set_index(3), 0);
    map->setAnimFrame("empty", 5);
    EXPECT_EQ(map->frame, 0);

    // An absurd speed neither hangs nor leaves the timer broken.
    map->playFrames({1, 2, 3}, 0, true, true);
    map->rate = 1e30;
    map->update();
    map->rate = 1e300;
    rovurivo::ZAZ::elapsed = 1e300;
    map->update();
    EXPECT_TRUE(std::isfinite(map->_timer));
    EXPECT_LT(map->_timer, 1);

    // An animation kept beyond its sprite map's life plays nothing.
    auto kept = map->add("kept", {1, 2});
    map.reset();
    kept->play(true);
    EXPECT_EQ(kept->frameCount, 2);
}

}  // namespace
