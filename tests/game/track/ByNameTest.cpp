// The game's track classes as the behaviour scripts reach them by name: the track transform,
// the three entity bases, the explosion and its kinds, and Utils.getFrames. Each name of a
// class's list is checked to reach the member it names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TrackFixtures.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "game/GameSetup.hpp"
#include "game/entities/BendEntity.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/graphics/SpritePack.hpp"
#include "game/graphics/effects/Explosion.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"

using dynamic::Dynamic;
using rovurivo::ZAZ;

namespace {

class TrackByNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZAZ::reset();
        platform::assets::Assets::reset();
        platform::assets::Assets::init(VANTOR_ASSET_DIR);
        rovurivo::assets::AssetCache::initStatics();
        GameSetup::registerClasses(dynamic::Registry::global());
    }
    void TearDown() override {
        platform::assets::Assets::reset();
        rovurivo::assets::AssetCache::initStatics();
        ZAZ::reset();
    }
};

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

double field(const Dynamic& v, const char* name) { return dynamic::get(v, name).toFloat(); }

}  // namespace

TEST_F(TrackByNameTest, TransformConvertsThroughPointRecords) {
    auto level = tracktest::makeLevel(1000, {{0, 0}, {0, 500}, {500, 500}, {500, 1000}});
    const auto& bt = level->bendTransform;
    const Dynamic d(bt);
    // Every operation reads as a function bound to the transform and gives the typed result.
    const struct {
        const char* name;
        rovurivo::math::Vector2 expected;
    } points[] = {
        {"curve", bt->curve(300)},
        {"tangent", bt->tangent(300)},
        {"normal", bt->normal(300)},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.name);
        const Dynamic r = dynamic::call(d, p.name, {Dynamic(300)});
        EXPECT_EQ(field(r, "x"), p.expected.x);
        EXPECT_EQ(field(r, "y"), p.expected.y);
    }
    for (const char* op : {"frenetToScreen", "cartesianToScreen", "frenetToCartesian"}) {
        SCOPED_TRACE(op);
        const Dynamic r = dynamic::call(d, op, {Dynamic(12), Dynamic(340)});
        const auto expected = std::string(op) == "frenetToScreen"      ? bt->frenetToScreen(12, 340)
                              : std::string(op) == "cartesianToScreen" ? bt->cartesianToScreen(12, 340)
                                                                       : bt->frenetToCartesian(12, 340);
        EXPECT_EQ(field(r, "x"), expected.x);
        EXPECT_EQ(field(r, "y"), expected.y);
    }
    EXPECT_EQ(dynamic::call(d, "frenetAngleToCartesian", {Dynamic(30), Dynamic(600)}).toFloat(),
              bt->frenetAngleToCartesian(30, 600));
    // Fields: angle read and written; the level keeps only an entity.
    dynamic::set(d, "angle", Dynamic(0.25));
    EXPECT_EQ(bt->angle, 0.25);
    EXPECT_EQ(dynamic::get(d, "level").asObject<entities::CartesianEntity>(), level);
    dynamic::set(d, "level", Dynamic("not a level"));
    EXPECT_EQ(bt->get_level(), nullptr);
    dynamic::set(d, "level", Dynamic(level));
    EXPECT_EQ(bt->get_level(), level);
    // A straight track made by name runs down the screen.
    const Dynamic made = dynamic::create("renderFunctions.BendTransform", {});
    dynamic::call(made, "init_noTransform", {Dynamic(level)});
    EXPECT_EQ(field(dynamic::call(made, "curve", {Dynamic(250)}), "y"), 250);
    // The statics: no current level outside a game scene; half the screen's diagonal.
    const Dynamic cls(dynamic::Registry::global().findClass("renderFunctions.BendTransform"));
    EXPECT_TRUE(dynamic::get(cls, "current").isNull());
    EXPECT_TRUE(dynamic::call(cls, "get_current", {}).isNull());
    ZAZ::halfWidth = 640;
    ZAZ::halfHeight = 360;
    EXPECT_NEAR(dynamic::get(cls, "screenDiagonal").toFloat(), 734.302, 1e-3);
    EXPECT_EQ(dynamic::call(cls, "get_screenDiagonal", {}), dynamic::get(cls, "screenDiagonal"));
}

TEST_F(TrackByNameTest, EntityBasesCreatedAndReachedByName) {
    auto level = tracktest::makeLevel(1000, {});
    // Created from constructor arguments, each class in its place in the tree.
    const Dynamic cart = dynamic::create("entities.CartesianEntity", {Dynamic(level->bendTransform), Dynamic(5)});
    ASSERT_TRUE(dynamic::instanceOf(cart, "entities.VtEntity"));
    EXPECT_EQ(dynamic::get(cart, "bendTransform").asObject<renderFunctions::BendTransform>(), level->bendTransform);
    EXPECT_EQ(dynamic::get(cart, "x").toFloat(), 5);

    const Dynamic bend = dynamic::create("entities.BendEntity", {Dynamic(level), Dynamic(3), Dynamic(40)});
    ASSERT_TRUE(dynamic::instanceOf(bend, "rovurivo.Entity"));
    auto typed = bend.asObject<entities::BendEntity>();
    ASSERT_TRUE(typed);
    EXPECT_EQ(dynamic::get(bend, "level").asObject<entities::CartesianEntity>(), level);
    EXPECT_TRUE(dynamic::get(bend, "alive").toBool());
    dynamic::set(bend, "alive", Dynamic(false));
    EXPECT_FALSE(typed->alive);
    // gfx through its setter; vflip through its accessors.
    auto img = rovurivo::graphics::Image::create("graphics/effects/smallexplosion.png");
    dynamic::call(bend, "set_gfx", {Dynamic(img)});
    EXPECT_EQ(typed->gfx, img);
    EXPECT_EQ(dynamic::get(bend, "gfx").asObject<rovurivo::graphics::Image>(), img);
    dynamic::call(bend, "set_vflip", {Dynamic(true)});
    EXPECT_TRUE(typed->get_vflip());
    EXPECT_TRUE(dynamic::call(bend, "get_vflip", {}).toBool());
    for (const char* op : {"added", "moveBy", "render", "renderHook"}) {
        SCOPED_TRACE(op);
        EXPECT_TRUE(dynamic::get(bend, op).isFunction());
    }
    // moveBy along a straight track moves by the step given.
    dynamic::call(bend, "moveBy", {Dynamic(2), Dynamic(10)});
    EXPECT_EQ(typed->get_x(), 5);
    EXPECT_EQ(typed->get_y(), 50);
    // The rotation hook is a function value that can be read, called and replaced.
    const Dynamic hook = dynamic::get(bend, "angleHook");
    ASSERT_TRUE(hook.isFunction());
    EXPECT_EQ(hook.call({Dynamic(100)}).toFloat(), 10);
    dynamic::set(bend, "angleHook", Dynamic(dynamic::makeFunction("flat", [](dynamic::Args) { return Dynamic(0); })));
    EXPECT_EQ(typed->angleHook(45), 0);
    // A missing level is refused as the constructor refuses it.
    EXPECT_NE(errorOf([] { dynamic::create("entities.BendEntity", {Dynamic(), Dynamic(0), Dynamic(0)}); }), "");
}

TEST_F(TrackByNameTest, ExplosionAndItsKindsByName) {
    auto level = tracktest::makeLevel(1000, {});
    const Dynamic small = dynamic::createEnum("graphics.effects.ExplosionType", "Small");
    EXPECT_NE(errorOf([] { dynamic::createEnum("graphics.effects.ExplosionType", "Huge"); }), "");
    const Dynamic e = dynamic::create("graphics.effects.Explosion", {Dynamic(level), Dynamic(1), Dynamic(2), small});
    auto typed = e.asObject<graphics::effects::Explosion>();
    ASSERT_TRUE(typed);
    EXPECT_TRUE(dynamic::instanceOf(e, "entities.BendEntity"));
    EXPECT_EQ(typed->get_layer(), graphics::effects::Explosion::LAYER);
    EXPECT_EQ(typed->sprite->gfx->originX, 16);  // the small kind's origin
    EXPECT_TRUE(dynamic::get(e, "update").isFunction());
}

TEST_F(TrackByNameTest, UtilsGetFramesByName) {
    const Dynamic utils(dynamic::Registry::global().findClass("Utils"));
    EXPECT_EQ(dynamic::call(utils, "getFrames", {Dynamic(4)}).toString(), "[0,1,2,3]");
    EXPECT_EQ(dynamic::call(utils, "getFrames", {Dynamic(0)}).toString(), "[]");
    EXPECT_EQ(dynamic::call(utils, "getFrames", {Dynamic(-3)}).toString(), "[]");
}
