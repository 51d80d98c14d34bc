// The application: its start-up from the configuration, the frame loop (events, loading step,
// "enterFrame", render), SDL events turned into stage events, the input seams and exit.

#include "platform/app/Application.hpp"

#include "platform/ScratchVectors.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Lib.hpp"
#include "num/Numbers.hpp"
#include "platform/app/DisplayPainter.hpp"
#include "platform/app/Heap.hpp"
#include "platform/app/Preloader.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/events/Event.hpp"
#include "platform/media/SoundChannel.hpp"
#include "platform/ui/Gamepad.hpp"
#include "platform/ui/Keyboard.hpp"

namespace platform::app {

namespace {
Application* g_app = nullptr;

void enterFrameWalk(display::DisplayObject& obj, std::vector<std::shared_ptr<display::DisplayObject>>& out) {
    if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(&obj))
        for (const auto& k : c->children()) {
            out.push_back(k);
            enterFrameWalk(*k, out);
        }
}

// A key the engine has a number for goes to the stage as a key event; any other is dropped.
void dispatchKey(display::Stage& st, const SDL_Event& e) {
    const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
    const auto info = ui::Keyboard::translate(e.key.keysym.sym, shift);
    if (!info) return;
    events::KeyboardEvent ke(e.type == SDL_KEYDOWN ? events::KeyboardEvent::KEY_DOWN : events::KeyboardEvent::KEY_UP,
                             info->charCode, info->keyCode, shift);
    ke.ctrlKey = (e.key.keysym.mod & KMOD_CTRL) != 0;
    ke.altKey = (e.key.keysym.mod & KMOD_ALT) != 0;
    ke.repeat = e.key.repeat != 0;
    st.dispatchEvent(ke);
}

// The stage's event type of a press or release of an SDL mouse button; null for the others.
const std::string* mouseButtonType(std::uint8_t button, bool down) {
    if (button == SDL_BUTTON_LEFT) return down ? &events::MouseEvent::MOUSE_DOWN : &events::MouseEvent::MOUSE_UP;
    if (button == SDL_BUTTON_MIDDLE)
        return down ? &events::MouseEvent::MIDDLE_MOUSE_DOWN : &events::MouseEvent::MIDDLE_MOUSE_UP;
    if (button == SDL_BUTTON_RIGHT) return down ? &events::MouseEvent::RIGHT_MOUSE_DOWN : &events::MouseEvent::RIGHT_MOUSE_UP;
    return nullptr;
}
}  // namespace

Application::Application(const WindowConfig& config) : _config(config) {
    if (g_app) throw std::logic_error("An application already exists");
    if (const char* ms = std::getenv("VANTOR_EXIT_AFTER_MS"); ms && *ms) {
        // A value that is not a plain number of milliseconds would leave an unattended run
        // going until it is killed: refuse it before anything starts.
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(ms, &end);
        while (end && (*end == ' ' || *end == '\t' || *end == '\n')) ++end;
        if (end == ms || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0)
            throw std::invalid_argument(std::string("VANTOR_EXIT_AFTER_MS must be a number of milliseconds, 0 or more, not \"") +
                                        ms + "\"");
        _exitAfterMs = v;
    }
    _appConfig.windows = {config};
    _appConfig.fps = num::toInt(config.frameRate);
    _window = std::make_unique<Window>(config);
    _stage = std::make_shared<display::Stage>(_window->width(), _window->height(), config.background);
    _stage->frameRate = config.frameRate;
    _stage->fullscreenSwitch = [this](bool on) { _window->setFullscreen(on); };
    if (config.fullscreen) _stage->setDisplayState("fullScreen");
    _root = std::make_shared<display::Sprite>();
    _stage->addChild(_root);
    _painter = std::make_unique<DisplayPainter>();
    g_app = this;
}

namespace {
// The configuration's first window, once the heap is set up as it asks: before the window and
// its GL driver take any memory, so that all they take lies in the tuned heap.
const WindowConfig& firstWindowOnItsHeap(const AppConfig& c) {
    if (c.windows.empty()) throw std::invalid_argument("The application configuration has no window");
    if (c.tuneHeap) heap::tune();
    return c.windows.front();
}
}  // namespace

Application::Application(const AppConfig& config) : Application(firstWindowOnItsHeap(config)) {
    _appConfig = config;
    _stage->frameRate = config.fps;
}

void Application::setPreloader(std::shared_ptr<Preloader> preloader) {
    _preloader = std::move(preloader);
    if (_preloader && _preloader->display()) _stage->addChild(_preloader->display());
}

Application::~Application() {
    if (g_app == this) g_app = nullptr;
    _stage->fullscreenSwitch = nullptr;
    _window->makeCurrent();
    _painter.reset();
}

Application* Application::current() noexcept { return g_app; }

void Application::exit(int code) {
    if (_exitRequested) return;
    _exitRequested = true;
    _exitCode = code;
}

void Application::finishExit() {
    if (_exitDone) return;
    _exitDone = true;
    onExit.dispatch(_exitCode);
}

int Application::exec() {
    const Uint64 start = SDL_GetTicks64();
    double next = static_cast<double>(start);
    while (!_exitRequested) {
        frame();
        if (_exitAfterMs >= 0 && static_cast<double>(SDL_GetTicks64() - start) >= _exitAfterMs) exit(0);
        // Pacing at the stage's frame rate: vsync alone does not hold a headless window back.
        const double rate = _stage->frameRate;
        if (rate > 0) {
            next += 1000.0 / rate;
            const double now = static_cast<double>(SDL_GetTicks64());
            if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
            else if (now - next > 250) next = now;  // far behind: do not race to catch up
        }
    }
    finishExit();
    return _exitCode;
}

bool Application::pumpFrames(int frames) {
    for (int i = 0; i < frames && !_exitRequested; ++i) frame();
    if (_exitRequested) {
        finishExit();
        return false;
    }
    return true;
}

void Application::frame() {
    if (_appConfig.tuneHeap) heap::coverGrowth();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    media::SoundChannel::deliverFinished();
    assets::Assets::deliverLoads();
    if (_preloader && !_preloader->complete()) {
        auto keep = _preloader;  // completion handlers may replace it
        keep->update();
    }
    if (_exitRequested) return;
    // "enterFrame" to the stage and every object on it, in display order.
    static ScratchVectors<std::shared_ptr<display::DisplayObject>> targetLists;
    auto targetList = targetLists.lease();
    auto& targets = *targetList;
    enterFrameWalk(*_stage, targets);
    {
        events::Event ev(events::Event::ENTER_FRAME);
        _stage->dispatchEvent(ev);
    }
    for (const auto& t : targets) {
        if (t->stage() != _stage.get()) continue;  // taken off by an earlier listener
        events::Event ev(events::Event::ENTER_FRAME);
        t->dispatchEvent(ev);
    }
    if (_exitRequested) return;
    render();
}

void Application::render() {
    _window->makeCurrent();
    auto& gl = _window->gl();
    const int w = _window->width(), h = _window->height();
    gl.bindFramebuffer(gl::GL::FRAMEBUFFER, 0);
    gl.viewport(0, 0, w, h);
    const std::uint32_t c = _stage->color;
    // Set every frame: drawing passes may leave another clear colour behind.
    gl.clearColor(float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f, 1.0f);
    gl.disable(gl::GL::SCISSOR_TEST);
    // The stencil planes are cleared once a drawing pass has used them: clearing them while
    // nothing reads or writes them costs the software rasteriser a full-screen pass a frame.
    gl.clear(gl.stencilUsed() ? gl::GL::COLOR_BUFFER_BIT | gl::GL::STENCIL_BUFFER_BIT : gl::GL::COLOR_BUFFER_BIT);
    gl.enable(gl::GL::BLEND);
    gl.blendEquation(gl::GL::FUNC_ADD);
    gl.blendFunc(gl::GL::ONE, gl::GL::ONE_MINUS_SRC_ALPHA);
    _painter->paint(gl, *_stage, w, h);
    _window->swap();
}

void Application::handleEvent(const SDL_Event& e) {
    if (ui::Gamepad::handleEvent(e)) return;
    auto& st = *_stage;
    switch (e.type) {
        case SDL_QUIT:
            exit(0);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            dispatchKey(st, e);
            break;
        case SDL_MOUSEMOTION: {
            st.setMouse(e.motion.x, e.motion.y);
            events::MouseEvent me(events::MouseEvent::MOUSE_MOVE, e.motion.x, e.motion.y);
            st.dispatchEvent(me);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            st.setMouse(e.button.x, e.button.y);
            const std::string* type = mouseButtonType(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
            if (!type) break;
            events::MouseEvent me(*type, e.button.x, e.button.y);
            st.dispatchEvent(me);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int dy = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy == 0) break;
            events::MouseEvent me(events::MouseEvent::MOUSE_WHEEL, st.mouseX(), st.mouseY(), dy);
            st.dispatchEvent(me);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleTouch(e);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e);
            break;
        default:
            break;
    }
}

// A touch gets the next id when it begins and keeps it until it ends.
void Application::handleTouch(const SDL_Event& e) {
    auto& st = *_stage;
    const std::int64_t key = static_cast<std::int64_t>(e.tfinger.fingerId);
    int id;
    auto it = _touchIds.find(key);
    if (it == _touchIds.end()) {
        if (e.type != SDL_FINGERDOWN) return;  // a touch that never began here
        id = _nextTouchId++;
        _touchIds[key] = id;
    } else {
        id = it->second;
    }
    const std::string& type = e.type == SDL_FINGERDOWN   ? events::TouchEvent::TOUCH_BEGIN
                              : e.type == SDL_FINGERUP ? events::TouchEvent::TOUCH_END
                                                       : events::TouchEvent::TOUCH_MOVE;
    if (e.type == SDL_FINGERUP) _touchIds.erase(key);
    events::TouchEvent te(type, double(e.tfinger.x) * st.stageWidth(), double(e.tfinger.y) * st.stageHeight(), id);
    st.dispatchEvent(te);
}

void Application::handleWindowEvent(const SDL_Event& e) {
    auto& st = *_stage;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            exit(0);
            break;
        case SDL_WINDOWEVENT_LEAVE: {
            events::MouseEvent me(events::MouseEvent::MOUSE_LEAVE, st.mouseX(), st.mouseY());
            st.dispatchEvent(me);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            events::Event ev(events::Event::ACTIVATE);
            st.dispatchEvent(ev);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            events::Event ev(events::Event::DEACTIVATE);
            st.dispatchEvent(ev);
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
            // No scaling: the stage takes the window's new size in pixels.
            const int nw = e.window.data1, nh = e.window.data2;
            if (nw <= 0 || nh <= 0) break;
            if (nw == st.stageWidth() && nh == st.stageHeight()) break;
            st.setSize(nw, nh);
            events::Event ev(events::Event::RESIZE);
            st.dispatchEvent(ev);
            break;
        }
        default:
            break;
    }
}

void Application::injectKey(std::int32_t sdlKey, bool down, bool shift, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sdlKey;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
    e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    e.key.windowID = _window->id();
    handleEvent(e);
}

void Application::injectMouseButton(int button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = _window->id();
    handleEvent(e);
}

void Application::injectMouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.windowID = _window->id();
    handleEvent(e);
}

void Application::injectMouseWheel(int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = dy;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.windowID = _window->id();
    handleEvent(e);
}

void Application::injectWindowEvent(int sdlWindowEvent, int data1, int data2) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(sdlWindowEvent);
    e.window.data1 = data1;
    e.window.data2 = data2;
    e.window.windowID = _window->id();
    handleEvent(e);
}

void Application::injectTouch(std::uint32_t type, std::int64_t fingerId, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    handleEvent(e);
}

}  // namespace platform::app
