#include "rovurivo/ZAZ.hpp"

#include <cmath>

#include "rovurivo/Camera.hpp"
#include "rovurivo/Cursor.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/input/Mouse.hpp"
#include "rovurivo/tweens/misc/Alarm.hpp"
#include "rovurivo/tweens/misc/MultiVarTween.hpp"
#include "dynamic/Convert.hpp"
#include "dynamic/Record.hpp"
#include "dynamic/Function.hpp"

namespace rovurivo {

const std::string ZAZ::VERSION = "4.0.1";
std::int32_t ZAZ::width = 0;
std::int32_t ZAZ::height = 0;
std::int32_t ZAZ::windowWidth = 0;
std::int32_t ZAZ::windowHeight = 0;
bool ZAZ::fixed = false;
double ZAZ::frameRate = 0;
double ZAZ::assignedFrameRate = 0;
double ZAZ::elapsed = 0;
double ZAZ::rate = 1;
std::shared_ptr<Screen> ZAZ::screen;
std::shared_ptr<math::Rectangle> ZAZ::bounds;
std::string ZAZ::defaultFont = "font/monofonto";
std::shared_ptr<Tweener> ZAZ::tweener;
bool ZAZ::focused = false;
double ZAZ::halfWidth = 0;
double ZAZ::halfHeight = 0;
std::vector<std::int32_t> ZAZ::orientations;
bool ZAZ::needsResize = false;
std::shared_ptr<Scene> ZAZ::renderingScene;
double ZAZ::volume = 1;
double ZAZ::_time = 0;
double ZAZ::_updateTime = 0;
double ZAZ::_gameTime = 0;
double ZAZ::_systemTime = 0;
double ZAZ::_pan = 0;
Engine* ZAZ::engine = nullptr;
std::shared_ptr<EngineApp> ZAZ::app;
math::Vector2 ZAZ::point;
math::Vector2 ZAZ::point2;
std::shared_ptr<Camera> ZAZ::zeroCamera;
std::shared_ptr<math::Rectangle> ZAZ::rect;
std::shared_ptr<Entity> ZAZ::entity;
std::shared_ptr<Cursor> ZAZ::_cursor;
std::function<void(bool)> ZAZ::onSoundGlobalUpdated;

void ZAZ::init() {
    windowWidth = 0;
    windowHeight = 0;
    frameRate = 0;
    rate = 1;
    defaultFont = "font/monofonto";
    tweener = std::make_shared<Tweener>();
    focused = false;
    orientations.clear();
    needsResize = false;
    volume = 1;
    _pan = 0;
    point = math::Vector2{};
    point2 = math::Vector2{};
    zeroCamera = std::make_shared<Camera>();
    rect = std::make_shared<math::Rectangle>();
    // The members without a start value.
    width = height = 0;
    fixed = false;
    assignedFrameRate = 0;
    elapsed = 0;
    screen = nullptr;
    bounds = nullptr;
    halfWidth = halfHeight = 0;
    renderingScene = nullptr;
    _time = _updateTime = _gameTime = _systemTime = 0;
    app = nullptr;
    entity = nullptr;
    _cursor = nullptr;
    if (!Entity::_EMPTY) Entity::_EMPTY = std::make_shared<Entity>();
}

void ZAZ::reset() {
    engine = nullptr;
    init();
    Entity::_EMPTY = std::make_shared<Entity>();
}

void ZAZ::reseedRandomIfUnset() {
    if (math::Random::get_randomSeed() == 0) math::Random::randomizeSeed();
}

std::shared_ptr<Camera> ZAZ::get_camera() {
    const auto scene = engine ? engine->get_scene() : nullptr;
    return scene ? scene->camera : nullptr;
}

std::shared_ptr<Scene> ZAZ::get_scene() { return engine ? engine->get_scene() : nullptr; }

std::shared_ptr<Scene> ZAZ::set_scene(std::shared_ptr<Scene> value) {
    if (!engine) throw std::runtime_error("ZAZ.scene: no engine");
    return engine->set_scene(std::move(value));
}

std::shared_ptr<Cursor> ZAZ::set_cursor(std::shared_ptr<Cursor> value) {
    if (value == _cursor) return _cursor;
    if (value)
        input::Mouse::hideCursor();
    else
        input::Mouse::showCursor();
    _cursor = std::move(value);
    return _cursor;
}

bool ZAZ::get_fullscreen() {
    return app && app->getDisplayState() == EngineApp::DisplayState::FullScreen;
}

bool ZAZ::set_fullscreen(bool value) {
    if (app) app->setDisplayState(value ? EngineApp::DisplayState::FullScreen : EngineApp::DisplayState::Normal);
    return value;
}

double ZAZ::set_volume(double value) {
    if (std::isnan(value)) return volume;  // a volume that is not a number changes nothing
    value = value < 0 ? 0 : (value > 1 ? 1 : value);
    if (value != volume) {
        volume = value;
        if (onSoundGlobalUpdated) onSoundGlobalUpdated(false);
    }
    return volume;
}

double ZAZ::set_pan(double value) {
    if (std::isnan(value)) return _pan;
    if (value < -1) value = -1;
    if (value > 1) value = 1;
    if (value != _pan) {
        _pan = value;
        if (onSoundGlobalUpdated) onSoundGlobalUpdated(true);
    }
    return _pan;
}

double ZAZ::timeFlag() {
    const double t = (app ? app->getTimeMillis() : 0) / 1000;
    const double e = t - _time;
    _time = t;
    return e;
}

void ZAZ::resize(std::int32_t w, std::int32_t h) {
    windowWidth = w;
    windowHeight = h;
    screen->resize(w, h);
    halfWidth = width * 0.5;
    halfHeight = height * 0.5;
    if (bounds) {
        bounds->width = w;
        bounds->height = h;
    }
    if (engine)
        for (auto& it = engine->iterator(); it.hasNext();) it.next()->_resize();
    needsResize = false;
}

void ZAZ::setCamera(double x, double y) {
    const auto cam = get_camera();
    if (!cam) throw std::runtime_error("ZAZ.setCamera: no current scene");
    cam->x = x;
    cam->y = y;
}

void ZAZ::resetCamera() {
    const auto cam = get_camera();
    if (!cam) throw std::runtime_error("ZAZ.resetCamera: no current scene");
    cam->y = 0;
    cam->x = 0;
}

std::shared_ptr<Tween> ZAZ::alarm(double delay, std::function<void()> complete, std::optional<TweenType> type,
                                  std::shared_ptr<Tweener> on) {
    auto a = std::make_shared<tweens::misc::Alarm>(delay, complete ? Tween::Complete(std::move(complete)) : nullptr,
                                                   type.value_or(TweenType::OneShot));
    auto& target = on ? on : tweener;
    target->addTween(a, true);
    // A zero delay completes inside addTween; a completed one-shot leaves its list, as it does
    // when it completes through an update, so dead alarms do not pile up.
    if (a->_type == TweenType::OneShot && !a->active && a->_parent == target.get()) target->removeTween(a);
    return a;
}

std::shared_ptr<Tween> ZAZ::tween(const dynamic::Dynamic& object, const dynamic::Dynamic& values, double duration,
                                  const dynamic::Dynamic& options) {
    using dynamic::Dynamic;
    const auto opts = options.asRecord();
    if (opts && opts->has("delay")) {
        const double d = opts->get("delay").toFloat();
        opts->remove("delay");
        alarm(d, [object, values, duration, options] { tween(object, values, duration, options); });
        return nullptr;
    }
    TweenType type = TweenType::OneShot;
    Dynamic complete, ease;
    std::shared_ptr<Tweener> on = tweener;
    if (auto t = object.asObject<Tweener>()) on = t;
    if (opts) {
        if (opts->has("type")) type = dynamic::Convert<TweenType>::from(opts->get("type"));
        if (opts->has("complete")) complete = opts->get("complete");
        if (opts->has("ease")) ease = opts->get("ease");
        if (opts->has("tweener")) {
            auto t = opts->get("tweener").asObject<Tweener>();
            if (!t) throw std::runtime_error("ZAZ.tween: the option \"tweener\" is not a tweener");
            on = t;
        }
    }
    auto t = std::make_shared<tweens::misc::MultiVarTween>(type);
    if (complete.isFunction()) t->onComplete.bind([complete] { complete.call({}); });
    Tween::Ease easeFn;
    if (ease.isFunction()) easeFn = [ease](double v) { return ease.call({Dynamic(v)}).toFloat(); };
    t->tween(object, values, duration, easeFn);
    // A zero-duration tween has already completed inside `tween`; starting it again would
    // run its completion a second time.
    on->addTween(t, duration != 0);
    if (duration == 0 && type == TweenType::OneShot) on->removeTween(t);  // completed: leaves its list
    return t;
}

std::int32_t ZAZ::checkedSize(std::size_t n, const char* what) {
    if (n == 0) throw std::runtime_error(std::string("ZAZ.") + what + ": the list of options is empty");
    return static_cast<std::int32_t>(n);
}

std::vector<std::int32_t> ZAZ::frames(std::int32_t from, std::int32_t to, std::int32_t skip) {
    if (skip < 0) throw std::runtime_error("ZAZ.frames: the skip must not be negative");
    const std::int64_t step = static_cast<std::int64_t>(skip) + 1;
    std::vector<std::int32_t> result;
    // Counted in 64 bits so that a range reaching the 32-bit limits ends.
    if (from < to) {
        for (std::int64_t v = from; v <= to; v += step) result.push_back(static_cast<std::int32_t>(v));
    } else {
        for (std::int64_t v = from; v >= to; v -= step) result.push_back(static_cast<std::int32_t>(v));
    }
    return result;
}

}  // namespace rovurivo
