// Sprite packs over the effect strips, and the explosion and lightning effects playing out in
// a scene with the run tree's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "rovurivo/math/MathUtil.hpp"
#include "game/GameSetup.hpp"
#include "game/scenes/GameScene.hpp"
#include "game/entities/Player.hpp"
#include "game/PerRunInfo.hpp"
#include "game/Main.hpp"
#include "TrackFixtures.hpp"
#include "game/graphics/SpritePack.hpp"
#include "game/graphics/effects/Explosion.hpp"
#include "game/graphics/effects/VLightning.hpp"
#include "game/graphics/effects/VLightningBuff.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

using graphics::SpritePack;
using rovurivo::ZAZ;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZAZ::reset();
        ZAZ::assignedFrameRate = 60;
        ZAZ::elapsed = 1.0 / 60;
        platform::assets::Assets::reset();
        platform::assets::Assets::init(VANTOR_ASSET_DIR);
        rovurivo::assets::AssetCache::initStatics();
    }
    void TearDown() override {
        platform::assets::Assets::reset();
        rovurivo::assets::AssetCache::initStatics();
        ZAZ::reset();
    }
    // Steps the scene until the entity has left it; the number of steps, or -1 after `limit`.
    static int stepsUntilGone(rovurivo::Scene& scene, const rovurivo::Entity& e, int limit) {
        for (int i = 1; i <= limit; ++i) {
            scene.update();
            scene.updateLists();
            if (!e.get_scene()) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(EffectsTest, SpritePackSwitchesAnimations) {
    SpritePack pack({{"small", "graphics/effects/smallexplosion.png", 32, {16, 16}, std::nullopt},
                     {"big", "graphics/effects/bigexplosion.png", 96, {48, 48}, false}});
    EXPECT_EQ(pack.currentAnim, "");
    EXPECT_EQ(pack.gfx, nullptr);
    auto small = pack.set("small");
    EXPECT_EQ(small, pack.spritemaps.at("small").sprite);
    EXPECT_EQ(small->originX, 16);
    auto& sm = static_cast<rovurivo::graphics::Spritemap&>(*small);
    EXPECT_EQ(sm._frameCount, 6);
    EXPECT_EQ(sm.get_height(), 32);
    for (int i = 0; i < 8; ++i) sm.update();
    EXPECT_FALSE(pack.complete());  // absent "looped" loops
    EXPECT_EQ(sm.get_index(), 2);
    pack.set("small");  // the same name again goes on where it was
    EXPECT_EQ(sm.get_index(), 2);

    auto big = pack.set("big");
    EXPECT_EQ(pack.gfx, big);
    EXPECT_EQ(big->originY, 48);
    auto& bm = static_cast<rovurivo::graphics::Spritemap&>(*big);
    EXPECT_EQ(bm._frameCount, 8);
    pack.setRate(2);
    for (int i = 0; i < 3; ++i) bm.update();
    EXPECT_EQ(bm.get_index(), 6);
    EXPECT_FALSE(pack.complete());
    bm.update();
    EXPECT_TRUE(pack.complete());

    pack.set("small");  // switching back starts from the first frame
    EXPECT_EQ(sm.get_index(), 0);
    EXPECT_THROW(pack.set("nope"), std::runtime_error);
    EXPECT_EQ(pack.currentAnim, "nope");
    EXPECT_THROW(pack.complete(), std::runtime_error);

    EXPECT_THROW(SpritePack({{"x", "graphics/effects/missing.png", 32, {0, 0}, std::nullopt}}), std::exception);
}

TEST_F(EffectsTest, ExplosionsPlayOnceAndLeave) {
    auto level = tracktest::makeLevel(2000, {});
    struct Case {
        graphics::effects::ExplosionType type;
        int frames;
        double origin;
        int playSteps;  // the frames at the explosion's playback rate (0.6, 0.3), rounded up
    };
    for (const Case& c : {Case{graphics::effects::ExplosionType::Small, 6, 16, 10},
                          Case{graphics::effects::ExplosionType::Big, 8, 48, 27}}) {
        SCOPED_TRACE(c.frames);
        rovurivo::Scene scene;
        auto e = graphics::effects::Explosion::create(level, 0, 100, c.type);
        EXPECT_EQ(e->get_layer(), graphics::effects::Explosion::LAYER);
        scene.add(e);
        scene.updateLists();
        ASSERT_EQ(e->get_scene(), &scene);
        EXPECT_EQ(e->sprite->gfx->originX, c.origin);
        const int steps = stepsUntilGone(scene, *e, 100);
        // Played once at its rate, then gone within the steps that see it finished.
        EXPECT_GE(steps, c.playSteps);
        EXPECT_LE(steps, c.playSteps + 2);
    }
}

TEST_F(EffectsTest, LightningFadesAndLeaves) {
    auto level = tracktest::makeLevel(2000, {});
    struct Case {
        std::int32_t kind;
        double originX;
        std::int32_t frameWidth;
    };
    for (const Case& c : {Case{0, 16, 32}, Case{1, 16, 32}, Case{2, 40, 80}, Case{3, 16, 32}}) {
        SCOPED_TRACE(c.kind);
        rovurivo::Scene scene;
        // Each step flips the picture when its draw from the general source is 0.5 or more.
        rovurivo::math::MathUtil::seedRandom(11 + c.kind);
        double flips = 1;
        for (int i = 0; i < 7; ++i) flips *= rovurivo::math::MathUtil::random() >= 0.5 ? -1 : 1;
        rovurivo::math::MathUtil::seedRandom(11 + c.kind);
        auto v = std::make_shared<graphics::effects::VLightning>(level, 0, 100, c.kind, -1, 1);
        scene.add(v);
        scene.updateLists();
        EXPECT_EQ(v->s->originX, c.originX);
        EXPECT_EQ(v->s->scaleY, -1);
        EXPECT_EQ(v->s->get_width(), c.frameWidth);
        EXPECT_EQ(v->s->alpha, 0.5);
        // 0.5 less 0.075 a step: seven steps to fade out, moving 2 along the track each.
        EXPECT_EQ(stepsUntilGone(scene, *v, 50), 7);
        EXPECT_DOUBLE_EQ(v->get_y(), 114);
        EXPECT_EQ(v->s->scaleX, flips);  // seven steps, seven draws
    }
}

TEST_F(EffectsTest, LightningWalkLaysThreePiecesAStepTowardThePlayer) {
    using graphics::effects::VLightning;
    using graphics::effects::VLightningBuff;
    auto level = tracktest::makeLevel(2000, {});
    // The lightning runs toward the running game's player.
    platform::assets::Assets::init(VANTOR_ASSET_DIR);
    GameSetup::registerItemKinds();  // the player starts with a soccer ball
    auto game = std::make_shared<scenes::GameScene>();
    Main::run = std::make_shared<PerRunInfo>(game);
    struct Case {
        double buffX;
        int steps, side;
    };
    // The player's box: 64 across the track and 32 along it, centred on (0, 500).
    for (const Case& c : {Case{0, 2, 1}, Case{-100, 5, 1}, Case{100, 5, -1}}) {
        SCOPED_TRACE(c.buffX);
        rovurivo::Scene scene;
        auto player = game->player;
        player->set_x(0);
        player->set_y(500);
        player->setHitbox(64, 32, 32, 16);
        scene.add(player);
        scene.updateLists();
        auto buff = std::make_shared<VLightningBuff>(level, c.buffX, 500);
        scene.add(buff);
        scene.updateLists();  // joins and walks at once
        scene.updateLists();  // its pieces join, it leaves
        EXPECT_EQ(buff->get_scene(), nullptr);
        std::vector<double> xs;
        int mirrored = 0;
        for (const auto& e : scene._update)
            if (auto v = std::dynamic_pointer_cast<VLightning>(e)) {
                xs.push_back(v->get_x());
                EXPECT_EQ(v->side, c.side);
                mirrored += v->s->scaleY == -1 ? 1 : 0;
            }
        ASSERT_EQ(xs.size(), std::size_t(3 * c.steps));
        // Three pieces at every step, 32 apart from the start in the walking direction.
        std::vector<double> expected;
        for (int k = 0; k < c.steps; ++k) expected.insert(expected.end(), 3, c.buffX + 32.0 * k * c.side);
        std::sort(xs.begin(), xs.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(xs, expected);
        EXPECT_EQ(mirrored, c.side < 0 ? 3 * c.steps : 0);
    }
    Main::run.reset();
    platform::assets::Assets::reset();
}
