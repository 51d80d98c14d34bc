// The members the behaviour scripts reach by name on the engine-wide state, the engine,
// entities, scenes, tweens and cameras: one table per class says how each name is reached
// (written with a new value and read back, read only, written and ignored, a link only its
// keeper sets, written only, called), and each row is checked through the by-name access. A
// few behaviours behind the names follow: records reached by reference, signals bound from a
// script, the engine's rules that a write by name meets as C++ does, the storage writes that
// keep a scene's indexes in step, and a camera following a point record.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Cursor.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/shader/SceneShader.hpp"
#include "rovurivo/Tween.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "rovurivo/Screen.hpp"
#include "support/ByNameTable.hpp"
#include "support/ErrorOf.hpp"

using namespace rovurivo;
using dynamic::Dynamic;
using enginetest::EngineTest;

namespace {

using testsupport::addCalls;
using testsupport::checkMembers;
using testsupport::errorOf;
using testsupport::Member;
using enum testsupport::Reach;

using testsupport::classValue;
using testsupport::holdsOne;
using testsupport::make;
using testsupport::signalRow;
using testsupport::signalWithOne;

}  // namespace

TEST_F(EngineTest, ZazMembersByName) {
    auto otherScene = std::make_shared<Scene>();
    std::vector<Member> members = {
        {"width", RW}, {"height", RW}, {"windowWidth", RW}, {"windowHeight", RW}, {"fixed", RW},
        {"frameRate", RW}, {"assignedFrameRate", RW}, {"elapsed", RW}, {"rate", RW},
        {"screen", RW, Dynamic(std::make_shared<Screen>())}, {"defaultFont", RW},
        {"tweener", RW, make("rovurivo.Tweener")}, {"focused", RW}, {"halfWidth", RW}, {"halfHeight", RW},
        {"orientations", RW, Dynamic::array({Dynamic(1), Dynamic(2)})}, {"needsResize", RW},
        {"cursor", RW, Dynamic(std::make_shared<Cursor>())}, {"renderingScene", RW, Dynamic(otherScene)},
        {"fullscreen", RW}, {"volume", RW, Dynamic(0.25)}, {"pan", RW, Dynamic(-0.5)}, {"_time", RW},
        {"_updateTime", RW}, {"_gameTime", RW}, {"_systemTime", RW}, {"_pan", RW, Dynamic(0.75)},
        {"point", RW, Dynamic::record({{"x", Dynamic(3)}, {"y", Dynamic(-4.5)}})},
        {"point2", RW, Dynamic::record({{"x", Dynamic(7)}, {"y", Dynamic(8)}})},
        {"zeroCamera", RW, make("rovurivo.Camera")},
        {"rect", RW, Dynamic::record({{"x", Dynamic(1)}, {"y", Dynamic(2)}, {"width", Dynamic(3)}, {"height", Dynamic(4)}})},
        {"bounds", RW, Dynamic::record({{"x", Dynamic(5)}, {"y", Dynamic(6)}, {"width", Dynamic(70)}, {"height", Dynamic(80)}})},
        {"entity", RW, make("rovurivo.Entity")},
        // The running engine and application are the program's own: only they may be written.
        {"engine", CHECKED, Dynamic(otherScene)}, {"app", CHECKED, Dynamic(otherScene)},
        {"camera", RO}, {"choose", RO}, {"time", WO},
    };
    addCalls(members, {"resize", "clear", "setCamera", "resetCamera", "indexOf", "next", "prev", "swap",
                       "insertSortedKey", "timeFlag", "tween", "alarm", "frames", "shuffle", "_choose", "get_camera",
                       "get_choose", "get_scene", "set_scene", "set_cursor", "get_fullscreen", "set_fullscreen",
                       "set_volume", "get_pan", "set_pan", "set_time"});
    const Dynamic zaz = classValue("rovurivo.ZAZ");
    checkMembers(zaz, "rovurivo.ZAZ", members);
    EXPECT_FALSE(dynamic::has(zaz, "VERSION"));

    // The scratch points and rectangles are reached by reference: a member write lands.
    dynamic::set(dynamic::get(zaz, "point"), "x", Dynamic(50));
    EXPECT_EQ(ZAZ::point.x, 50);
    EXPECT_EQ(dynamic::get(dynamic::get(zaz, "point"), "x"), Dynamic(50.0));
    dynamic::set(dynamic::get(zaz, "point2"), "y", Dynamic(-2));
    EXPECT_EQ(ZAZ::point2.y, -2);
    dynamic::set(dynamic::get(zaz, "rect"), "width", Dynamic(33));
    EXPECT_EQ(ZAZ::rect->width, 33);
    dynamic::set(dynamic::get(zaz, "bounds"), "right", Dynamic(100));
    EXPECT_EQ(ZAZ::bounds->x + ZAZ::bounds->width, 100);
    // A rectangle object written is shared, not copied.
    const Dynamic r = dynamic::get(zaz, "rect");
    dynamic::set(zaz, "bounds", r);
    EXPECT_EQ(ZAZ::bounds, ZAZ::rect);
    EXPECT_NE(errorOf([&] { dynamic::set(zaz, "rect", Dynamic()); }).find("Cannot write \"rect\" of rovurivo.ZAZ"),
              std::string::npos);
    // scene: the write replaces the top of the stack; the read gives the current scene, which
    // the next update switches to.
    dynamic::set(zaz, "scene", Dynamic(otherScene));
    frame(17);
    EXPECT_EQ(dynamic::get(zaz, "scene").asObject<Scene>(), otherScene);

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

TEST_F(EngineTest, EngineMembersByName) {
    const Dynamic d(engine);
    auto console = std::make_shared<Scene>();
    std::vector<Member> members = {
        {"console", RW, Dynamic(console)}, {"paused", RW}, {"maxElapsed", RW}, {"maxFrameSkip", RW},
        signalRow("preUpdate"), signalRow("postUpdate"), signalRow("preRender"), signalRow("postRender"),
        signalRow("onResize"), signalRow("onSceneSwitch"), signalRow("onClose"),
        {"onInputPressed", RO}, {"onInputReleased", RO},
        {"app", CHECKED, Dynamic(console)},
    };
    addCalls(members, {"step", "update", "get_scene", "set_scene", "pushScene", "popScene", "checkScene",
                       "focusGained", "focusLost", "init", "createApp", "onUpdate", "onRender"});
    checkMembers(d, "rovurivo.Engine", members);
    // The operations the application drives are reachable and refused, saying why.
    const struct {
        const char* name;
        const char* why;
    } driven[] = {
        {"init", "the engine is already running"},
        {"createApp", "a second one would start a second engine"},
        {"onUpdate", "would run a frame inside the running one"},
        {"onRender", "would render inside an update"},
    };
    for (const auto& op : driven) {
        const std::string error = errorOf([&] { dynamic::call(d, op.name, {}); });
        EXPECT_EQ(error.rfind(std::string("Engine.") + op.name + " cannot be called by name: ", 0), 0u) << error;
        EXPECT_NE(error.find(op.why), std::string::npos) << error;
    }
    engine->preUpdate.callbacks.clear();
    engine->postUpdate.callbacks.clear();
    engine->preRender.callbacks.clear();
    engine->postRender.callbacks.clear();
    engine->console = nullptr;

    // A signal member never becomes null; a callback bound by name runs at the engine's update.
    EXPECT_NE(errorOf([&] { dynamic::set(d, "preUpdate", Dynamic()); }).find("Cannot write \"preUpdate\" of rovurivo.Engine"),
              std::string::npos);
    int updates = 0;
    dynamic::call(dynamic::get(d, "preUpdate"), "bind", {Dynamic(dynamic::makeFunction("count", [&](dynamic::Args) {
                      ++updates;
                      return Dynamic();
                  }))});
    dynamic::call(d, "update", {});
    EXPECT_EQ(updates, 1);
    // A named-input signal resolved by name is the engine's own.
    dynamic::call(dynamic::get(d, "onInputPressed"), "resolve", {Dynamic("jump")});
    EXPECT_TRUE(engine->onInputPressed.exists("jump"));
    // The scene: only a scene; the write replaces the top of the stack.
    auto next = std::make_shared<Scene>();
    dynamic::set(d, "scene", Dynamic(next));
    dynamic::call(d, "update", {});
    EXPECT_EQ(engine->get_scene(), next);
    EXPECT_NE(errorOf([&] { dynamic::set(d, "scene", Dynamic(3)); }).find("Cannot write \"scene\" of rovurivo.Engine"),
              std::string::npos);
    EXPECT_NE(errorOf([&] { dynamic::set(d, "console", Dynamic(3)); }), "");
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
    EXPECT_EQ(e->preUpdate().callbacks.size(), 0u);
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
    auto other = std::make_shared<Scene>();
    const Dynamic otherCacheName = dynamic::get(dynamic::get(Dynamic(other), "assetCache"), "name");
    std::vector<Member> members = {
        {"visible", RW}, {"bgColor", RW, Dynamic(0x102030)}, {"bgAlpha", RW}, {"trackDrawCalls", RW},
        {"camera", RW, make("rovurivo.Camera")}, {"started", RW},
        {"assetCache", RW, dynamic::get(Dynamic(other), "assetCache"),
         [&](const Dynamic& read) { return dynamic::get(read, "name") == Dynamic(otherCacheName); }},
        {"x", RW}, {"y", RW}, {"width", RW, Dynamic(320)}, {"height", RW, Dynamic(200)},
        {"shaders", RW, Dynamic::array(std::vector<Dynamic>{})},
        signalRow("preUpdate"), signalRow("postUpdate"), signalRow("preRender"), signalRow("postRender"),
        signalRow("onResize"), {"onInputPressed", RO}, {"onInputReleased", RO}, {"mouseX", RO}, {"mouseY", RO},
        {"count", RO}, {"first", RO}, {"layers", RO}, {"farthest", RO}, {"nearest", RO}, {"layerFarthest", RO},
        {"layerNearest", RO}, {"uniqueTypes", RO},
        // the renderer's (null here: this engine keeps no batches)
        {"batch", RO},
        // inherited from Tweener
        {"active", RW}, {"autoClear", RW}, {"hasTween", RO},
    };
    addCalls(members, {"collideLine", "collideRectInto", "collidePointInto", "collideCircleInto", "nearestToRect",
                       "nearestToEntity", "nearestToClass", "nearestToPoint", "addGraphic", "addMask", "create",
                       "getAll", "getType", "getClass", "getLayer", "bringToFront", "sendToBack", "bringForward",
                       "sendBackward", "classFirst", "addList", "removeList", "clearRecycled", "add", "remove",
                       "recycle", "getInstance", "typeCount", "updateLists", "begin", "end", "update", "render"});
    checkMembers(d, "rovurivo.Scene", members);
    scene->preUpdate.callbacks.clear();
    scene->postUpdate.callbacks.clear();
    scene->preRender.callbacks.clear();
    scene->postRender.callbacks.clear();
    // The asset cache and the camera are never null; shaders are scene shaders or null.
    for (const char* name : {"assetCache", "camera"})
        EXPECT_NE(errorOf([&] { dynamic::set(d, name, Dynamic()); }).find(std::string("Cannot write \"") + name + "\" of rovurivo.Scene"),
                  std::string::npos);
    EXPECT_NE(errorOf([&] { dynamic::set(d, "shaders", Dynamic::array({Dynamic(3)})); }), "");
    // The shaders read are the scene's own list: a shader pushed onto it is the renderer's.
    ASSERT_TRUE(scene->shaders);
    testsupport::checkLiveList(
        d, "rovurivo.Scene", "shaders",
        Dynamic(std::make_shared<graphics::shader::SceneShader>("void main() { gl_FragColor = vec4(1.0); }")), Dynamic(3),
        [&] { return scene->shaders->size(); });
    dynamic::set(d, "shaders", Dynamic());
    EXPECT_FALSE(scene->shaders);
    dynamic::call(dynamic::get(d, "onInputReleased"), "resolve", {Dynamic("fire")});
    EXPECT_TRUE(scene->onInputReleased.exists("fire"));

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
    // bgColor reads null when absent.
    dynamic::set(d, "bgColor", Dynamic());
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
