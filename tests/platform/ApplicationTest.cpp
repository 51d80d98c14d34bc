// The application's frame loop and its input: frame order, the render state handed to the GL
// view, exit, injected keyboard, mouse, touch and window events, and gamepads.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Lib.hpp"
#include "platform/app/Application.hpp"
#include "platform/display/OpenGLView.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Event.hpp"
#include "platform/gl/GL.hpp"
#include "platform/ui/Gamepad.hpp"

using platform::app::Application;
using platform::app::WindowConfig;
using namespace platform::events;
using platform::gl::GL;

namespace {
// Each test builds its application from this 64 by 32 window, and several expectations rest on its
// numbers. Every channel of the background 0x050505 is 5, which is the value the pixel checks read
// where nothing has been drawn over the clear.
WindowConfig small() {
    WindowConfig c;
    c.width = 64;
    c.height = 32;
    c.hidden = true;
    c.vsync = false;
    c.background = 0x050505;
    return c;
}
}  // namespace

TEST(Application, EnterFrameThenRenderWithTheContextReady) {
    Application app(small());
    EXPECT_EQ(platform::Lib::current(), app.root());
    EXPECT_EQ(app.stage().stageWidth(), 64);
    EXPECT_EQ(app.stage().color, 0x050505u);
    std::vector<std::string> log;
    app.root()->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("enterFrame"); });
    auto view = std::make_shared<platform::display::OpenGLView>();
    view->render = [&](const platform::geom::Rectangle& r) {
        log.push_back("render");
        auto& gl = GL::context();
        EXPECT_EQ(r, platform::geom::Rectangle(0, 0, 64, 32));
        // The window was cleared to the stage colour before the callback, every frame (the
        // first frame leaves red and a transparent clear colour behind).
        std::uint8_t px[4] = {};
        // Pixel (0, 0) is the same one the scissored clear below paints red, so it shows whether
        // the next frame cleared. In frame 2 a missing clear would read 255, 0, 0 and a clear with
        // the leftover colour 0, 0, 0; only a clear that sets the stage colour first gives 5, 5,
        // 5.
        gl.readPixels(0, 0, 1, 1, GL::RGBA, GL::UNSIGNED_BYTE, px);
        EXPECT_EQ(px[0], 5);
        EXPECT_EQ(px[1], 5);
        EXPECT_EQ(px[2], 5);
        // glClear honours the scissor box, so the red lands on one pixel only. The test is
        // switched off again before the callback returns, because a box left on would confine
        // later clears and drawing to that pixel.
        gl.enable(GL::SCISSOR_TEST);
        gl.scissor(0, 0, 1, 1);
        gl.clearColor(1, 0, 0, 1);
        gl.clear(GL::COLOR_BUFFER_BIT);
        gl.disable(GL::SCISSOR_TEST);
        gl.clearColor(0, 0, 0, 0);  // left behind on purpose: the next frame must reset it
    };
    app.root()->addChild(view);
    EXPECT_TRUE(app.pumpFrames(2));
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame", "render", "enterFrame", "render"}));
}

// The frame's clear leaves the stencil planes alone until a pass switches the stencil test on;
// from then on every frame starts with them cleared. Frame 1 fills the planes with 1 and lets
// only stencil 0 through, which hides the green square drawn after it; frame 2 shows the square
// only if its clear reset the planes.
TEST(Application, TheStencilPlanesAreClearedEveryFrameOnceAPassUsesThem) {
    Application app(small());
    GLint bits = 0;
    // The query needs a current GL context, so it comes after the application is built. With no
    // stencil planes there is nothing to hide the square, and frame 1 could not give the expected
    // result.
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    if (bits == 0) GTEST_SKIP() << "the window has no stencil buffer here";
    int frame = 0;
    auto marker = std::make_shared<platform::display::OpenGLView>();
    marker->render = [&](const platform::geom::Rectangle&) {
        // The callback runs in both frames but sets the state in the first alone. Filling the
        // planes again in frame 2 would hide the square whether or not the frame's own clear had
        // worked.
        if (++frame != 1) return;
        auto& gl = GL::context();
        EXPECT_FALSE(gl.stencilUsed());
        gl.enable(GL::STENCIL_TEST);
        // glClear writes the current clear value, so it is 1 just for this fill and then goes back
        // to 0. Left at 1, it would make a later clear that relies on the current value fill the
        // planes with 1 again.
        glClearStencil(1);
        gl.clear(GL::STENCIL_BUFFER_BIT);
        glClearStencil(0);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        EXPECT_TRUE(gl.stencilUsed());
    };
    auto square = std::make_shared<platform::display::Sprite>();
    square->graphics.beginFill(0x00FF00);
    square->graphics.drawRect(0, 0, 64, 32);
    square->graphics.endFill();
    std::vector<int> green;
    auto probe = std::make_shared<platform::display::OpenGLView>();
    // Pixel (10, 10) lies inside the square, and its green channel tells the two outcomes apart: 5
    // is the background with the square rejected by the stencil test, 255 is the square drawn.
    probe->render = [&](const platform::geom::Rectangle&) {
        std::uint8_t px[4] = {};
        GL::context().readPixels(10, 10, 1, 1, GL::RGBA, GL::UNSIGNED_BYTE, px);
        green.push_back(px[1]);
    };
    // Children draw in the order they are added, and the test depends on it: the marker sets the
    // stencil state, the square is drawn under it, then the probe reads the result.
    app.root()->addChild(marker);
    app.root()->addChild(square);
    app.root()->addChild(probe);
    EXPECT_TRUE(app.pumpFrames(2));
    EXPECT_EQ(green, (std::vector<int>{5, 255}));
}

TEST(Application, ExitEndsTheLoopWithTheCodeOnce) {
    Application app(small());
    std::vector<int> codes;
    app.onExit.add([&](int c) { codes.push_back(c); });
    int frames = 0;
    // The third frame's listener asks for the exit, so exec() must hand back 7 without starting a
    // fourth frame.
    app.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (++frames == 3) platform::Lib::exit(7);
    });
    EXPECT_EQ(app.exec(), 7);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(codes, std::vector<int>{7});
    // Once the loop has ended, pumpFrames() reports false, and the unchanged list of codes below
    // shows that onExit does not fire a second time.
    EXPECT_FALSE(app.pumpFrames(1));
    EXPECT_EQ(codes, std::vector<int>{7});
}

TEST(Application, ExitAfterATimeout) {
    Application app(small());
    app.exitAfter(50);
    const auto start = SDL_GetTicks64();
    EXPECT_EQ(app.exec(), 0);
    // The upper bound is far above the 50 ms asked for, which leaves room for a slow machine while
    // still catching a loop that runs on.
    EXPECT_LT(SDL_GetTicks64() - start, 2000u);
}

TEST(Application, ABadExitTimeoutInTheEnvironmentIsAnErrorOnStart) {
    // Such values were ignored, and an unattended run went on until it was killed.
    for (const char* bad : {"nan", "-5", "abc", "1e400", "inf", "20ms"}) {
        ::setenv("VANTOR_EXIT_AFTER_MS", bad, 1);
        // The constructor itself must throw, before any frame runs. The values fail in different
        // ways: "nan" and "inf" are not finite, "-5" is negative, "abc" is no number, "1e400" is
        // beyond the range of a double and "20ms" has text after the number.
        try {
            Application app(small());
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("VANTOR_EXIT_AFTER_MS must be a number of milliseconds, 0 or more, not \"") + bad + "\""),
                      std::string::npos) << e.what();
        }
    }
    ::setenv("VANTOR_EXIT_AFTER_MS", "30", 1);
    {
        // No exitAfter() call is made here, so the loop ends by itself only if the 30 from the
        // environment was taken as the timeout.
        Application app(small());
        EXPECT_EQ(app.exec(), 0);
    }
    ::unsetenv("VANTOR_EXIT_AFTER_MS");
}

TEST(Application, KeyCodesFollowTheEngineNumbering) {
    Application app(small());
    std::vector<KeyboardEvent> got;
    // The events are copied, so they can be checked after dispatch. Both key listeners share this
    // one function, which keeps the press and the release in the order they arrived.
    auto keep = [&](Event& e) { got.push_back(as<KeyboardEvent>(e)); };
    app.stage().addEventListener(KeyboardEvent::KEY_DOWN, keep);
    app.stage().addEventListener(KeyboardEvent::KEY_UP, keep);
    struct Case {
        SDL_Keycode sym;
        bool shift;
        std::uint32_t keyCode;
        std::uint32_t charCode;
    };
    // keyCode names the key and charCode the text it gives. Shift changes only the second: the 1
    // key stays 49 but yields '!'. The keypad has codes of its own, so both zeros give '0' but
    // report 48 and 96, and a key without text has charCode 0.
    const Case cases[] = {
        {SDLK_a, false, 65, 'a'},       {SDLK_z, true, 90, 'Z'},         {SDLK_0, false, 48, '0'},
        {SDLK_9, false, 57, '9'},       {SDLK_1, true, 49, '!'},         {SDLK_LEFT, false, 37, 0},
        {SDLK_UP, false, 38, 0},        {SDLK_RIGHT, false, 39, 0},      {SDLK_DOWN, false, 40, 0},
        {SDLK_F1, false, 112, 0},       {SDLK_F12, false, 123, 0},       {SDLK_F15, false, 126, 0},
        {SDLK_KP_0, false, 96, '0'},    {SDLK_KP_9, false, 105, '9'},    {SDLK_KP_PLUS, false, 107, '+'},
        {SDLK_KP_ENTER, false, 108, 13}, {SDLK_KP_PERIOD, false, 110, '.'}, {SDLK_LSHIFT, true, 16, 0},
        {SDLK_RCTRL, false, 17, 0},     {SDLK_SPACE, false, 32, ' '},    {SDLK_RETURN, false, 13, 13},
        {SDLK_ESCAPE, false, 27, 27},   {SDLK_LEFTBRACKET, false, 219, '['}, {SDLK_BACKQUOTE, false, 192, '`'},
        {SDLK_DELETE, false, 46, 127},  {SDLK_HOME, false, 36, 0},
    };
    for (const auto& c : cases) {
        got.clear();
        app.injectKey(c.sym, true, c.shift);
        app.injectKey(c.sym, false, c.shift);
        // This must stop the test on failure, since the checks below index both entries.
        ASSERT_EQ(got.size(), 2u) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(got[0].type(), "keyDown");
        EXPECT_EQ(got[1].type(), "keyUp");
        EXPECT_EQ(got[0].keyCode, c.keyCode) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(got[0].charCode, c.charCode) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(got[0].shiftKey, c.shift);
    }
    // Without this the two events of the last table row would still be in the list.
    got.clear();
    app.injectKey(SDLK_APPLICATION, true);  // no engine number: not delivered
    EXPECT_TRUE(got.empty());
}

TEST(Application, MouseTouchFocusAndResize) {
    Application app(small());
    auto& st = app.stage();
    std::vector<std::string> types;
    int wheel = 0;
    std::vector<TouchEvent> touches;
    for (const auto& t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::MIDDLE_MOUSE_DOWN,
                          MouseEvent::MIDDLE_MOUSE_UP, MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_UP,
                          MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_LEAVE, Event::ACTIVATE, Event::DEACTIVATE,
                          Event::RESIZE})
        st.addEventListener(t, [&types](Event& e) { types.push_back(e.type()); });
    // The deltas are summed with their sign: 2 and then -1 leave 1.
    st.addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) { wheel += as<MouseEvent>(e).delta; });
    for (const auto& t : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END})
        st.addEventListener(t, [&](Event& e) { touches.push_back(as<TouchEvent>(e)); });

    app.injectMouseMove(10, 20);
    EXPECT_EQ(st.mouseX(), 10);
    EXPECT_EQ(st.mouseY(), 20);
    // The buttons go down at (11, 21), not where the pointer last moved to, and the expected list
    // still holds a single mouseMove: a press at a new place does not report a move of its own.
    for (int b : {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT}) {
        app.injectMouseButton(b, true, 11, 21);
        app.injectMouseButton(b, false, 11, 21);
    }
    app.injectMouseWheel(2);
    app.injectMouseWheel(-1);
    app.injectWindowEvent(SDL_WINDOWEVENT_LEAVE);
    app.injectWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    app.injectWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The resize has to come before the touches, whose positions are fractions of the stage size.
    // At 80 by 40 the first touch, (0.5, 0.25), lands on (40, 10); at the original 64 by 32 it
    // would be (32, 8).
    app.injectWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 80, 40);
    EXPECT_EQ(types, (std::vector<std::string>{"mouseMove", "mouseDown", "mouseUp", "middleMouseDown",
                                               "middleMouseUp", "rightMouseDown", "rightMouseUp", "mouseLeave",
                                               "activate", "deactivate", "resize"}));
    EXPECT_EQ(wheel, 1);
    EXPECT_EQ(st.stageWidth(), 80);
    EXPECT_EQ(st.stageHeight(), 40);

    app.injectTouch(SDL_FINGERDOWN, 1001, 0.5f, 0.25f);
    app.injectTouch(SDL_FINGERDOWN, 2002, 0.0f, 0.0f);
    app.injectTouch(SDL_FINGERMOTION, 1001, 0.25f, 0.5f);
    app.injectTouch(SDL_FINGERUP, 1001, 0.25f, 0.5f);
    app.injectTouch(SDL_FINGERMOTION, 3003, 0.1f, 0.1f);  // never began: ignored
    // Two begins, one move and one end are kept, so index 1 is the second finger and index 3 the
    // end of the first.
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].stageX, 40);
    EXPECT_EQ(touches[0].stageY, 10);
    EXPECT_EQ(touches[2].touchPointID, touches[0].touchPointID);  // fixed per touch
    EXPECT_NE(touches[1].touchPointID, touches[0].touchPointID);
    EXPECT_EQ(touches[3].type(), "touchEnd");
}

TEST(Application, AVirtualGamepadIsAnnouncedOnceAndRemovedOnce) {
    Application app(small());
    using platform::ui::Gamepad;
    // The pad list and onConnect are static and do not belong to this application. The test resets
    // them before adding handlers and again at the end, because the handlers refer to its local
    // variables.
    Gamepad::reset();
    std::vector<std::shared_ptr<Gamepad>> connected;
    int disconnects = 0;
    std::vector<int> buttons;
    std::vector<std::pair<int, double>> axes;
    Gamepad::onConnect().add([&](std::shared_ptr<Gamepad> g) {
        // The pad is kept here so that it can still be inspected after it leaves the device list.
        // The handlers below capture by reference and must not use g, a parameter that is gone
        // once this callback returns.
        connected.push_back(g);
        g->onButtonDown.add([&](int b) { buttons.push_back(b); });
        // Releases are stored as 100 plus the button number, so one list shows presses and
        // releases in order.
        g->onButtonUp.add([&](int b) { buttons.push_back(100 + b); });
        g->onAxisMove.add([&](int a, double v) { axes.emplace_back(a, v); });
        g->onDisconnect.add([&] { ++disconnects; });
    });
    SDL_VirtualJoystickDesc desc{};
    // SDL checks the version field before it accepts the description, so it has to be filled in.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The virtual button and axis setters take an open joystick, so the test holds a handle of its
    // own.
    SDL_Joystick* js = SDL_JoystickOpen(index);
    ASSERT_NE(js, nullptr);
    app.pumpFrames(3);
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(Gamepad::devices().size(), 1u);
    const int id = connected[0]->id;
    EXPECT_EQ(Gamepad::devices().at(id), connected[0]);

    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // The values set above become visible to SDL only at an update, so this comes before the frame
    // that should report them.
    SDL_JoystickUpdate();
    app.pumpFrames(1);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    SDL_JoystickUpdate();
    app.pumpFrames(1);
    // Button A is 0 and the right directional button is 14: A pressed, A released (100 + 0), then
    // 14 pressed.
    EXPECT_EQ(buttons, (std::vector<int>{0, 100, 14}));
    ASSERT_FALSE(axes.empty());
    // Only the last move is checked, which allows for earlier reports. The full deflection 32767
    // must arrive as exactly 1.0 on axis 0.
    EXPECT_EQ(axes.back().first, 0);
    EXPECT_DOUBLE_EQ(axes.back().second, 1.0);

    SDL_JoystickClose(js);
    SDL_JoystickDetachVirtual(index);
    // Several frames run after the removal, so a disconnect reported again on a later frame would
    // raise the count above 1.
    app.pumpFrames(3);
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(connected[0]->connected);
    EXPECT_TRUE(Gamepad::devices().empty());
    EXPECT_EQ(connected.size(), 1u);
    Gamepad::reset();
}
