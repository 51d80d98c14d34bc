// The application sprite: its hook onto the stage, the input adapters it starts, the platform
// events it turns into engine steps and renders, and its members by name.

#include "rovurivo/_internal/FlashApp.hpp"

#include <stdexcept>
#include <string>

#include "dynamic/Registry.hpp"
#include "platform/Lib.hpp"
#include "platform/System.hpp"
#include "platform/app/Application.hpp"
#include "platform/display/Stage.hpp"
#include "platform/ui/Multitouch.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/_internal/GamepadInput.hpp"
#include "rovurivo/_internal/KeyInput.hpp"
#include "rovurivo/_internal/MouseInput.hpp"
#include "rovurivo/_internal/TouchInput.hpp"
#include "rovurivo/screen/ScaleMode.hpp"

namespace rovurivo::_internal {

using platform::events::Event;

namespace {

// The application sprite as the by-name surface reaches it (see FlashApp.hpp).
class FlashAppByName : public dynamic::Object {
public:
    // Holds the sprite weakly because the sprite itself caches this wrapper in _byName; a strong
    // pointer back would make a cycle that keeps both alive. A script may therefore keep the
    // wrapper after the sprite is gone, and each access has to check for that.
    explicit FlashAppByName(std::weak_ptr<platform::display::DisplayObject> sprite) : _sprite(std::move(sprite)) {}

    // The sprite, held for the duration of one by-name access.
    std::shared_ptr<FlashApp> app() const {
        auto sprite = _sprite.lock();
        if (!sprite) throw std::runtime_error("Null Object Reference");
        // The unchecked downcast relies on the wrapper being built from a FlashApp's own
        // weak_from_this, as byName does.
        return std::static_pointer_cast<FlashApp>(sprite);
    }

private:
    std::weak_ptr<platform::display::DisplayObject> _sprite;
};

}  // namespace

// Only remembers the engine and waits for the stage; the real set-up is in onStage. The listener
// captures a plain this because weak_from_this is still empty inside a constructor.
FlashApp::FlashApp(Engine& engine) : _engine(&engine) {
    _stageListener = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { onStage(); });
}

// A listener id of 0 means onStage never hooked the exit event, so there is nothing to remove. The
// application is looked up again because it may no longer exist by now.
FlashApp::~FlashApp() {
    if (_exitListener != 0)
        if (auto* application = platform::app::Application::current())
            application->onExit.remove(_exitListener);
}

auto FlashApp::maker() -> std::function<std::shared_ptr<EngineApp>(Engine&)> {
    return [](Engine& engine) -> std::shared_ptr<EngineApp> { return std::make_shared<FlashApp>(engine); };
}

// Created on first request and then reused, so repeated calls give scripts the same object.
std::shared_ptr<dynamic::Object> FlashApp::byName() {
    if (!_byName) _byName = std::make_shared<FlashAppByName>(weak_from_this());
    return _byName;
}

Engine* FlashApp::engine() const {
    // _engineShared separates two cases in which _engineRef is expired: an engine that shared_ptr
    // never owned, whose raw pointer is still used, and a shared engine that has since been
    // destroyed, which gives null.
    if (_engineShared) {
        // The engine owns this sprite, but the stage may keep the sprite longer than the engine
        // lives: events that arrive after the engine is gone reach nothing.
        if (_engineRef.expired()) return nullptr;
    }
    return _engine;
}

// Wraps a member function as a listener that holds the sprite weakly. The stage stores some of
// these listeners, so a strong capture would let it keep the sprite alive; once the sprite is
// gone, the call does nothing.
platform::events::Listener FlashApp::bound(void (FlashApp::*member)()) {
    std::weak_ptr<platform::display::DisplayObject> self = weak_from_this();
    return [self, member](Event&) {
        if (auto sprite = self.lock()) (static_cast<FlashApp&>(*sprite).*member)();
    };
}

// Needs the sprite to be owned by a shared_ptr already, as it is when made by maker, since
// shared_from_this throws otherwise. Reaching the stage this way fires ADDED_TO_STAGE, which runs
// onStage.
void FlashApp::init() { platform::Lib::current()->addChild(shared_from_this()); }

void FlashApp::onStage() {
    // Removed first so that taking the sprite off the stage and adding it again does not repeat
    // the set-up.
    removeEventListener(Event::ADDED_TO_STAGE, _stageListener);
    // Must come before setStageProperties, whose call to _resize already goes through engine().
    // For an engine not held by a shared_ptr the weak pointer is empty and _engineShared becomes
    // false.
    _engineRef = _engine->weak_from_this();
    _engineShared = !_engineRef.expired();

    setStageProperties();

    glView = std::make_shared<platform::display::OpenGLView>();
    std::weak_ptr<platform::display::DisplayObject> self = weak_from_this();
    // The sprite owns glView and glView owns this closure, so capturing the sprite strongly would
    // form a cycle.
    glView->render = [self](const platform::geom::Rectangle&) {
        if (auto sprite = self.lock())
            if (Engine* e = static_cast<FlashApp&>(*sprite).engine()) e->onRender();
    };
    addChild(glView);

    initKeyInput();
    initMouseInput();
    initGamepadInput();
    if (multiTouchSupported()) initTouchInput();

    _engine->checkScene();
    _engine->init();
    // The clock is read after the engine's init returns, so time spent loading there falls before
    // the stamp.
    stampFrameTime(*_engine, getTimeMillis());

    // Hooked up only after init, so no frame update can reach an engine that is still starting.
    addEventListener(Event::ENTER_FRAME, bound(&FlashApp::onEnterFrame));

    if (auto* application = platform::app::Application::current()) {
        // The id is kept for the destructor, which unregisters the handler.
        _exitListener = application->onExit.add([self](int) {
            if (auto sprite = self.lock())
                if (Engine* e = static_cast<FlashApp&>(*sprite).engine()) e->onClose.invoke();
        });
    }
}

void FlashApp::setStageProperties() {
    platform::display::Stage& s = *stage();
    s.frameRate = ZAZ::assignedFrameRate;
    s.align = "topLeft";
    s.quality = "high";
    s.scaleMode = "noScale";
    s.setDisplayState("normal");
    ZAZ::screen->color = static_cast<std::int32_t>(s.color);
    // Called directly to take the stage's present size, as the RESIZE listener is added only on
    // the next line.
    _resize();
    s.addEventListener(Event::RESIZE, bound(&FlashApp::_resize));
    s.addEventListener(Event::ACTIVATE, bound(&FlashApp::focusGained));
    s.addEventListener(Event::DEACTIVATE, bound(&FlashApp::focusLost));
}

void FlashApp::_resize() {
    Engine* e = engine();
    // The listeners on the stage outlast the sprite's time on it, so this can run with no stage as
    // well as with no engine.
    if (!e || !stage()) return;
    const std::int32_t w = stage()->stageWidth();
    const std::int32_t h = stage()->stageHeight();
    // A logical size of 0 in either direction means "use the stage's size", and both are then
    // replaced: 0 x 480 on an 800 x 600 stage becomes 800 x 600. Later resizes find non-zero
    // values and leave the logical size alone.
    if (ZAZ::width == 0 || ZAZ::height == 0) {
        ZAZ::width = w;
        ZAZ::height = h;
        ZAZ::screen->scaleMode->setBaseSize();
    }
    ZAZ::resize(w, h);
    // An existing clip keeps its x and y; only its size follows the screen. It is read after
    // ZAZ::resize, which updates the screen.
    platform::geom::Rectangle clip = scrollRect().value_or(platform::geom::Rectangle{0, 0, 0, 0});
    clip.width = ZAZ::screen->width;
    clip.height = ZAZ::screen->height;
    setScrollRect(clip);
    // Comes last so that handlers see the new sizes and clip.
    e->onResize.invoke();
}

void FlashApp::onEnterFrame() {
    if (Engine* e = engine()) e->onUpdate();
}

void FlashApp::focusGained() {
    Engine* e = engine();
    if (!e) return;
    // Set before the callbacks, so the engine and the scene read the new value; focusLost keeps
    // the same order.
    ZAZ::focused = true;
    e->focusGained();
    if (auto scene = e->get_scene()) scene->focusGained();
}

void FlashApp::focusLost() {
    Engine* e = engine();
    if (!e) return;
    ZAZ::focused = false;
    e->focusLost();
    if (auto scene = e->get_scene()) scene->focusLost();
}

double FlashApp::getTimeMillis() { return platform::Lib::getTimer(); }

double FlashApp::getMemoryUse() { return static_cast<double>(platform::System::totalMemory()); }

// Without a stage, the mouse position and the stage size read as 0.
double FlashApp::getMouseX() { return stage() ? stage()->mouseX() : 0; }
double FlashApp::getMouseY() { return stage() ? stage()->mouseY() : 0; }
std::int32_t FlashApp::stageWidth() { return stage() ? stage()->stageWidth() : 0; }
std::int32_t FlashApp::stageHeight() { return stage() ? stage()->stageHeight() : 0; }

// A missing stage or an unrecognised state name counts as Normal.
FlashApp::DisplayState FlashApp::getDisplayState() {
    if (!stage()) return DisplayState::Normal;
    const std::string& s = stage()->displayState();
    if (s == "fullScreen") return DisplayState::FullScreen;
    if (s == "fullScreenInteractive") return DisplayState::FullScreenInteractive;
    return DisplayState::Normal;
}

void FlashApp::setDisplayState(DisplayState state) {
    if (!stage()) return;
    switch (state) {
        case DisplayState::FullScreen: stage()->setDisplayState("fullScreen"); break;
        case DisplayState::FullScreenInteractive: stage()->setDisplayState("fullScreenInteractive"); break;
        case DisplayState::Normal: stage()->setDisplayState("normal"); break;
    }
}

// True for plain full screen only; FullScreenInteractive gives false.
bool FlashApp::get_fullscreen() { return getDisplayState() == DisplayState::FullScreen; }

// Returns the value asked for, not the state reached.
bool FlashApp::set_fullscreen(bool value) {
    setDisplayState(value ? DisplayState::FullScreen : DisplayState::Normal);
    return value;
}

bool FlashApp::multiTouchSupported() { return platform::ui::Multitouch::supportsTouchEvents(); }

void FlashApp::initKeyInput() { KeyInput::init(*this); }
void FlashApp::initMouseInput() { MouseInput::init(*this); }
void FlashApp::initTouchInput() { TouchInput::init(*this); }
void FlashApp::initGamepadInput() { GamepadInput::init(*this); }

// By name: the engine, full screen, the clock and the platform facts, and a resize to the
// stage's size. The set-up steps and the frame entry are reached by name but refuse to run:
// the set-up runs once, when the engine starts (a second run would install every listener and
// input adapter twice and start the game again), and the frame is the platform's to drive (a
// script runs inside a frame, which would then update itself).
void FlashApp::registerClass(dynamic::Registry& r) {
    using dynamic::Args;
    using dynamic::Dynamic;
    // Registers the weak wrapper rather than the sprite, so each member below goes through app()
    // and throws if the sprite is gone.
    auto b = r.klass<FlashAppByName>("rovurivo._internal.FlashApp");
    b.property("engine",
               [](FlashAppByName& f) {
                   Engine* e = f.app()->engine();
                   // Scripts receive an owning reference taken from the engine's weak pointer,
                   // never the raw pointer.
                   return e ? Dynamic(e->weak_from_this().lock()) : Dynamic();
               })
        .property("fullscreen", [](FlashAppByName& f) { return f.app()->get_fullscreen(); },
                  [](FlashAppByName& f, bool v) { f.app()->set_fullscreen(v); })
        .method("getTimeMillis", [](FlashAppByName& f) { return f.app()->getTimeMillis(); })
        .method("getMemoryUse", [](FlashAppByName& f) { return f.app()->getMemoryUse(); })
        .method("getMouseX", [](FlashAppByName& f) { return f.app()->getMouseX(); })
        .method("getMouseY", [](FlashAppByName& f) { return f.app()->getMouseY(); })
        .method("multiTouchSupported", [](FlashAppByName& f) { return f.app()->multiTouchSupported(); })
        .method("_resize", [](FlashAppByName& f) { f.app()->_resize(); });
    // Each step is registered with a stub that throws its own name, so calling "init" reports
    // "FlashApp.init: the stage set-up runs once, when the engine starts".
    for (const char* step : {"init", "onStage", "setStageProperties", "initKeyInput", "initMouseInput",
                             "initTouchInput", "initGamepadInput"}) {
        b.method(step, [name = std::string(step)](FlashAppByName&, Args) -> Dynamic {
            throw dynamic::Error("FlashApp." + name + ": the stage set-up runs once, when the engine starts");
        });
    }
    b.method("onEnterFrame", [](FlashAppByName&, Args) -> Dynamic {
        throw dynamic::Error("FlashApp.onEnterFrame: the platform drives the frame");
    });
}

}  // namespace rovurivo::_internal
