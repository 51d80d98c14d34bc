// The application sprite on the platform's (headless) stage: the order of the stage set-up with
// the two-phase engine start, frame and render events, resizes, focus, full screen, and the
// adapters it installs (gamepads and touch included), and the sprite as scripts reach it by
// name through ZAZ.app.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "platform/Lib.hpp"
#include "platform/display/Stage.hpp"
#include "platform/ui/Gamepad.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/SceneAssets.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/_internal/FlashApp.hpp"
#include "rovurivo/_internal/KeyInput.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/_internal/TouchInput.hpp"
#include "rovurivo/input/Gamepad.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/input/Mouse.hpp"
#include "rovurivo/input/Touch.hpp"
#include "rovurivo/screen/ScaleMode.hpp"
#include "support/ErrorOf.hpp"

using platform::Lib;
using platform::events::Event;
using rovurivo::Engine;
using rovurivo::Scene;
using rovurivo::ZAZ;
using rovurivo::_internal::FlashApp;
namespace input = rovurivo::input;

namespace {

// Trace shared by the scene callbacks and the engine's init, in call order. It outlives a single
// test, so SetUp empties it, and tests clear it midway when only the later calls matter.
std::vector<std::string> g_log;

class LoggingScene : public Scene {
public:
    void begin() override { g_log.push_back("scene begin"); }
    void focusGained() override { g_log.push_back("scene focus gained"); }
    void focusLost() override { g_log.push_back("scene focus lost"); }
};

// The game's engine: its init pushes the first scene and takes a little time.
class GameEngine : public Engine {
public:
    // FlashApp::maker() makes the engine build a FlashApp as its `app`. The cast in the fixture's
    // app() depends on this.
    GameEngine() : Engine(FlashApp::maker()) {}
    std::shared_ptr<LoggingScene> first = std::make_shared<LoggingScene>();
    // The starting values here are ones the checks do not expect (-1 against 0, 99 against an
    // empty stack), so an init that never ran cannot pass for one that saw the right state.
    double lastAtInit = -1;
    bool adaptersAtInit = false;
    std::int32_t widthAtInit = 0;
    std::size_t stackAtInit = 99;

    void init() override {
        g_log.push_back("init");
        lastAtInit = lastFrameTime();
        widthAtInit = ZAZ::width;
        stackAtInit = scenes().size();
        // SetUp empties the correction table, and the key adapter fills it with 51 entries. A full
        // table at this point therefore shows that the adapters went in before init.
        adaptersAtInit = rovurivo::_internal::KeyInput::_nativeCorrection.size() == 51;
        // This only pushes the scene. It becomes current at the next frame, which is why the log
        // holds just "init" after start-up.
        set_scene(first);
        // Moves the clock from 1000 to 1007, so a time stamp taken before init can be told from
        // one taken after it.
        Lib::advanceClock(7);
    }
};

class FlashAppTest : public ::testing::Test {
protected:
    // Everything here is static state that an earlier test may have left behind. The manual clock
    // makes the time stamps exact, and the emptied correction table keeps adaptersAtInit from
    // being true because of a previous start.
    void SetUp() override {
        g_log.clear();
        Lib::reset();
        Lib::setManualClock(1000);
        ZAZ::reset();
        input::Input::init();
        platform::ui::Gamepad::reset();
        rovurivo::_internal::KeyInput::_nativeCorrection.clear();
    }
    // The engine is released first, while the stage and the ZAZ statics it worked with are still
    // in place. The resets then clear what a later test would otherwise inherit.
    void TearDown() override {
        engine.reset();
        Lib::reset();
        ZAZ::reset();
        input::Input::init();
        rovurivo::assets::AssetCache::initStatics();
    }

    // The cast is unchecked. It holds only once a test has created `engine`, and only because
    // GameEngine passes FlashApp's maker.
    FlashApp& app() { return static_cast<FlashApp&>(*engine->app); }
    platform::display::Stage& stage() { return Lib::stage(); }

    std::shared_ptr<GameEngine> engine;
};

TEST_F(FlashAppTest, StartUpRunsTheStageSetUpInOrder) {
    // The start runs inside create, so init has already finished when this returns. The state at
    // that moment can only be read from the fields GameEngine recorded.
    engine = Engine::create<GameEngine>();

    // The set-up ran inside the start, before it returned: the first resize fixed the size,
    // the adapters were in place, the stack was still empty (the first check switched nothing).
    EXPECT_EQ(engine->widthAtInit, 1280);
    EXPECT_TRUE(engine->adaptersAtInit);
    EXPECT_EQ(engine->stackAtInit, 0u);
    EXPECT_EQ(engine->lastAtInit, 0) << "the time stamp follows init";
    EXPECT_EQ(engine->lastFrameTime(), 1007) << "stamped after init's own time";
    ASSERT_EQ(g_log, (std::vector<std::string>{"init"})) << "the pushed scene is not current yet";
    EXPECT_NE(engine->get_scene(), engine->first);
    EXPECT_EQ(ZAZ::app, engine->app);
    EXPECT_EQ(app().stage(), &stage());
    EXPECT_EQ(stage().frameRate, 60);
    EXPECT_EQ(stage().scaleMode, "noScale");
    EXPECT_EQ(stage().align, "topLeft");
    EXPECT_EQ(ZAZ::screen->color, static_cast<std::int32_t>(stage().color));

    // Key, mouse and gamepad adapters are in; no touch without touch support.
    const auto& handlers = input::Input::handlers;
    EXPECT_EQ(std::count(handlers.begin(), handlers.end(), input::Touch::handler()), 0);
    EXPECT_FALSE(input::Input::multiTouchSupported);

    // The first frame switches to the pushed scene and measures from the stamp.
    Lib::advanceClock(16);
    // The event goes straight to the sprite in place of a running main loop. The clock stood at
    // 1007 after init, so 16 more gives the 1023 checked below.
    Event frame(Event::ENTER_FRAME);
    app().dispatchEvent(frame);
    EXPECT_EQ(engine->get_scene(), engine->first);
    EXPECT_EQ(engine->lastFrameTime(), 1023);
    EXPECT_EQ(g_log.back(), "scene begin");
    // The scene's own asset cache is switched on when the scene becomes current.
    EXPECT_TRUE(engine->first->assetCache->isEnabled());
}

TEST_F(FlashAppTest, GamepadConnectedBeforeStartUpIsAddedByTheStart) {
    // A device the platform announced before the engine existed (as one plugged in before the
    // program started is) becomes an engine gamepad when the application sprite starts.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // A virtual SDL controller stands in for hardware. It is declared as a game controller with
    // the full set of axes and buttons, so SDL reports it as a controller and not as a plain
    // joystick.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "early pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Attaching only makes the device known to SDL. Its events have to be pumped and handed to the
    // platform's gamepad class before devices() can list it, and all that must happen before the
    // engine is created.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) platform::ui::Gamepad::handleEvent(e);
    ASSERT_EQ(platform::ui::Gamepad::devices().size(), 1u);
    const int id = platform::ui::Gamepad::devices().begin()->first;

    std::vector<std::shared_ptr<input::Gamepad>> announced;
    bool storedWhenAnnounced = false;
    // Looking the pad up inside the callback shows that it is registered before it is announced.
    // Checking after create returned could not tell the two orders apart.
    input::Gamepad::onConnect.bind([&](std::shared_ptr<input::Gamepad> pad) {
        announced.push_back(pad);
        storedWhenAnnounced = input::Gamepad::gamepad(pad->id) == pad;
    });
    EXPECT_EQ(input::Gamepad::gamepadCount, 0);
    engine = Engine::create<GameEngine>();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(storedWhenAnnounced);
    EXPECT_EQ(announced[0]->id, id);
    EXPECT_EQ(input::Gamepad::gamepadCount, 1);
    const auto& handlers = input::Input::handlers;
    // An exact count also catches a pad added twice, for example once by a scan at start-up and
    // once by a connect event.
    EXPECT_EQ(std::count(handlers.begin(), handlers.end(),
                         std::static_pointer_cast<input::InputHandler>(announced[0])),
              1);

    // The callback holds references to this test's locals, and onConnect is static, so it must be
    // unbound before they go out of scope. The platform's devices are dropped before the virtual
    // one is detached and the subsystem is shut down.
    input::Gamepad::onConnect.clear();
    platform::ui::Gamepad::reset();
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Calls the view's render directly, without a window drawing it. preRender serves as the probe:
// one render of the view must give exactly one engine render.
TEST_F(FlashAppTest, RenderCallbackDrawsTheEngineFrame) {
    engine = Engine::create<GameEngine>();
    int renders = 0;
    engine->preRender.bind([&] { ++renders; });
    ASSERT_TRUE(app().glView);
    EXPECT_EQ(app().glView->parent(), &app());
    app().glView->render(platform::geom::Rectangle{5, 5, 1, 1});
    EXPECT_EQ(renders, 1);
}

TEST_F(FlashAppTest, ResizeKeepsTheBaseSizeAndClipsToTheScreen) {
    engine = Engine::create<GameEngine>();
    EXPECT_EQ(ZAZ::screen->scaleMode->baseWidth, 1280);
    EXPECT_EQ(ZAZ::screen->scaleMode->baseHeight, 720);
    auto clip = app().scrollRect();
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->width, ZAZ::screen->width);

    int resized = 0;
    // Bound after create, so the resize done during start-up is not counted. Setting the size and
    // sending the event must together give one notification.
    engine->onResize.bind([&] { ++resized; });
    stage().setSize(800, 600);
    Event resize(Event::RESIZE);
    stage().dispatchEvent(resize);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(ZAZ::windowWidth, 800);
    EXPECT_EQ(ZAZ::windowHeight, 600);
    // The base size was fixed by the first resize at 1280 by 720. An 800 by 600 window changes the
    // window size and the clip, not this.
    EXPECT_EQ(ZAZ::screen->scaleMode->baseWidth, 1280);
    clip = app().scrollRect();
    EXPECT_EQ(clip->x, 0);
    EXPECT_EQ(clip->y, 0);
    EXPECT_EQ(clip->width, ZAZ::screen->width);
    EXPECT_EQ(clip->height, ZAZ::screen->height);
}

// One frame has to run first, because the logging scene receives focus calls only once it is
// current. Clearing the log then removes "init" and "scene begin".
TEST_F(FlashAppTest, FocusReachesTheCurrentSceneWithoutPausing) {
    engine = Engine::create<GameEngine>();
    Event frame(Event::ENTER_FRAME);
    app().dispatchEvent(frame);
    g_log.clear();
    Event activate(Event::ACTIVATE), deactivate(Event::DEACTIVATE);
    stage().dispatchEvent(activate);
    // Sent twice on purpose: a repeated activation is passed on again and not filtered out, so the
    // log holds two gains.
    stage().dispatchEvent(activate);
    EXPECT_TRUE(ZAZ::focused);
    stage().dispatchEvent(deactivate);
    EXPECT_FALSE(ZAZ::focused);
    EXPECT_FALSE(engine->paused);
    EXPECT_EQ(g_log, (std::vector<std::string>{"scene focus gained", "scene focus gained", "scene focus lost"}));
}

TEST_F(FlashAppTest, FullscreenFollowsTheDisplayState) {
    engine = Engine::create<GameEngine>();
    EXPECT_FALSE(app().get_fullscreen());
    // Only "fullScreen" counts as full screen, so the getter stays false in the interactive mode.
    // Setting false still writes "normal", which shows that the setter does not skip the write
    // when the getter already says false.
    stage().setDisplayState("fullScreenInteractive");
    EXPECT_FALSE(app().get_fullscreen());
    EXPECT_FALSE(app().set_fullscreen(false));
    EXPECT_EQ(stage().displayState(), "normal");
    app().set_fullscreen(true);
    EXPECT_EQ(stage().displayState(), "fullScreen");
    EXPECT_TRUE(app().get_fullscreen());
}

TEST_F(FlashAppTest, ReachedByNameThroughZaz) {
    using dynamic::Dynamic;
    using testsupport::errorOf;
    engine = Engine::create<GameEngine>();
    const Dynamic zaz(dynamic::Registry::global().findClass("rovurivo.ZAZ"));
    const Dynamic a = dynamic::get(zaz, "app");
    ASSERT_TRUE(dynamic::instanceOf(a, "rovurivo._internal.FlashApp"));
    EXPECT_EQ(dynamic::get(zaz, "app").objectPtr(), a.objectPtr()) << "the same object at every read";
    // Only the running application can be written back.
    EXPECT_EQ(errorOf([&] { dynamic::set(zaz, "app", a); }), "");
    // A null, an object of another class and a plain number must all be refused with the same
    // message. Only the object already stored there is accepted.
    for (const Dynamic& other : {Dynamic(), Dynamic(engine), Dynamic(3)})
        EXPECT_EQ(errorOf([&] { dynamic::set(zaz, "app", other); }), "Cannot write \"app\" of rovurivo.ZAZ: the application is fixed");
    EXPECT_EQ(dynamic::get(zaz, "app").objectPtr(), a.objectPtr());

    // Its engine (read only), full screen through the stage, the clock and the platform facts.
    EXPECT_EQ(dynamic::get(a, "engine").objectPtr(), engine.get());
    EXPECT_NE(errorOf([&] { dynamic::set(a, "engine", Dynamic(engine)); }), "");
    dynamic::set(a, "fullscreen", Dynamic(true));
    EXPECT_EQ(stage().displayState(), "fullScreen");
    EXPECT_TRUE(dynamic::get(a, "fullscreen").toBool());
    EXPECT_FALSE(dynamic::call(a, "set_fullscreen", {Dynamic(false)}).toBool());
    EXPECT_EQ(stage().displayState(), "normal");
    EXPECT_FALSE(dynamic::call(a, "get_fullscreen", {}).toBool());
    // The two readings can be compared for equality because the clock is manual and does not move
    // between the calls.
    EXPECT_EQ(dynamic::call(a, "getTimeMillis", {}).toFloat(), app().getTimeMillis());
    EXPECT_EQ(dynamic::call(a, "getMouseX", {}).toFloat(), app().getMouseX());
    EXPECT_EQ(dynamic::call(a, "getMouseY", {}).toFloat(), app().getMouseY());
    EXPECT_EQ(dynamic::call(a, "multiTouchSupported", {}).toBool(), app().multiTouchSupported());
    EXPECT_GE(dynamic::call(a, "getMemoryUse", {}).toFloat(), 0);
    int resized = 0;
    // Bound after start-up, so the count covers only the resize called by name.
    engine->onResize.bind([&] { ++resized; });
    dynamic::call(a, "_resize", {});
    EXPECT_EQ(resized, 1);
    // The set-up and the frame entry are reached but refuse to run again from a script: the
    // game's start-up is not repeated and no listener is added twice.
    g_log.clear();
    // Taken before the steps are tried. An init that ran again would log "init" and push a scene,
    // so the log and this count together show that nothing ran.
    const auto scenes = engine->scenes().size();
    // Each name must give an error, whatever its text. SCOPED_TRACE names the step in a failure
    // message, since every pass shares one expectation.
    for (const char* step : {"init", "onStage", "setStageProperties", "initKeyInput", "initMouseInput", "initTouchInput",
                             "initGamepadInput", "onEnterFrame"}) {
        SCOPED_TRACE(step);
        EXPECT_NE(errorOf([&] { dynamic::call(a, step, {}); }), "");
    }
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(engine->scenes().size(), scenes);
    Event frame(Event::ENTER_FRAME);
    app().dispatchEvent(frame);
    Lib::advanceClock(20);
    app().dispatchEvent(frame);
    EXPECT_EQ(g_log, (std::vector<std::string>{"scene begin"})) << "one update per frame, as before";

    // The by-name object keeps nothing alive: once the sprite is gone, it reaches nothing.
    engine.reset();
    // The engine, ZAZ and the stage can each refer to the sprite, so all three are reset before
    // the script's object is used again.
    ZAZ::reset();
    Lib::reset();
    EXPECT_EQ(errorOf([&] { dynamic::call(a, "getTimeMillis", {}); }), "Null Object Reference");
}

TEST_F(FlashAppTest, EventsAfterTheEngineIsGoneReachNothing) {
    engine = Engine::create<GameEngine>();
    // Keeps the sprite alive on its own after the engine is destroyed, so its handlers still run
    // and must cope with an engine that is gone.
    std::shared_ptr<platform::display::DisplayObject> sprite = std::dynamic_pointer_cast<FlashApp>(engine->app);
    engine.reset();
    Event frame(Event::ENTER_FRAME), resize(Event::RESIZE), activate(Event::ACTIVATE);
    EXPECT_NO_THROW(sprite->dispatchEvent(frame));
    EXPECT_NO_THROW(stage().dispatchEvent(resize));
    EXPECT_NO_THROW(stage().dispatchEvent(activate));
}

TEST_F(FlashAppTest, TouchPointsInScreenCoordinates) {
    engine = Engine::create<GameEngine>();
    input::Touch::init();
    // The headless start left touch out, so the test installs the adapter itself, after Touch's
    // own state has been set up.
    app().initTouchInput();
    EXPECT_TRUE(input::Input::multiTouchSupported);
    EXPECT_EQ(input::Input::handlers.back(), input::Touch::handler());
    // Different factors for the two axes, so a mix-up would show: 100 / 2 gives x 50 and 90 / 3
    // gives y 30.
    ZAZ::screen->set_scaleX(2);
    ZAZ::screen->set_scaleY(3);

    auto touch = [&](const std::string& type, double x, double y, int id) {
        platform::events::TouchEvent e(type, x, y, id);
        stage().dispatchEvent(e);
    };
    touch(platform::events::TouchEvent::TOUCH_BEGIN, 100, 90, 7);
    ASSERT_EQ(input::Touch::_touches.count(7), 1u);
    auto t = input::Touch::_touches[7];
    EXPECT_DOUBLE_EQ(t->x, 50);
    EXPECT_DOUBLE_EQ(t->y, 30);
    EXPECT_DOUBLE_EQ(t->startX, 50);

    touch(platform::events::TouchEvent::TOUCH_MOVE, 101, 91, 7);
    // 101 / 2 is 50.5. The move updates the same touch object, while startX and startY keep the
    // point where the touch began.
    EXPECT_DOUBLE_EQ(t->x, 50.5);
    EXPECT_DOUBLE_EQ(t->y, 91.0 / 3);
    EXPECT_DOUBLE_EQ(t->startY, 30);

    // Unknown ids change nothing; the end keeps the last position.
    touch(platform::events::TouchEvent::TOUCH_MOVE, 5, 5, 8);
    touch(platform::events::TouchEvent::TOUCH_END, 5, 5, 8);
    EXPECT_EQ(input::Touch::_touches.count(8), 0u);
    // The end arrives at (0, 0), but the touch is only marked released. Its x stays at 50.5 from
    // the last move.
    touch(platform::events::TouchEvent::TOUCH_END, 0, 0, 7);
    EXPECT_TRUE(t->released);
    EXPECT_DOUBLE_EQ(t->x, 50.5);
}

}  // namespace
