// The engine: its start, each step's update and render with their signals, the scene stack and
// scene changes, frame timing, and its members by name.

#include "rovurivo/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "num/Numbers.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/SceneAssets.hpp"
#include "rovurivo/SignalRef.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/utils/Log.hpp"
#include "dynamic/Registry.hpp"

namespace rovurivo {

// ------------------------------------------------------------------ visible scenes

_Engine::VisibleSceneIterator& _Engine::VisibleSceneIterator::reset(Engine& engine) {
    // One iterator object serves every pass, so scenes left over from a loop that stopped early
    // must go first.
    ZAZ::clear(scenes);
    // next() takes from the back, so what is pushed first is drawn last. With the stack A, B, C
    // all visible and B opaque, this pushes console, C, B and stops; the loop then gets B, C,
    // console.
    if (engine.console) scenes.push_back(engine.console);
    for (std::size_t i = engine._scenes.size(); i-- > 0;) {
        const auto& scene = engine._scenes[i];
        if (scene->visible) scenes.push_back(scene);
        if (scene->bgAlpha == 1) break;
    }
    return *this;
}

std::shared_ptr<Scene> _Engine::VisibleSceneIterator::next() {
    // Call only while hasNext() is true: back() on an empty vector is undefined.
    auto s = std::move(scenes.back());
    scenes.pop_back();
    return s;
}

// ------------------------------------------------------------------ construction

Engine::Engine(AppMaker makeApp, std::int32_t width, std::int32_t height, double frameRate, bool fixed)
    : _makeApp(std::move(makeApp)) {
    // The hardware renderer sends nothing while no GL context exists, so an engine made
    // without a window (tests, tools) runs the same code.
    _renderer = std::make_unique<graphics::hardware::HardwareEngineRenderer>();
    // A plain scene that is not on the stack stands in until the first switch, so update and
    // checkScene can use _scene without finding it null.
    _scene = std::make_shared<Scene>();
    maxFrameSkip = 5;
    maxElapsed = 0.0333;
    paused = false;
    ZAZ::bounds = std::make_shared<math::Rectangle>(0, 0, width, height);
    ZAZ::assignedFrameRate = frameRate;
    ZAZ::fixed = fixed;
    ZAZ::engine = this;
    ZAZ::width = width;
    ZAZ::height = height;
    ZAZ::screen = std::make_shared<Screen>();
    // ZAZ::engine and the size statics are set before this call, so the maker can already read
    // them. The destructor does not run when a constructor throws, which is why the pointer has to
    // be taken back here.
    try {
        app = createApp();
    } catch (...) {
        ZAZ::engine = nullptr;  // this engine is not made: nothing may reach it
        throw;
    }
    ZAZ::app = app;
    ZAZ::reseedRandomIfUnset();
    ZAZ::entity = std::make_shared<Entity>();
    // The clock belongs to the application sprite, so this can only be read once createApp has
    // succeeded.
    ZAZ::_time = app->getTimeMillis();
    _frameList.clear();
}

Engine::~Engine() {
    // A newer engine may have put itself in ZAZ::engine since; its pointer must survive the end of
    // this one.
    if (ZAZ::engine == this) ZAZ::engine = nullptr;
}

void Engine::start() { app->init(); }

std::shared_ptr<EngineApp> Engine::createApp() {
    if (!_makeApp)
        throw std::invalid_argument(
            "Engine: no application sprite was given (the engine needs the platform's FlashApp or a sprite of its own)");
    auto made = _makeApp(*this);
    if (!made) throw std::invalid_argument("Engine: the application sprite's maker made none");
    return made;
}

void Engine::setRenderer(std::unique_ptr<EngineRenderer> renderer) {
    // A null renderer is replaced by the base class, whose calls do nothing, so onRender never has
    // to test for one.
    _renderer = renderer ? std::move(renderer) : std::make_unique<EngineRenderer>();
}

// ------------------------------------------------------------------ frame loop

void Engine::onUpdate() {
    _time = _gameTime = app->getTimeMillis();
    // Until this line _systemTime holds the clock at the end of the previous onUpdate, so the
    // difference is the time spent outside it, rendering included.
    ZAZ::_systemTime = _time - _systemTime;
    _updateTime = _time;
    // Milliseconds become seconds. _last is the start of the previous frame, or the stamp from the
    // stage set-up on the first one.
    const double elapsed = (_time - _last) / 1000;
    if (ZAZ::fixed) {
        _elapsed = _elapsed + elapsed;
        ZAZ::elapsed = 1 / ZAZ::assignedFrameRate;
        // Caps the backlog after a stall so that catching up cannot pile up more work. At 64
        // frames a second and maxFrameSkip 5, half a second is cut to 5/64 s, about 0.078.
        if (_elapsed > ZAZ::elapsed * maxFrameSkip) _elapsed = ZAZ::elapsed * maxFrameSkip;
        // A tick that cannot shrink the accumulator (a zero or non-finite tick) would never
        // end the loop; such a frame runs no tick.
        if (ZAZ::elapsed > 0 && std::isfinite(ZAZ::elapsed)) {
            // What is left over carries into the next frame. With a tick of 1/64 s, 0.05 s runs
            // three steps and keeps about 0.003 s.
            while (_elapsed > ZAZ::elapsed) {
                _elapsed = _elapsed - ZAZ::elapsed;
                step();
            }
        }
    } else {
        ZAZ::elapsed = elapsed;
        // The cap comes before the rate: a frame of 0.1 s is cut to 0.0333, and a rate of 2 then
        // makes it 0.0666. The fixed branch does not apply the rate.
        if (ZAZ::elapsed > maxElapsed) ZAZ::elapsed = maxElapsed;
        ZAZ::elapsed = ZAZ::elapsed * ZAZ::rate;
        step();
    }
    // _time is still the frame's start here, so the time the steps took counts towards the next
    // frame's elapsed. Moving this below the next clock read would lose it.
    _last = _time;
    _time = app->getTimeMillis();
    ZAZ::_updateTime = _time - _updateTime;
    _time = _systemTime = app->getTimeMillis();
    ZAZ::_gameTime = _time - _gameTime;
}

void Engine::step() {
    // Input::update and postUpdate bracket the whole step, so the scene and the console see the
    // same input state. While paused, the console still runs.
    input::Input::update();
    if (!paused) update();
    if (console) console->update();
    input::Input::postUpdate();
}

void Engine::update() {
    if (ZAZ::needsResize) ZAZ::resize(ZAZ::windowWidth, ZAZ::windowHeight);
    // Pending additions and removals of the running scene are applied before checkScene may end
    // it, so its end() sees settled lists.
    _scene->updateLists();
    checkScene();
    const auto scene = _scene;  // held for the whole update, whatever the stack does meanwhile
    preUpdate.invoke();
    scene->preUpdate.invoke();
    // The engine-wide tweener runs whether or not the scene is active; the scene's own tweens need
    // an active scene and move before its update.
    if (ZAZ::tweener->get_active() && ZAZ::tweener->get_hasTween()) ZAZ::tweener->updateTweens(ZAZ::elapsed);
    if (scene->get_active()) {
        if (scene->get_hasTween()) scene->updateTweens(ZAZ::elapsed);
        scene->update();
    }
    // Applied before the two postUpdate signals, so their listeners find the lists already brought
    // up to date.
    scene->updateLists(false);
    scene->postUpdate.invoke();
    postUpdate.invoke();
}

void Engine::checkScene() {
    // An empty stack is no reason to switch: after the last scene is popped, the current one keeps
    // running until another is put on the stack.
    if (!_scene || _scenes.empty() || _scenes.back() == _scene) return;
    utils::Log::info("ending scene: " + _scene->className());
    _scene->end();
    _scene->updateLists(false);
    if (_scene->autoClear && _scene->get_hasTween()) _scene->clearTweens();
    // A scene no longer on the stack has ended for good (one under a pushed scene only waits).
    if (std::find(_scenes.begin(), _scenes.end(), _scene) == _scenes.end()) _scene->tellEnded();
    // Assigned before the signal, so listeners of onSceneSwitch already read the new scene from
    // get_scene().
    _scene = _scenes.back();
    onSceneSwitch.invoke();
    const auto scene = _scene;
    utils::Log::info("starting scene: " + scene->className());
    // The asset cache is enabled before begin or resume, which may need its assets. popScene
    // disposes only an enabled cache.
    scene->assetCache->enable();
    scene->updateLists();
    // A scene begins once. If B is pushed over A, A is ended but stays on the stack; when B is
    // popped, A is found started and resumes.
    if (scene->started)
        scene->resume();
    else
        scene->begin();
    scene->started = true;
    scene->updateLists(true);
}

// ------------------------------------------------------------------ scene stack

std::shared_ptr<Scene> Engine::set_scene(std::shared_ptr<Scene> value) {
    if (value == _scene) return value;
    // Only the top is replaced: with A, B on the stack, setting C leaves A, C. The returned scene
    // is still the old one, since checkScene makes the switch.
    if (!_scenes.empty()) popScene();
    _scenes.push_back(std::move(value));
    return _scene;
}

std::shared_ptr<Scene> Engine::enterScene(std::shared_ptr<Scene> value, const char* member) {
    if (!value) throw std::invalid_argument(std::string(member) + " must be a scene, not null.");
    if (!sceneFlow) return set_scene(std::move(value));
    // The flow is expected to call set_scene itself, so nothing is put on the stack here.
    sceneFlow->enterScene(value, member);
    return _scene;
}

void Engine::pushScene(std::shared_ptr<Scene> value) {
    utils::Log::info("pushed scene: " + _scene->className());
    // The entry must not be null: checkScene and the visible-scene walk dereference it unchecked.
    _scenes.push_back(std::move(value));
}

std::shared_ptr<Scene> Engine::popScene() {
    utils::Log::info("popped scene: " + _scene->className());
    if (_scenes.empty()) return nullptr;
    // Moved out before pop_back, so the scene outlives its slot while its cache is disposed. If it
    // was the current scene, _scene also holds it until the next checkScene.
    auto scene = std::move(_scenes.back());
    _scenes.pop_back();
    if (scene->assetCache && scene->assetCache->isEnabled()) scene->assetCache->dispose();
    return scene;
}

_Engine::VisibleSceneIterator& Engine::iterator() { return _iterator.reset(*this); }

// ------------------------------------------------------------------ render

void Engine::onRender() {
    double t = app->getTimeMillis();
    if (paused) {
        // Moving the stamp along keeps the length of a pause out of the frame rate once drawing
        // resumes.
        _frameLast = t;
        if (!console) return;
    }
    // Zero means that no frame has been timed yet; the first one then measures only its own
    // render.
    if (_frameLast == 0) _frameLast = num::toInt(t);
    preRender.invoke();
    _renderer->startFrame();
    for (auto& it = iterator(); it.hasNext();) {
        const auto scene = it.next();
        _renderer->startScene(*scene);
        // Set only around a scene's drawing. render() fills the scene's batch, and renderBatch can
        // send it only after that.
        ZAZ::renderingScene = scene;
        scene->render();
        _renderer->renderBatch(*scene);
        _renderer->flushScene(*scene);
    }
    ZAZ::renderingScene = nullptr;
    _renderer->endFrame();
    postRender.invoke();
    t = app->getTimeMillis();
    const std::int32_t d = num::toInt(t - _frameLast);
    _frameList.push_back(d);
    _frameListSum = num::add(_frameListSum, d);
    // The rate is the mean of the last ten frames, with the sum kept up to date instead of
    // re-added. Ten frames of 16 ms give 160 and 62.5 a second; one of 26 more makes 186, the
    // oldest 16 leaves, and 1000 / 17 is about 58.8.
    if (_frameList.size() > 10) {
        _frameListSum = num::sub(_frameListSum, _frameList.front());
        _frameList.erase(_frameList.begin());
    }
    ZAZ::frameRate = 1000 / (static_cast<double>(_frameListSum) / static_cast<double>(_frameList.size()));
    _frameLast = t;
}

// By name (scripts and tools): the engine's members, its signals and its operations.
void Engine::registerClass(dynamic::Registry& registry) {
    using dynamic::Dynamic;
    // Null passes through and any other value that is not a scene throws. Each caller decides
    // about null: console accepts it, which removes the console, while enterScene and pushScene
    // refuse it.
    const auto sceneOrNull = [](const Dynamic& v, const char* member) {
        auto s = v.asObject<Scene>();
        if (!s && !v.isNull()) throw std::invalid_argument(std::string("not a scene (") + member + ")");
        return s;
    };
    registry.klass<Engine>("rovurivo.Engine")
        .property("console", [](Engine& e) { return e.console; },
                  [sceneOrNull](Engine& e, const Dynamic& v) { e.console = sceneOrNull(v, "console"); })
        .field("paused", &Engine::paused)
        .field("maxElapsed", &Engine::maxElapsed)
        // The fixed step's backlog is held to maxFrameSkip ticks: below 1 no tick would run again.
        .property("maxFrameSkip", [](Engine& e) { return e.maxFrameSkip; },
                  [](Engine& e, std::int32_t v) {
                      if (v < 1)
                          throw std::invalid_argument("the engine's maxFrameSkip must be at least 1, not " +
                                                      std::to_string(v) + ".");
                      e.maxFrameSkip = v;
                  })
        .property("preUpdate", signalOf(&Engine::preUpdate), assignSignal(&Engine::preUpdate))
        .property("postUpdate", signalOf(&Engine::postUpdate), assignSignal(&Engine::postUpdate))
        .property("preRender", signalOf(&Engine::preRender), assignSignal(&Engine::preRender))
        .property("postRender", signalOf(&Engine::postRender), assignSignal(&Engine::postRender))
        .property("onResize", signalOf(&Engine::onResize), assignSignal(&Engine::onResize))
        .property("onInputPressed", signalsOf(&Engine::onInputPressed))
        .property("onInputReleased", signalsOf(&Engine::onInputReleased))
        .property("onSceneSwitch", signalOf(&Engine::onSceneSwitch), assignSignal(&Engine::onSceneSwitch))
        .property("onClose", signalOf(&Engine::onClose), assignSignal(&Engine::onClose))
        .property("scene", &Engine::get_scene,
                  [sceneOrNull](Engine& e, const Dynamic& v) { e.enterScene(sceneOrNull(v, "scene"), "Engine.scene"); })
        // The application sprite, through the object that stands for it by name; it is the
        // engine's own for the whole run, so only the running one may be written back.
        .property("app", [](Engine& e) { return e.app ? Dynamic(e.app->byName()) : Dynamic(); },
                  [](Engine& e, const Dynamic& v) {
                      const auto current = e.app ? e.app->byName() : nullptr;
                      // Compares identity, so writing back the object just read succeeds. An
                      // application without such an object accepts only null.
                      if (current ? v.objectPtr() != current.get() : !v.isNull())
                          throw std::invalid_argument("the application is fixed");
                  })
        .method("step", &Engine::step)
        .method("update", &Engine::update)
        // A script's push and pop go through the program's scene flow when it has one, as a
        // write of `scene` does: the game's run is made and ended with its scenes.
        .method("pushScene", [sceneOrNull](Engine& e, const Dynamic& v) {
            auto s = sceneOrNull(v, "pushScene");
            if (!s) throw dynamic::Error("Engine.pushScene: argument 1 is not a scene");
            if (!e.sceneFlow) return e.pushScene(s);
            // The flow refuses with std::invalid_argument, which is turned into the dynamic::Error
            // that by-name calls report, keeping its message.
            try {
                e.sceneFlow->enterPushedScene(s, "Engine.pushScene");
            } catch (const std::invalid_argument& err) {
                throw dynamic::Error(err.what());
            }
        })
        .method("popScene", [](Engine& e) {
            if (!e.sceneFlow) return e.popScene();
            try {
                return e.sceneFlow->leaveScene("Engine.popScene");
            } catch (const std::invalid_argument& err) {
                throw dynamic::Error(err.what());
            }
        })
        // The application drives these once per frame and at start-up; by name they are
        // refused, saying why, since the engine is already running.
        .method("init", [](Engine&) {
            throw dynamic::Error("Engine.init cannot be called by name: the engine is already running, and its start-up "
                                 "runs once, when the application reaches the stage");
        })
        .method("createApp", [](Engine&) {
            throw dynamic::Error("Engine.createApp cannot be called by name: the engine already has its application, "
                                 "and a second one would start a second engine");
        })
        .method("onUpdate", [](Engine&) {
            throw dynamic::Error("Engine.onUpdate cannot be called by name: the application calls it once a frame, and "
                                 "a call from a script would run a frame inside the running one");
        })
        .method("onRender", [](Engine&) {
            throw dynamic::Error("Engine.onRender cannot be called by name: the application calls it once a frame to "
                                 "draw, and a call from a script would render inside an update");
        })
        .method("checkScene", &Engine::checkScene)
        .method("focusGained", &Engine::focusGained)
        .method("focusLost", &Engine::focusLost);
}

// Engine befriends EngineApp, and friendship is not inherited, so sprite subclasses reach the
// private _last through this. Without the stamp the first elapsed would count from clock zero and
// take in the whole start-up.
void EngineApp::stampFrameTime(Engine& engine, double now) { engine._last = now; }

}  // namespace rovurivo
