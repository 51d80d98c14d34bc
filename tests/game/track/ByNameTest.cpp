// The game's track classes as the behaviour scripts reach them by name: the track transform
// and its sampled curve, the render functions, the three entity bases, the explosion and its kinds, and Utils.getFrames. Each name of a
// class's list is checked to reach the member it names.
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "TrackFixtures.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/ListView.hpp"
#include "dynamic/Registry.hpp"
#include "game/GameSetup.hpp"
#include "game/entities/BendEntity.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/graphics/SpritePack.hpp"
#include "game/graphics/effects/Explosion.hpp"
#include "game/renderFunctions/BendRenderFunc.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/renderFunctions/CartesianRenderFunc.hpp"
#include "game/renderFunctions/DiscreteBezier.hpp"
#include "rovurivo/Camera.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "game/graphics/VtBackdrop.hpp"
#include "game/graphics/VtHorizon.hpp"
#include "support/ByNameTable.hpp"
#include "support/ErrorOf.hpp"
#include "num/Numbers.hpp"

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

using testsupport::errorOf;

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
    // Fields: angle read and written; the level is a level or null, and anything else, an
    // entity on the track included, is refused and leaves the level in place.
    dynamic::set(d, "angle", Dynamic(0.25));
    EXPECT_EQ(bt->angle, 0.25);
    EXPECT_EQ(dynamic::get(d, "level").asObject<entities::CartesianEntity>(), level);
    for (const Dynamic& wrong : {Dynamic("not a level"), Dynamic(std::make_shared<entities::BendEntity>(level, 0, 0))})
        EXPECT_EQ(testsupport::errorOf([&] { dynamic::set(d, "level", wrong); }),
                  "Cannot write \"level\" of renderFunctions.BendTransform: not a level");
    EXPECT_EQ(bt->get_level(), level);
    dynamic::set(d, "level", Dynamic());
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

TEST_F(TrackByNameTest, CurveReachedThroughItsTransform) {
    auto level = tracktest::makeLevel(1000, {{0, 0}, {0, 500}, {500, 500}, {500, 1000}}, 50);
    const auto& bt = level->bendTransform;
    const auto curve = bt->discreteBezier;
    const Dynamic d = dynamic::get(Dynamic(bt), "discreteBezier");
    ASSERT_EQ(d.asObject<renderFunctions::DiscreteBezier>(), curve);
    // The fields read as the curve holds them: its samples as {x, y} records, its tables.
    const std::vector<Dynamic> samples = testsupport::itemsOf(dynamic::get(d, "interpolationPoints"));
    ASSERT_EQ(samples.size(), curve->interpolationPoints.size());
    EXPECT_EQ(field(samples[7], "x"), curve->interpolationPoints[7].x);
    EXPECT_EQ(field(samples[7], "y"), curve->interpolationPoints[7].y);
    // They are the curve's own: a point pushed lands, a null one is refused.
    testsupport::checkLiveList(d, "renderFunctions.DiscreteBezier", "interpolationPoints",
                               Dynamic::record({{"x", Dynamic(1.0)}, {"y", Dynamic(2.0)}}), Dynamic(),
                               [&] { return curve->interpolationPoints.size(); });
    EXPECT_EQ(testsupport::itemsOf(dynamic::get(d, "curves")).size(), 51u);
    EXPECT_EQ(testsupport::itemsOf(dynamic::get(d, "linearMapping")).size(), 52u);
    EXPECT_EQ(dynamic::get(d, "curveLength").toFloat(), 1000);
    // The operations give the typed results.
    const Dynamic p = dynamic::call(d, "curve", {Dynamic(0.37)});
    EXPECT_EQ(field(p, "x"), curve->curve(0.37).x);
    EXPECT_EQ(field(p, "y"), curve->curve(0.37).y);
    EXPECT_EQ(field(dynamic::call(d, "dcurve", {Dynamic(0.37)}), "x"), curve->dcurve(0.37).x);
    EXPECT_EQ(dynamic::call(d, "findCurve", {Dynamic(0.37)}).toInt(), curve->findCurve(0.37));
    const auto steps = dynamic::call(d, "generateSteps", {Dynamic(4)}).asArray();
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 5u);
    EXPECT_EQ(field(steps->back(), "y"), curve->curve(1).y);
    const Dynamic into = Dynamic::array({Dynamic(1)});
    dynamic::call(d, "populateSteps", {Dynamic(2), into});
    EXPECT_EQ(into.asArray()->size(), 4u);  // appended after what was there
    // The statics and creation from (points, steps).
    const Dynamic cls(dynamic::Registry::global().findClass("renderFunctions.DiscreteBezier"));
    EXPECT_EQ(dynamic::call(cls, "ipow", {Dynamic(3), Dynamic(5)}).toFloat(), 243);
    auto pt = [](double x, double y) { return Dynamic::record({{"x", Dynamic(x)}, {"y", Dynamic(y)}}); };
    const Dynamic line = Dynamic::array({Dynamic::array({pt(0, 0), pt(10, 20)})});
    EXPECT_EQ(field(dynamic::call(cls, "bezier_curve", {Dynamic(0.5), line}), "y"), 10);
    EXPECT_EQ(errorOf([&] { dynamic::call(cls, "bezier_curve", {Dynamic(3), line}); }), "Null Object Reference");
    const Dynamic made = dynamic::create("renderFunctions.DiscreteBezier", {Dynamic::array({pt(0, 0), pt(0, 10)}), Dynamic(2)});
    dynamic::call(made, "scale", {Dynamic(40)});
    EXPECT_EQ(field(dynamic::call(made, "curve", {Dynamic(0.5)}), "y"), 20);
    EXPECT_NE(errorOf([&] { dynamic::create("renderFunctions.DiscreteBezier", {Dynamic::array({}), Dynamic(2)}); }), "");

    // The transform keeps only a curve: anything else leaves none, and its queries then fail as
    // before init; a curve written back (the one made by name here) is used.
    dynamic::set(Dynamic(bt), "discreteBezier", Dynamic("not a curve"));
    EXPECT_EQ(bt->discreteBezier, nullptr);
    EXPECT_EQ(errorOf([&] { bt->curve(10); }), "Null Object Reference");
    dynamic::set(Dynamic(bt), "discreteBezier", made);
    EXPECT_EQ(bt->discreteBezier, made.asObject<renderFunctions::DiscreteBezier>());
    EXPECT_EQ(bt->curve(500).y, 20);  // half the level's height is half the curve's length
    // Holding the curve by name keeps it usable after the transform has let it go.
    const Dynamic held = dynamic::get(Dynamic(bt), "discreteBezier");
    dynamic::set(Dynamic(bt), "discreteBezier", Dynamic());
    EXPECT_EQ(field(dynamic::call(held, "curve", {Dynamic(1)}), "y"), 40);

    // Tables written by name that do not agree never read outside them: a missing sample is a
    // missing object, a missing normalised length reads as 0.
    const struct {
        const char* what;
        const char* member;
        Dynamic value;
        double t;
        const char* error;
    } broken[] = {
        {"no samples", "interpolationPoints", Dynamic::array({}), -0.5, "Null Object Reference"},
        {"no samples, past the end", "interpolationPoints", Dynamic::array({}), 1.5, "Null Object Reference"},
        {"one sample, no chord", "interpolationPoints", Dynamic::array({pt(0, 0)}), 0.5, "Null Object Reference"},
        {"a mapping past the samples", "linearMapping", Dynamic::array({Dynamic(0), Dynamic(900), Dynamic(900), Dynamic(900)}), 0.5, "Null Object Reference"},
        {"a negative mapping", "linearMapping", Dynamic::array({Dynamic(-4), Dynamic(-4), Dynamic(-4), Dynamic(-4)}), 0.5, "Null Object Reference"},
        {"no normalised lengths", "curves", Dynamic::array({}), 0.5, ""},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        const Dynamic b = dynamic::create("renderFunctions.DiscreteBezier", {Dynamic::array({pt(0, 0), pt(0, 10)}), Dynamic(2)});
        dynamic::set(b, c.member, c.value);
        EXPECT_EQ(errorOf([&] { dynamic::call(b, "curve", {Dynamic(c.t)}); }), c.error);
    }
    const Dynamic empty = dynamic::create("renderFunctions.DiscreteBezier", {Dynamic::array({pt(0, 0), pt(0, 10)}), Dynamic(2)});
    dynamic::set(empty, "interpolationPoints", Dynamic::array({}));
    EXPECT_EQ(errorOf([&] { dynamic::call(empty, "scale", {Dynamic(5)}); }), "Null Object Reference");
}

TEST_F(TrackByNameTest, RenderFunctionsReachedThroughTheirEntities) {
    auto level = tracktest::makeLevel(1000, {{0, 0}, {1, 0}}, 10);  // the track runs to the right
    auto bend = std::make_shared<entities::BendEntity>(level, 20, 300);
    auto img = rovurivo::graphics::Image::create(nullptr);
    bend->set_gfx(img);
    auto cart = std::make_shared<entities::CartesianEntity>(level->bendTransform, 5, 6);
    const struct {
        const char* cls;
        std::shared_ptr<entities::VtEntity> entity;
        double drawnX, drawnY;
    } kinds[] = {
        {"renderFunctions.BendRenderFunc", bend, 300, -20},  // positive x is drawn above the line
        {"renderFunctions.CartesianRenderFunc", cart, 5, 6},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.cls);
        const Dynamic e(k.entity);
        const Dynamic f = dynamic::get(e, "renderFunc");
        ASSERT_TRUE(dynamic::instanceOf(f, k.cls));
        EXPECT_TRUE(dynamic::instanceOf(f, "renderFunctions.IRenderFunc"));
        EXPECT_EQ(dynamic::get(f, "axisDef").asObject<renderFunctions::BendTransform>(), level->bendTransform);
        // preRender moves to the drawing position and saves the entity's own; postRender puts
        // it back.
        const double x = k.entity->get_x(), y = k.entity->get_y();
        dynamic::call(f, "preRender", {e});
        EXPECT_NEAR(k.entity->get_x(), k.drawnX, 1e-9);
        EXPECT_NEAR(k.entity->get_y(), k.drawnY, 1e-9);
        EXPECT_EQ(dynamic::get(f, "backupX").toFloat(), x);
        EXPECT_EQ(dynamic::get(f, "backupY").toFloat(), y);
        dynamic::call(f, "postRender", {e});
        EXPECT_EQ(k.entity->get_x(), x);
        EXPECT_EQ(k.entity->get_y(), y);
        EXPECT_EQ(errorOf([&] { dynamic::call(f, "preRender", {Dynamic()}); }), "Null Object Reference");
        EXPECT_EQ(errorOf([&] { dynamic::call(f, "preRender", {Dynamic(std::make_shared<rovurivo::Entity>())}); }),
                  "Invalid Cast");
        // A function made by name over the transform can replace the entity's own.
        const Dynamic made = dynamic::create(k.cls, {Dynamic(level->bendTransform)});
        dynamic::set(e, "renderFunc", made);
        EXPECT_EQ(dynamic::get(e, "renderFunc").objectPtr(), made.objectPtr());
        // axisDef keeps only a transform; without one the drawing step fails before the entity
        // has moved.
        dynamic::set(made, "axisDef", Dynamic(k.entity));
        EXPECT_TRUE(dynamic::get(made, "axisDef").isNull());
        EXPECT_EQ(errorOf([&] { dynamic::call(made, "preRender", {e}); }), "Null Object Reference");
        EXPECT_EQ(k.entity->get_x(), x);
    }
    EXPECT_EQ(errorOf([&] { dynamic::call(dynamic::get(Dynamic(bend), "renderFunc"), "preRender", {Dynamic(cart)}); }),
              "Invalid Cast");
    // renderFunc keeps only a render function; an entity left without one is drawn where it is.
    dynamic::set(Dynamic(bend), "renderFunc", Dynamic(level->bendTransform));
    EXPECT_EQ(bend->renderFunc, nullptr);
    rovurivo::Camera cam;
    img->angle = 10;
    EXPECT_EQ(errorOf([&] { bend->render(cam); }), "");
    EXPECT_EQ(bend->get_x(), 20);
    EXPECT_EQ(img->angle, 10);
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

// The track's pictures and effects by name: a table per class of what reads, writes and calls.
TEST_F(TrackByNameTest, TrackGraphicsAndEffectsByName) {
    using testsupport::addCalls;
    using testsupport::checkMembers;
    using enum testsupport::Reach;
    auto level = tracktest::makeLevel(1000, {});
    // The explosion's sprites and a sprite pack of its own.
    const Dynamic boom = dynamic::create("graphics.effects.Explosion",
                                         {Dynamic(level), Dynamic(1), Dynamic(2), dynamic::createEnum("graphics.effects.ExplosionType", "Big")});
    const Dynamic pack = dynamic::get(boom, "sprite");
    ASSERT_TRUE(dynamic::instanceOf(pack, "graphics.SpritePack"));
    checkMembers(pack, "graphics.SpritePack",
                 {{"spritemaps", RO}, {"currentAnim", CHECKED, Dynamic("main-new")}, {"gfx", RW, dynamic::create("rovurivo.graphics.Image", {Dynamic("graphics/blue.png")})}, {"set", CALL},
                  {"setRate", CALL}, {"complete", CALL}});
    EXPECT_TRUE(dynamic::get(dynamic::get(pack, "spritemaps"), "main").isObject());
    dynamic::set(pack, "currentAnim", Dynamic("main"));
    dynamic::call(pack, "setRate", {Dynamic(2.0)});
    EXPECT_FALSE(dynamic::call(pack, "complete", {}).toBool());

    // A tile set: its slots shared through every view of it.
    const Dynamic tilesCls(dynamic::Registry::global().findClass("graphics.VtTileset3D"));
    const Dynamic set = dynamic::call(tilesCls, "_new", {});
    checkMembers(tilesCls, "graphics.VtTileset3D",
                 {{"_new", CALL}, {"fromStrings", CALL}, {"get", CALL}, {"set", CALL}, {"TILES", RO}});
    EXPECT_TRUE(dynamic::call(tilesCls, "get", {set, Dynamic(0)}).isNull());
    const Dynamic atlas = dynamic::get(dynamic::call(tilesCls, "fromStrings", {Dynamic::array({Dynamic("graphics/blue.png")})}), "get");
    ASSERT_TRUE(atlas.isFunction());
    const Dynamic first = atlas.call({Dynamic(0)});
    ASSERT_TRUE(first.isObject());
    dynamic::call(tilesCls, "set", {set, Dynamic(2), first});
    EXPECT_EQ(dynamic::call(set, "get", {Dynamic(2)}).objectPtr(), first.objectPtr());

    // A bent tilemap over that set: its tiles, its scale, its set; the size it was made with.
    const Dynamic map = dynamic::create("graphics.TransformedTilemap", {Dynamic(level), set, Dynamic(4), Dynamic(3)});
    ASSERT_TRUE(map.isObject());
    // A map of more tiles than a grid may hold is refused before its tiles are laid out.
    try {
        dynamic::create("graphics.TransformedTilemap", {Dynamic(level), set, Dynamic(20000), Dynamic(20000)});
        ADD_FAILURE() << "a map of 20000 x 20000 tiles was made";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("20000 x 20000 tiles is more than a grid may hold"), std::string::npos)
            << e.what();
    }
    std::vector<testsupport::Member> mapMembers = {
        {"columns", RO}, {"rows", RO}, {"width", RO}, {"height", RO}, {"scale", RW}, {"scaleX", RW}, {"scaleY", RW},
        {"_level", RO}, {"_shadedTiles", RO},
        {"_tileset3d", RW, dynamic::call(tilesCls, "_new", {}),
         [](const Dynamic& read) { return dynamic::call(read, "get", {Dynamic(2)}).isNull(); }},
    };
    mapMembers.push_back({"_data", RO});
    mapMembers.push_back({"_shadedTiles_neighborMap", RO});
    mapMembers.push_back({"_tile", RO});
    mapMembers.push_back({"shadowShader", RO});
    addCalls(mapMembers, {"getTileRaw", "getTile", "getTileHeader", "setTile", "setTileShaded", "clearShadedTiles",
                          "neighborMask", "render", "update", "setTileset", "updateTileRect"});
    checkMembers(map, "graphics.TransformedTilemap", mapMembers);
    dynamic::call(map, "setTile", {Dynamic(1), Dynamic(2), Dynamic(0x08000005)});
    EXPECT_EQ(dynamic::call(map, "getTile", {Dynamic(1), Dynamic(2)}), Dynamic(5));
    EXPECT_EQ(dynamic::call(map, "getTileRaw", {Dynamic(9), Dynamic(9)}), Dynamic(-1));
    EXPECT_NE(errorOf([&] { dynamic::set(map, "_tileset3d", Dynamic(3)); }), "");
    // The edge-shadow shader read is the map's own, and can be handed to a graphic by name.
    const Dynamic shadow = dynamic::get(map, "shadowShader");
    EXPECT_EQ(shadow.objectPtr(), static_cast<dynamic::Object*>(map.asObject<graphics::TransformedTilemap>()->shadowShader.get()));
    dynamic::set(map, "shader", shadow);
    EXPECT_EQ(map.asObject<graphics::TransformedTilemap>()->get_shader(), map.asObject<graphics::TransformedTilemap>()->shadowShader);
    // The words read as the grid holds them, row by row; the grid keeps its size.
    const Dynamic words = dynamic::get(map, "_data");
    auto* grid = dynamic::ListView::of(words);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->size(), 12u);
    EXPECT_EQ(grid->at(2 * 4 + 1), Dynamic(0x08000005));
    EXPECT_NE(errorOf([&] { grid->insert(12, Dynamic(1)); }), "");
    // A cell's texture window over an atlas of the set, and a set given by its setter.
    dynamic::call(map, "setTileset", {set});
    dynamic::call(map, "updateTileRect", {Dynamic(3), Dynamic(2), Dynamic(0), first});
    const Dynamic window = dynamic::get(map, "_tile");
    const double w = dynamic::get(window, "width").toFloat(), h = dynamic::get(window, "height").toFloat();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    EXPECT_EQ(dynamic::get(window, "x"), Dynamic(std::fmod(96.0, w)));
    EXPECT_EQ(dynamic::get(window, "y"), Dynamic(std::fmod(64.0, h)));
    EXPECT_EQ(dynamic::call(dynamic::get(map, "_tileset3d"), "get", {Dynamic(2)}).objectPtr(), first.objectPtr());
    EXPECT_NE(errorOf([&] { dynamic::call(map, "updateTileRect", {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic()}); }), "");

    // The backdrop and the horizon of the track.
    auto horizon = graphics::VtHorizon::create(0xFF203040, rovurivo::ImageType("graphics/blue.png"));
    const Dynamic otherSky = dynamic::call(Dynamic(dynamic::Registry::global().findClass("rovurivo.ImageType")),
                                           "fromString", {Dynamic("graphics/collectible.png")});
    checkMembers(Dynamic(horizon), "graphics.VtHorizon",
                 {{"_widthSky", RW}, {"_heightSky", RW}, {"_regionSky", RW, otherSky}, {"render", CALL},
                  {"pixelPerfectRender", CALL}});
    EXPECT_NE(errorOf([&] { dynamic::set(Dynamic(horizon), "_regionSky", Dynamic()); }), "");
    auto backdrop = graphics::VtBackdrop::create(level.get(), level, rovurivo::ImageType("graphics/blue.png"));
    checkMembers(Dynamic(backdrop), "graphics.VtBackdrop", {{"level", RO}, {"lg", RO}, {"render", CALL}});
    EXPECT_EQ(dynamic::get(Dynamic(backdrop), "level").objectPtr(), static_cast<dynamic::Object*>(level.get()));

    // The lightning: made by name in constructor order.
    const Dynamic bolt = dynamic::create("graphics.effects.VLightning",
                                         {Dynamic(level), Dynamic(1), Dynamic(2), Dynamic(1), Dynamic(-1), Dynamic(1)});
    checkMembers(bolt, "graphics.effects.VLightning",
                 {{"kind", RW}, {"side", RW}, {"yside", RW}, {"added", CALL}, {"update", CALL}});
    EXPECT_TRUE(dynamic::instanceOf(dynamic::get(bolt, "s"), "rovurivo.graphics.Spritemap"));
    const Dynamic buff = dynamic::create("graphics.effects.VLightningBuff", {Dynamic(level), Dynamic(0), Dynamic(5)});
    EXPECT_TRUE(dynamic::instanceOf(buff, "entities.BendEntity"));
    EXPECT_TRUE(dynamic::get(buff, "added").isFunction());
}

TEST_F(TrackByNameTest, UtilsGetFramesByName) {
    const Dynamic utils(dynamic::Registry::global().findClass("Utils"));
    EXPECT_EQ(dynamic::call(utils, "getFrames", {Dynamic(4)}).toString(), "[0,1,2,3]");
    EXPECT_EQ(dynamic::call(utils, "getFrames", {Dynamic(0)}).toString(), "[]");
    EXPECT_EQ(dynamic::call(utils, "getFrames", {Dynamic(-3)}).toString(), "[]");
}

#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"

// The transform's set-up by name takes a level or null (a missing object) and a list of
// points, and refuses anything else naming the operation; a track of more samples than a
// script's budget allows ends on the budget, naming the script and line, before any is made.
TEST_F(TrackByNameTest, SetUpByNameRefusesWhatIsNoLevelAndEndsOnTheBudget) {
    auto level = tracktest::makeLevel(1000, {{0, 0}, {0, 500}, {500, 500}, {500, 1000}}, 50);
    const auto& bt = level->bendTransform;
    const auto curve = bt->discreteBezier;
    const Dynamic d(bt);
    const Dynamic pts = Dynamic::array({Dynamic::record({{"x", Dynamic(0.0)}, {"y", Dynamic(0.0)}}),
                                        Dynamic::record({{"x", Dynamic(0.0)}, {"y", Dynamic(10.0)}})});
    const Dynamic onTrack(std::make_shared<entities::BendEntity>(level, 0, 0));
    EXPECT_EQ(errorOf([&] { dynamic::call(d, "init", {onTrack, Dynamic(10), pts}); }),
              "BendTransform.init: argument 1 is not a level");
    EXPECT_EQ(errorOf([&] { dynamic::call(d, "init", {Dynamic("level"), Dynamic(10), pts}); }),
              "BendTransform.init: argument 1 is not a level");
    EXPECT_EQ(errorOf([&] { dynamic::call(d, "init_noTransform", {onTrack}); }),
              "BendTransform.init_noTransform: argument 1 is not a level");
    EXPECT_EQ(errorOf([&] { dynamic::call(d, "init", {Dynamic(), Dynamic(10), pts}); }), "Null Object Reference");
    EXPECT_EQ(errorOf([&] { dynamic::call(d, "init_noTransform", {Dynamic()}); }), "Null Object Reference");
    EXPECT_EQ(errorOf([&] { dynamic::call(d, "init", {Dynamic(level), Dynamic(10), Dynamic(3)}); }),
              "BendTransform.init: argument 3 is not a list of points");
    EXPECT_EQ(bt->discreteBezier, curve) << "a refused set-up keeps the track";
    EXPECT_EQ(bt->get_level(), level);

    hscript::Interp interp;
    interp.setStepBudget(100000);
    interp.variables->set("bt", d);
    interp.variables->set("level", Dynamic(level));
    try {
        interp.execute(hscript::Parser().parse(
            "var pts = [{x: 0, y: 0}, {x: 0, y: 10}];\nbt.init(level, 200000000, pts);", "track.hx"));
        ADD_FAILURE() << "the track was sampled";
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "track.hx:2: the script ran past its budget of 100000 steps");
    }
    EXPECT_EQ(bt->discreteBezier, curve);
    // Within the budget a script sets the track up as the level does.
    interp.execute(hscript::Parser().parse("bt.init(level, 100, [{x: 0, y: 0}, {x: 0, y: 10}]);", "track.hx"));
    ASSERT_NE(bt->discreteBezier, curve);
    EXPECT_EQ(bt->discreteBezier->interpolationPoints.size(), 101u);
    EXPECT_NEAR(bt->curve(400).y, 400, 1e-9);
}

// The pictures the effects' updates use every step are replaced by name, never taken away: a
// null (or, for the lightning, anything but a sprite map) is refused naming the member, and
// the effect keeps updating with the picture it had.
TEST_F(TrackByNameTest, EffectsKeepThePicturesTheirUpdatesUse) {
    auto level = tracktest::makeLevel(1000, {});
    const Dynamic boom = dynamic::create("graphics.effects.Explosion",
                                         {Dynamic(level), Dynamic(1), Dynamic(2), dynamic::createEnum("graphics.effects.ExplosionType", "Small")});
    const Dynamic pack = dynamic::get(boom, "sprite");
    EXPECT_EQ(errorOf([&] { dynamic::set(boom, "sprite", Dynamic()); }),
              "Cannot write \"sprite\" of graphics.effects.Explosion: it must not be null");
    EXPECT_NE(errorOf([&] { dynamic::set(boom, "sprite", Dynamic(3)); }), "");
    EXPECT_EQ(dynamic::get(boom, "sprite"), pack);
    dynamic::call(boom, "update", {});
    const Dynamic other = dynamic::get(dynamic::create("graphics.effects.Explosion",
                                                       {Dynamic(level), Dynamic(0), Dynamic(0),
                                                        dynamic::createEnum("graphics.effects.ExplosionType", "Big")}),
                                       "sprite");
    dynamic::set(boom, "sprite", other);
    EXPECT_EQ(dynamic::get(boom, "sprite"), other);

    const Dynamic bolt = dynamic::create("graphics.effects.VLightning",
                                         {Dynamic(level), Dynamic(1), Dynamic(2), Dynamic(1), Dynamic(-1), Dynamic(1)});
    const Dynamic picture = dynamic::get(bolt, "s");
    for (const Dynamic& wrong : {Dynamic(), Dynamic(3), pack}) {
        EXPECT_EQ(errorOf([&] { dynamic::set(bolt, "s", wrong); }),
                  "Cannot write \"s\" of graphics.effects.VLightning: not a sprite map");
    }
    EXPECT_EQ(dynamic::get(bolt, "s"), picture);
    dynamic::call(bolt, "added", {});
    dynamic::call(bolt, "update", {});
    EXPECT_DOUBLE_EQ(picture.asObject<rovurivo::graphics::Image>()->alpha, 0.425);
}

// Stretching a curve by name to a length that is not finite is refused as a write of such a
// `curveLength` is, and leaves the curve as it was.
TEST_F(TrackByNameTest, ACurveIsNotStretchedToALengthThatIsNotFinite) {
    auto pt = [](double x, double y) { return Dynamic::record({{"x", Dynamic(x)}, {"y", Dynamic(y)}}); };
    const Dynamic made = dynamic::create("renderFunctions.DiscreteBezier", {Dynamic::array({pt(0, 0), pt(0, 10)}), Dynamic(2)});
    for (double wrong : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        EXPECT_EQ(errorOf([&] { dynamic::call(made, "scale", {Dynamic(wrong)}); }),
                  "DiscreteBezier.scale: the target length must be a finite number, not " + num::toString(wrong));
    }
    EXPECT_EQ(dynamic::get(made, "curveLength"), Dynamic(10.0));
    EXPECT_EQ(field(dynamic::call(made, "curve", {Dynamic(1)}), "y"), 10);
    dynamic::call(made, "scale", {Dynamic(40)});
    EXPECT_EQ(field(dynamic::call(made, "curve", {Dynamic(1)}), "y"), 40);
}

// Made by name, the effects and the curve take numbers where their constructors and operations
// take numbers: a text is refused naming the argument, never read as NaN or 0.
TEST_F(TrackByNameTest, EffectsAndCurvesMadeByNameRefuseArgumentsOfTheWrongKind) {
    auto level = tracktest::makeLevel(1000, {});
    const Dynamic lv(level), text("here"), big = dynamic::createEnum("graphics.effects.ExplosionType", "Big");
    auto pt = [](double x, double y) { return Dynamic::record({{"x", Dynamic(x)}, {"y", Dynamic(y)}}); };
    const Dynamic line = Dynamic::array({pt(0, 0), pt(0, 10)});
    const struct {
        const char* cls;
        std::vector<Dynamic> args;
        const char* error;
    } cases[] = {
        {"graphics.effects.Explosion", {lv, text, Dynamic(2), big},
         "Argument 2 of new graphics.effects.Explosion: expected Float, got String"},
        {"graphics.effects.Explosion", {lv, Dynamic(1), Dynamic(2), Dynamic(1)},
         "Argument 4 of new graphics.effects.Explosion: expected graphics.effects.ExplosionType, got Int"},
        {"graphics.effects.Explosion", {text, Dynamic(1), Dynamic(2), big},
         "Argument 1 of new graphics.effects.Explosion: expected an object of entities.CartesianEntity, got String"},
        {"graphics.effects.VLightning", {lv, Dynamic(1), text, Dynamic(1), Dynamic(1), Dynamic(0)},
         "Argument 3 of new graphics.effects.VLightning: expected Float, got String"},
        {"graphics.effects.VLightning", {lv, Dynamic(1), Dynamic(2), text, Dynamic(1), Dynamic(0)},
         "Argument 4 of new graphics.effects.VLightning: expected Int, got String"},
        {"graphics.effects.VLightningBuff", {lv, text, Dynamic(2)},
         "Argument 2 of new graphics.effects.VLightningBuff: expected Float, got String"},
        {"renderFunctions.DiscreteBezier", {line, text},
         "Argument 2 of new renderFunctions.DiscreteBezier: expected Int, got String"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(errorOf([&] { dynamic::create(c.cls, dynamic::Args(c.args)); }), c.error);
    }
    // A null level is a missing object, as the entity bases have it.
    EXPECT_EQ(errorOf([&] { dynamic::create("graphics.effects.VLightningBuff", {Dynamic(), Dynamic(0), Dynamic(0)}); }),
              "Null Object Reference");
    const Dynamic curve = dynamic::create("renderFunctions.DiscreteBezier", {line, Dynamic(2)});
    EXPECT_EQ(errorOf([&] { dynamic::call(curve, "populateSteps", {text, Dynamic::array({})}); }),
              "Argument 1 of DiscreteBezier.populateSteps: expected Int, got String");
    const Dynamic cls(dynamic::Registry::global().findClass("renderFunctions.DiscreteBezier"));
    EXPECT_EQ(errorOf([&] { dynamic::call(cls, "bezier_curve", {text, Dynamic::array({line})}); }),
              "Argument 1 of DiscreteBezier.bezier_curve: expected Float, got String");
    // Numbers of either kind still make them.
    const Dynamic bolt = dynamic::create("graphics.effects.VLightning",
                                         {lv, Dynamic(1.5), Dynamic(2), Dynamic(2.0), Dynamic(-1), Dynamic(1)});
    EXPECT_EQ(dynamic::get(bolt, "kind"), Dynamic(2));
    EXPECT_EQ(dynamic::get(bolt, "x").toFloat(), 1.5);
}
