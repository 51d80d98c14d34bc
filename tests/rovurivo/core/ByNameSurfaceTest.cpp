// The members the behaviour scripts reach by name on the engine-wide state, entities, scenes,
// tweens and cameras: one table per class says how each name is reached (read and written,
// read only, written only, called), and each entry is checked through the by-name access. A
// few behaviours behind the names follow: signals bound from a script, the storage writes
// that keep a scene's indexes in step, and a camera following a point record.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Tween.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "support/ErrorOf.hpp"

using namespace rovurivo;
using dynamic::Dynamic;
using enginetest::EngineTest;

namespace {

enum class Reach { ReadWrite, ReadOnly, WriteOnly, Call };

struct Name {
    const char* name;
    Reach reach;
};

using testsupport::errorOf;

// Checks every name of the table on target: a readable name reads without failing, a writable
// one takes back what it reads, a read-only one refuses a write, a callable one reads as a
// function.
void checkSurface(const Dynamic& target, const std::vector<Name>& names) {
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_TRUE(dynamic::has(target, n.name));
        switch (n.reach) {
            case Reach::ReadWrite: {
                Dynamic v;
                EXPECT_EQ(errorOf([&] { v = dynamic::get(target, n.name); }), "");
                EXPECT_EQ(errorOf([&] { dynamic::set(target, n.name, v); }), "");
                break;
            }
            case Reach::ReadOnly:
                EXPECT_EQ(errorOf([&] { dynamic::get(target, n.name); }), "");
                EXPECT_NE(errorOf([&] { dynamic::set(target, n.name, dynamic::get(target, n.name)); }), "");
                break;
            case Reach::WriteOnly:
                EXPECT_NE(errorOf([&] { dynamic::get(target, n.name); }), "");
                break;
            case Reach::Call:
                EXPECT_TRUE(dynamic::get(target, n.name).isFunction());
                break;
        }
    }
}

Dynamic classValue(const char* name) {
    const dynamic::ClassInfo* cls = dynamic::Registry::global().findClass(name);
    EXPECT_NE(cls, nullptr) << name;
    return Dynamic(cls);
}

constexpr Reach RW = Reach::ReadWrite, RO = Reach::ReadOnly, WO = Reach::WriteOnly, CALL = Reach::Call;

}  // namespace

TEST_F(EngineTest, ZazMembersByName) {
    const std::vector<Name> names = {
        {"width", RW}, {"height", RW}, {"windowWidth", RW}, {"windowHeight", RW}, {"fixed", RW},
        {"frameRate", RW}, {"assignedFrameRate", RW}, {"elapsed", RW}, {"rate", RW}, {"screen", RW},
        {"bounds", RW}, {"defaultFont", RW}, {"tweener", RW}, {"focused", RW}, {"halfWidth", RW},
        {"halfHeight", RW}, {"orientations", RW}, {"needsResize", RW}, {"cursor", RW}, {"scene", RW},
        {"renderingScene", RW}, {"fullscreen", RW}, {"volume", RW}, {"pan", RW}, {"_time", RW},
        {"_updateTime", RW}, {"_gameTime", RW}, {"_systemTime", RW}, {"_pan", RW}, {"engine", RW},
        {"app", RW}, {"point", RW}, {"point2", RW}, {"zeroCamera", RW}, {"rect", RW}, {"entity", RW},
        {"camera", RO}, {"choose", RO}, {"time", WO},
        {"resize", CALL}, {"clear", CALL}, {"setCamera", CALL}, {"resetCamera", CALL}, {"indexOf", CALL},
        {"next", CALL}, {"prev", CALL}, {"swap", CALL}, {"insertSortedKey", CALL}, {"timeFlag", CALL},
        {"tween", CALL}, {"alarm", CALL}, {"frames", CALL}, {"shuffle", CALL}, {"_choose", CALL},
        {"get_camera", CALL}, {"get_choose", CALL}, {"get_scene", CALL}, {"set_scene", CALL},
        {"set_cursor", CALL}, {"get_fullscreen", CALL}, {"set_fullscreen", CALL}, {"set_volume", CALL},
        {"get_pan", CALL}, {"set_pan", CALL}, {"set_time", CALL},
    };
    const Dynamic zaz = classValue("rovurivo.ZAZ");
    checkSurface(zaz, names);
    EXPECT_FALSE(dynamic::has(zaz, "VERSION"));

    // The scratch records read as copies and take a written object's fields.
    dynamic::set(zaz, "point", Dynamic::record({{"x", Dynamic(3)}, {"y", Dynamic(-4.5)}}));
    EXPECT_EQ(ZAZ::point.x, 3);
    EXPECT_EQ(ZAZ::point.y, -4.5);
    EXPECT_EQ(dynamic::get(dynamic::get(zaz, "bounds"), "width").toFloat(), ZAZ::bounds->width);
    // The engine and the application are fixed.
    EXPECT_NE(errorOf([&] { dynamic::set(zaz, "engine", Dynamic(std::make_shared<Scene>())); }), "");
    // get_choose gives the choosing function; alarm and tween make tweens on the global tweener.
    EXPECT_TRUE(dynamic::call(zaz, "get_choose", {}).isFunction());
    int rang = 0;
    auto ring = dynamic::makeFunction("ring", [&](dynamic::Args) -> Dynamic {
        ++rang;
        return {};
    });
    auto alarm = dynamic::call(zaz, "alarm", {Dynamic(0.05), Dynamic(ring)}).asObject<Tween>();
    ASSERT_TRUE(alarm);
    EXPECT_TRUE(ZAZ::tweener->get_hasTween());
    for (int i = 0; i < 10; ++i) frame(17);
    EXPECT_EQ(rang, 1);
    EXPECT_NE(errorOf([&] { dynamic::call(zaz, "alarm", {Dynamic(1), Dynamic(4)}); }), "");
}

TEST_F(EngineTest, EntityMembersByName) {
    auto e = std::make_shared<Entity>(10, 20);
    const Dynamic d(e);
    std::vector<Name> names = {
        {"parent", RW}, {"camera", RW}, {"skipFrames", RW}, {"visible", RW}, {"collidable", RW},
        {"enabled", RW}, {"x", RW}, {"y", RW}, {"localX", RW}, {"localY", RW}, {"followCamera", RW},
        {"width", RW}, {"height", RW}, {"originX", RW}, {"originY", RW}, {"preUpdate", RO},
        {"postUpdate", RO}, {"scene", RO}, {"halfWidth", RW}, {"halfHeight", RW}, {"centerX", RW},
        {"centerY", RW}, {"left", RW}, {"right", RW}, {"top", RW}, {"bottom", RW}, {"layer", RW},
        {"type", RW}, {"mask", RW}, {"graphic", RW}, {"name", RW}, {"_class", RO}, {"_scene", RO},
        {"_type", RW}, {"_layer", RW}, {"_name", RW}, {"_frames", RW}, {"_recycleNext", RO},
        {"HITBOX", RW}, {"_mask", RW}, {"_x", RW}, {"_y", RW}, {"_moveX", RW}, {"_moveY", RW},
        // inherited from Tweener
        {"active", RW}, {"autoClear", RW}, {"hasTween", RO},
    };
    for (const char* op :
         {"get_x", "set_x", "get_y", "set_y", "get_localX", "set_localX", "get_localY", "set_localY",
          "get_visible", "set_visible", "get_collidable", "set_collidable", "get_enabled", "set_enabled",
          "get_width", "set_width", "get_height", "set_height", "get_scene", "get_halfWidth", "get_halfHeight",
          "get_centerX", "get_centerY", "get_left", "get_right", "get_top", "get_bottom", "get_layer",
          "set_layer", "get_type", "set_type", "get_mask", "set_mask", "get_name", "set_name", "set_camera",
          "added", "removed", "update", "resized", "shouldUpdate", "render", "toString", "addGraphic",
          "setHitbox", "setHitboxTo", "setOrigin", "centerOrigin", "centerGraphicInRect", "clampHorizontal",
          "clampVertical", "collide", "collideTypes", "collideWith", "collideRect", "collidePoint",
          "collideInto", "collideTypesInto", "moveBy", "moveTo", "moveTowards", "moveAtAngle", "moveCollideX",
          "moveCollideY", "distanceFrom", "distanceToPoint", "distanceToRect", "debugDraw", "addTween",
          "removeTween", "clearTweens", "updateTweens", "get_active", "set_active"})
        names.push_back({op, CALL});
    checkSurface(d, names);
    // Each name reaches its own member: a distinct value written by name is what the typed
    // member then holds.
    const struct {
        const char* name;
        Dynamic value;
        std::function<Dynamic()> typed;
    } reaches[] = {
        {"x", Dynamic(11.5), [&] { return Dynamic(e->get_x()); }},
        {"y", Dynamic(-7.0), [&] { return Dynamic(e->get_y()); }},
        {"width", Dynamic(13), [&] { return Dynamic(e->get_width()); }},
        {"height", Dynamic(17), [&] { return Dynamic(e->height); }},
        {"originX", Dynamic(3), [&] { return Dynamic(e->originX); }},
        {"originY", Dynamic(5), [&] { return Dynamic(e->originY); }},
        {"layer", Dynamic(9), [&] { return Dynamic(e->get_layer()); }},
        {"type", Dynamic("crate"), [&] { return Dynamic(e->get_type()); }},
        {"name", Dynamic("box"), [&] { return Dynamic(e->get_name()); }},
        {"collidable", Dynamic(false), [&] { return Dynamic(e->get_collidable()); }},
        {"visible", Dynamic(false), [&] { return Dynamic(e->get_visible()); }},
        {"_frames", Dynamic(4), [&] { return Dynamic(e->_frames); }},
    };
    for (const auto& r : reaches) {
        SCOPED_TRACE(r.name);
        dynamic::set(d, r.name, r.value);
        EXPECT_EQ(r.typed(), r.value);
        EXPECT_EQ(dynamic::get(d, r.name), r.value);
    }
    // No setter for the read-only box values; the accessors reach the typed ones.
    EXPECT_FALSE(dynamic::has(d, "set_halfWidth"));
    EXPECT_EQ(dynamic::call(d, "set_x", {Dynamic(42)}), Dynamic(42.0));
    EXPECT_EQ(e->get_x(), 42);
    EXPECT_TRUE(dynamic::has(classValue("rovurivo.Entity"), "_EMPTY"));
    EXPECT_TRUE(dynamic::has(classValue("rovurivo.Entity"), "_point"));

    // In a scene, the storage writes keep the scene's indexes in step.
    auto scene = engine->get_scene();
    scene->add(e);
    scene->updateLists();
    ASSERT_EQ(e->get_scene(), scene.get());
    EXPECT_EQ(dynamic::get(d, "_scene").asObject<Scene>(), scene);
    dynamic::set(d, "_type", Dynamic("enemy"));
    EXPECT_EQ(scene->typeCount("enemy"), 1);
    dynamic::set(d, "_layer", Dynamic(7));
    EXPECT_EQ(scene->layerCount(7), 1);
    dynamic::set(d, "_name", Dynamic("boss"));
    EXPECT_EQ(scene->getInstance("boss"), e);
    scene->remove(e);
    scene->updateLists();
    EXPECT_EQ(scene->typeCount("enemy"), 0);
    EXPECT_EQ(scene->layerCount(7), 0);
    // Outside a scene they store the value as it is.
    dynamic::set(d, "_type", Dynamic("wall"));
    EXPECT_EQ(e->get_type(), "wall");
}

TEST_F(EngineTest, SignalsBoundByName) {
    auto e = std::make_shared<Entity>();
    const Dynamic d(e);
    auto scene = engine->get_scene();
    scene->add(e);
    scene->updateLists();

    std::vector<std::string> calls;
    auto before = dynamic::makeFunction("before", [&](dynamic::Args) -> Dynamic {
        calls.push_back("pre");
        return {};
    });
    const Dynamic pre = dynamic::get(d, "preUpdate");
    ASSERT_TRUE(dynamic::instanceOf(pre, "rovurivo.Signal"));
    dynamic::call(pre, "bind", {Dynamic(before)});
    dynamic::call(dynamic::get(d, "postUpdate"), "bind",
                  {Dynamic(dynamic::makeFunction("after", [&](dynamic::Args) -> Dynamic {
                      calls.push_back("post");
                      return {};
                  }))});
    frame(17);
    EXPECT_EQ(calls, (std::vector<std::string>{"pre", "post"}));

    // The same function value removes what it bound, read through a fresh view of the signal.
    EXPECT_TRUE(dynamic::call(dynamic::get(d, "preUpdate"), "exists", {Dynamic(before)}).toBool());
    dynamic::call(dynamic::get(d, "preUpdate"), "remove", {Dynamic(before)});
    EXPECT_EQ(e->preUpdate.signal().callbacks.size(), 0u);
    // A method bound to an object is the same callback however often it is read.
    auto probe = std::make_shared<Entity>();
    dynamic::call(pre, "bind", {dynamic::get(Dynamic(probe), "update")});
    EXPECT_TRUE(dynamic::call(pre, "exists", {dynamic::get(Dynamic(probe), "update")}).toBool());
    dynamic::call(pre, "remove", {dynamic::get(Dynamic(probe), "update")});
    EXPECT_EQ(dynamic::get(pre, "count"), Dynamic(0));
    EXPECT_NE(errorOf([&] { dynamic::call(pre, "bind", {Dynamic(3)}); }), "");

    // A tween's completion, and a signal made by name.
    auto tween = std::make_shared<Tween>(0.01, TweenType::Persist);
    int done = 0;
    dynamic::call(dynamic::get(Dynamic(tween), "onComplete"), "bind",
                  {Dynamic(dynamic::makeFunction("done", [&](dynamic::Args) -> Dynamic {
                      ++done;
                      return {};
                  }))});
    e->addTween(tween, true);
    for (int i = 0; i < 3; ++i) frame(17);
    EXPECT_EQ(done, 1);
    const Dynamic own = dynamic::create("rovurivo.Signal0", {});
    dynamic::call(own, "bind", {Dynamic(before)});
    dynamic::call(own, "invoke", {});
    EXPECT_EQ(calls.back(), "pre");
}

TEST_F(EngineTest, SceneMembersByName) {
    auto scene = engine->get_scene();
    const Dynamic d(scene);
    std::vector<Name> names = {{"bgColor", RW},    {"preUpdate", RO},  {"postUpdate", RO}, {"preRender", RO},
                               {"postRender", RO}, {"onResize", RO},   {"camera", RW},     {"visible", RW},
                               {"count", RO},      {"layers", RO},     {"first", RO}};
    for (const char* op : {"collideLine", "collideRectInto", "collidePointInto", "collideCircleInto", "nearestToRect",
                           "nearestToEntity", "nearestToClass", "nearestToPoint", "addGraphic", "addMask", "create",
                           "getAll", "getType", "getClass", "getLayer", "bringToFront", "sendToBack", "bringForward",
                           "sendBackward", "classFirst", "addList", "removeList", "clearRecycled", "add", "remove",
                           "recycle", "getInstance", "typeCount"})
        names.push_back({op, CALL});
    checkSurface(d, names);

    auto a = std::make_shared<Entity>(0, 0);
    a->setHitbox(10, 10);
    a->set_type("solid");
    auto b = std::make_shared<Entity>(100, 0);
    b->setHitbox(10, 10);
    b->set_type("solid");
    dynamic::call(d, "addList", {Dynamic::array({Dynamic(a), Dynamic(b)})});
    scene->updateLists();
    const Dynamic into = Dynamic::array(std::vector<Dynamic>{});
    dynamic::call(d, "getAll", {into});
    EXPECT_EQ(into.asArray()->size(), 2u);
    dynamic::call(d, "collideRectInto", {Dynamic("solid"), Dynamic(95), Dynamic(0), Dynamic(10), Dynamic(10), into});
    ASSERT_EQ(into.asArray()->size(), 3u);
    EXPECT_EQ(into.asArray()->back().asObject<Entity>(), b);
    EXPECT_EQ(dynamic::call(d, "nearestToPoint", {Dynamic("solid"), Dynamic(80), Dynamic(0)}).asObject<Entity>(), b);
    // The line query fills the point record it is given with the first contact.
    const Dynamic hit = Dynamic::record();
    EXPECT_EQ(dynamic::call(d, "collideLine", {Dynamic("solid"), Dynamic(50), Dynamic(5), Dynamic(200), Dynamic(5),
                                               Dynamic(1), hit})
                  .asObject<Entity>(),
              b);
    EXPECT_GE(dynamic::get(hit, "x").toFloat(), 99);
    EXPECT_LE(dynamic::get(hit, "x").toFloat(), 110);
    // bgColor reads null until set.
    EXPECT_TRUE(dynamic::get(d, "bgColor").isNull());
    dynamic::set(d, "bgColor", Dynamic(0x102030));
    EXPECT_EQ(scene->bgColor, 0x102030);
    // Creation of a registered entity class by its class value, added at the next update.
    auto made = dynamic::call(d, "create", {classValue("rovurivo.Entity")}).asObject<Entity>();
    ASSERT_TRUE(made);
    scene->updateLists();
    EXPECT_EQ(made->get_scene(), scene.get());
    EXPECT_NE(errorOf([&] { dynamic::call(d, "create", {Dynamic("no.such.Class")}); }), "");
}

TEST_F(EngineTest, TweenMembersByName) {
    auto t = std::make_shared<Tween>(1.0);
    const Dynamic d(t);
    std::vector<Name> names = {{"active", RW},  {"forward", RW},    {"onStart", RO}, {"onUpdate", RO},
                               {"onComplete", RO}, {"percent", RW}, {"scale", RO},   {"_type", RW},
                               {"_ease", RW},   {"_t", RW},         {"_time", RW},   {"_target", RW},
                               {"_parent", RO}, {"_prev", RO},      {"_next", RO}};
    for (const char* op : {"start", "update", "finish", "cancel", "get_percent", "set_percent", "get_scale",
                           "updateInternal"})
        names.push_back({op, CALL});
    checkSurface(d, names);
    EXPECT_EQ(dynamic::fieldNames(d),
              (std::vector<std::string>{"active", "forward", "onStart", "onUpdate", "onComplete", "percent", "scale",
                                        "_type", "_t", "_time", "_target", "_parent", "_prev", "_next"}));
}

TEST_F(EngineTest, CameraFollowsAPointRecord) {
    auto cam = std::make_shared<Camera>();
    const Dynamic d(cam);
    const Dynamic target = Dynamic::record({{"x", Dynamic(500)}, {"y", Dynamic(300)}});
    dynamic::set(d, "anchorTarget", target);
    EXPECT_EQ(dynamic::get(d, "anchorTarget"), target);
    dynamic::set(target, "x", Dynamic(640));
    cam->update();
    EXPECT_EQ(cam->x, 640 - ZAZ::width / (cam->scaleX * cam->scale) * cam->anchorX);
    EXPECT_EQ(cam->y, 300 - ZAZ::height / (cam->scaleY * cam->scale) * cam->anchorY);
    // A member that is missing or not a number reads as 0.
    dynamic::set(d, "anchorTarget", Dynamic::record({{"x", Dynamic("left")}}));
    cam->update();
    EXPECT_EQ(cam->x, -ZAZ::width / (cam->scaleX * cam->scale) * cam->anchorX);
    dynamic::set(d, "anchorTarget", Dynamic());
    EXPECT_TRUE(dynamic::get(d, "anchorTarget").isNull());
}

TEST_F(EngineTest, PictureSourcesMasksAndDrawingByName) {
    // A texture made by name is a picture source of all three kinds.
    const Dynamic texCls = classValue("rovurivo.graphics.hardware.Texture");
    const Dynamic tex = dynamic::call(texCls, "create", {Dynamic(6), Dynamic(4), Dynamic(true)});
    EXPECT_EQ(dynamic::get(tex, "width"), Dynamic(6));
    EXPECT_EQ(dynamic::get(tex, "height"), Dynamic(4));
    auto region = dynamic::call(classValue("rovurivo.ImageType"), "fromTexture", {tex})
                      .asObject<graphics::atlas::AtlasRegion>();
    ASSERT_TRUE(region);
    EXPECT_EQ(region->get_width(), 6);
    EXPECT_EQ(region->get_height(), 4);
    for (const char* cls : {"rovurivo.TileType", "rovurivo.ImageOrTileType"}) {
        SCOPED_TRACE(cls);
        EXPECT_TRUE(dynamic::call(classValue(cls), "fromTexture", {tex}).asObject<graphics::atlas::TileAtlas>());
        EXPECT_NE(errorOf([&] { dynamic::call(classValue(cls), "fromTexture", {Dynamic("graphics/x.png")}); }), "");
    }
    EXPECT_NE(errorOf([&] { dynamic::call(classValue("rovurivo.ImageType"), "fromTexture", {Dynamic()}); }), "");

    // The masks' shared drawing context: read (made on first use), replaced by a write.
    const Dynamic mask = classValue("rovurivo.Mask");
    auto first = dynamic::get(mask, "drawContext").asObject<utils::DrawContext>();
    ASSERT_TRUE(first);
    EXPECT_EQ(dynamic::call(mask, "get_drawContext", {}).asObject<utils::DrawContext>(), first);
    auto other = std::make_shared<utils::DrawContext>();
    dynamic::set(mask, "drawContext", Dynamic(other));
    EXPECT_EQ(std::dynamic_pointer_cast<utils::DrawContext>(Mask::get_drawContext()), other);
    EXPECT_NE(errorOf([&] { dynamic::set(mask, "drawContext", Dynamic(3)); }), "");
    Mask::set_drawContext(nullptr);

    // Draw's shader accessors take a shader or null and nothing else.
    const Dynamic draw = classValue("rovurivo.utils.Draw");
    EXPECT_TRUE(dynamic::call(draw, "set_shader", {Dynamic()}).isNull());
    EXPECT_TRUE(dynamic::call(draw, "get_shader", {}).isNull());
    EXPECT_NE(errorOf([&] { dynamic::call(draw, "set_shader", {Dynamic(std::make_shared<Entity>())}); }), "");
}
