// The engine-wide state: its start and reset values, the scene and camera of the moment,
// sizes, full screen, sound, random choices and alarms, and its members by name.

#include "rovurivo/ZAZ.hpp"

#include <stdexcept>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "rovurivo/Camera.hpp"
#include "rovurivo/math/MathUtil.hpp"
#include "rovurivo/Cursor.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/Sfx.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/input/Mouse.hpp"
#include "rovurivo/tweens/misc/Alarm.hpp"
#include "rovurivo/tweens/misc/MultiVarTween.hpp"
#include "dynamic/Convert.hpp"
#include "dynamic/Record.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/ByName.hpp"
#include "rovurivo/Tween.hpp"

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

void ZAZ::init() {
    windowWidth = 0;
    windowHeight = 0;
    frameRate = 0;
    rate = 1;
    defaultFont = "font/monofonto";
    tweener = std::make_shared<TweenList>();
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
    // The general source follows the same seed (without advancing Random), so that a seed set
    // before the engine is built repeats the draws of both sequences.
    math::MathUtil::seedRandom(static_cast<std::uint64_t>(math::Random::get_randomSeed()));
}

std::shared_ptr<Camera> ZAZ::get_camera() {
    const auto scene = engine ? engine->get_scene() : nullptr;
    return scene ? scene->camera : nullptr;
}

namespace {
std::int32_t checkedScreenSize(const char* name, std::int32_t value) {
    if (value <= 0)
        throw std::invalid_argument(std::string("ZAZ.") + name + " must be at least 1, not " + std::to_string(value) + ".");
    return value;
}
}  // namespace

std::int32_t ZAZ::set_width(std::int32_t value) { return width = checkedScreenSize("width", value); }
std::int32_t ZAZ::set_height(std::int32_t value) { return height = checkedScreenSize("height", value); }

std::shared_ptr<Scene> ZAZ::get_scene() { return engine ? engine->get_scene() : nullptr; }

std::shared_ptr<Scene> ZAZ::set_scene(std::shared_ptr<Scene> value) {
    if (!engine) throw std::runtime_error("ZAZ.scene: no engine");
    return engine->enterScene(std::move(value), "ZAZ.scene");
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
        Sfx::onGlobalUpdated(false);  // playing effects follow the new volume
    }
    return volume;
}

double ZAZ::set_pan(double value) {
    if (std::isnan(value)) return _pan;
    if (value < -1) value = -1;
    if (value > 1) value = 1;
    if (value != _pan) {
        _pan = value;
        Sfx::onGlobalUpdated(true);  // and the new pan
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
    // Options of the wrong kind are refused: taken as none they would drop the caller's
    // callback, easing or delay without a word.
    if (!options.isNull() && !opts) throw std::runtime_error("ZAZ.tween: the options (argument 4) are not a record");
    auto option = [&opts](const char* name, bool (Dynamic::*kind)() const, const char* what) {
        const Dynamic v = opts->get(name);
        if (!v.isNull() && !(v.*kind)())
            throw std::runtime_error(std::string("ZAZ.tween: the option \"") + name + "\" is not " + what);
        return v;
    };
    if (opts && opts->has("delay")) {
        const double d = option("delay", &Dynamic::isNumber, "a number").toFloat();
        opts->remove("delay");
        alarm(d, [object, values, duration, options] { tween(object, values, duration, options); });
        return nullptr;
    }
    TweenType type = TweenType::OneShot;
    Dynamic complete, ease;
    std::shared_ptr<Tweener> on = tweener;
    if (auto t = object.asObject<Tweener>()) on = t;
    if (opts) {
        if (opts->has("type") && !opts->get("type").isNull()) {
            if (!opts->get("type").isEnum()) throw std::runtime_error("ZAZ.tween: the option \"type\" is not a TweenType");
            type = dynamic::Convert<TweenType>::from(opts->get("type"));
        }
        if (opts->has("complete")) complete = option("complete", &Dynamic::isFunction, "a function");
        if (opts->has("ease")) ease = option("ease", &Dynamic::isFunction, "a function");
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

// By name (scripts and tools): the engine-wide state and helpers.

namespace {

using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;

std::shared_ptr<Engine> engineRef() { return ZAZ::engine ? ZAZ::engine->weak_from_this().lock() : nullptr; }

// A by-name write of an object member: null or an object of the member's class.
template <class T>
std::shared_ptr<T> objectOrFail(const Dynamic& v, const char* member) {
    if (v.isNull()) return nullptr;
    auto p = v.asObject<T>();
    if (!p) throw std::invalid_argument(std::string("wrong kind of value for ") + member);
    return p;
}

template <class T>
std::shared_ptr<T> requiredObject(const Dynamic& v, const char* member) {
    auto p = objectOrFail<T>(v, member);
    if (!p) throw std::invalid_argument(std::string("null is not allowed for ") + member);
    return p;
}

const dynamic::Array& arrayArg(Args args, std::size_t i, const char* fn) {
    auto a = arg(args, i).asArray();
    if (!a) throw dynamic::Error(std::string("ZAZ.") + fn + ": argument " + std::to_string(i + 1) + " is not an array");
    return *a;
}

dynamic::Array& mutableArrayArg(Args args, std::size_t i, const char* fn) {
    return const_cast<dynamic::Array&>(arrayArg(args, i, fn));
}

// An array that a call walks whole: called from a script, the walk counts a step of the
// script's budget per element, before it is done, so that a loop of such calls over a long array
// ends on the budget instead of holding the game.
const dynamic::Array& walked(const dynamic::Array& array) {
    hscript::chargeHostWork(array.size());
    return array;
}

// The shared scratch rectangles are reached by reference: a script's `ZAZ.rect.x = 5` moves
// the engine's own rectangle. Writing a rectangle object shares it; any other object with
// the four fields is copied into a new one.
std::shared_ptr<math::Rectangle> rectOf(const Dynamic& v) {
    if (auto view = v.asObject<byname::RectView>()) return view->rect;
    try {
        return byname::rectOrNull(v);
    } catch (const dynamic::Error& e) {
        throw std::invalid_argument(e.what());  // refused as the write of the member
    }
}

// A point written to the scratch points: refused as the write of that member when it is none.
math::Vector2 checkedPoint(const Dynamic& v) {
    try {
        return byname::pointOf(v);
    } catch (const dynamic::Error& e) {
        throw std::invalid_argument(e.what());
    }
}

using Statics = dynamic::ClassBuilder<void>;

// Numbers, flags and timing figures, stored as they are written.
void registerValues(Statics& b) {
    b.staticProperty("width", [] { return ZAZ::width; }, [](const Dynamic& v) { ZAZ::set_width(v.toInt()); })
        .staticProperty("height", [] { return ZAZ::height; }, [](const Dynamic& v) { ZAZ::set_height(v.toInt()); })
        .staticField("windowWidth", &ZAZ::windowWidth)
        .staticField("windowHeight", &ZAZ::windowHeight)
        .staticField("fixed", &ZAZ::fixed)
        .staticField("frameRate", &ZAZ::frameRate)
        // The fixed step is 1 / assignedFrameRate: at 0, below it or NaN no step would run again.
        .staticProperty("assignedFrameRate", [] { return ZAZ::assignedFrameRate; },
                        [](double v) {
                            if (!(v > 0) || !std::isfinite(v))
                                throw std::invalid_argument("ZAZ.assignedFrameRate must be a finite number above 0, not " +
                                                            num::toString(v) + ".");
                            ZAZ::assignedFrameRate = v;
                        })
        .staticField("elapsed", &ZAZ::elapsed)
        .staticField("rate", &ZAZ::rate)
        .staticField("defaultFont", &ZAZ::defaultFont)
        .staticField("focused", &ZAZ::focused)
        .staticField("halfWidth", &ZAZ::halfWidth)
        .staticField("halfHeight", &ZAZ::halfHeight)
        .staticField("needsResize", &ZAZ::needsResize)
        .staticProperty("fullscreen", &ZAZ::get_fullscreen, [](const Dynamic& v) { ZAZ::set_fullscreen(v.toBool()); })
        .staticProperty("volume", [] { return ZAZ::volume; }, [](const Dynamic& v) { ZAZ::set_volume(v.toFloat()); })
        .staticProperty("pan", &ZAZ::get_pan, [](const Dynamic& v) { ZAZ::set_pan(v.toFloat()); })
        .staticField("_time", &ZAZ::_time)
        .staticField("_updateTime", &ZAZ::_updateTime)
        .staticField("_gameTime", &ZAZ::_gameTime)
        .staticField("_systemTime", &ZAZ::_systemTime)
        .staticField("_pan", &ZAZ::_pan)
        .staticProperty("time", nullptr, [](const Dynamic& v) { ZAZ::set_time(v.toFloat()); })
        .staticField("orientations", &ZAZ::orientations);
}

// The shared objects: the engine, the screen, scenes, cameras, the scratch values.
void registerObjects(Statics& b) {
    b.staticProperty("screen", [] { return ZAZ::screen; },
                     [](const Dynamic& v) { ZAZ::screen = requiredObject<Screen>(v, "screen"); })
        .staticProperty("tweener", [] { return ZAZ::tweener; },
                        [](const Dynamic& v) { ZAZ::tweener = requiredObject<Tweener>(v, "tweener"); })
        .staticProperty("cursor", &ZAZ::get_cursor,
                        [](const Dynamic& v) { ZAZ::set_cursor(objectOrFail<Cursor>(v, "cursor")); })
        .staticProperty("scene", &ZAZ::get_scene,
                        [](const Dynamic& v) { ZAZ::set_scene(objectOrFail<Scene>(v, "scene")); })
        .staticProperty("renderingScene", [] { return ZAZ::renderingScene; },
                        [](const Dynamic& v) { ZAZ::renderingScene = objectOrFail<Scene>(v, "renderingScene"); })
        .staticProperty("engine", &engineRef,
                        [](const Dynamic& v) {
                            // Writing the running engine back is allowed; another one is not.
                            if (v.objectPtr() != static_cast<dynamic::Object*>(ZAZ::engine))
                                throw std::invalid_argument("the engine is fixed");
                        })
        // The application sprite, through the object that stands for it by name. Writing the
        // running application back is allowed; another one (or null while it runs) is not.
        .staticProperty("app", [] { return ZAZ::app ? Dynamic(ZAZ::app->byName()) : Dynamic(); },
                        [](const Dynamic& v) {
                            const auto current = ZAZ::app ? ZAZ::app->byName() : nullptr;
                            const bool same = current ? v.objectPtr() == current.get() : v.isNull();
                            if (!same) throw std::invalid_argument("the application is fixed");
                        })
        .staticProperty("zeroCamera", [] { return ZAZ::zeroCamera; },
                        [](const Dynamic& v) { ZAZ::zeroCamera = requiredObject<Camera>(v, "zeroCamera"); })
        .staticProperty("entity", [] { return ZAZ::entity; },
                        [](const Dynamic& v) { ZAZ::entity = requiredObject<Entity>(v, "entity"); })
        .staticProperty("camera", &ZAZ::get_camera)
        // The scratch points and rectangles read as live views; a write takes the fields of
        // any object (a rectangle object is shared).
        .staticProperty("point", [] { return byname::pointView(ZAZ::point); },
                        [](const Dynamic& v) { ZAZ::point = checkedPoint(v); })
        .staticProperty("point2", [] { return byname::pointView(ZAZ::point2); },
                        [](const Dynamic& v) { ZAZ::point2 = checkedPoint(v); })
        .staticProperty("bounds", [] { return byname::rectView(ZAZ::bounds); },
                        [](const Dynamic& v) { ZAZ::bounds = rectOf(v); })
        .staticProperty("rect", [] { return byname::rectView(ZAZ::rect); }, [](const Dynamic& v) {
            auto r = rectOf(v);
            if (!r) throw std::invalid_argument("null is not allowed");
            ZAZ::rect = r;
        });
}

// The helpers, as functions.
void registerFunctions(Statics& b) {
    b.staticMethod("resize", [](Args a) -> Dynamic {
            ZAZ::resize(arg(a, 0).toInt(), arg(a, 1).toInt());
            return {};
        })
        .staticMethod("setCamera", [](Args a) -> Dynamic {
            ZAZ::setCamera(arg(a, 0).toFloat(), arg(a, 1).toFloat());
            return {};
        })
        .staticMethod("resetCamera", [](Args) -> Dynamic {
            ZAZ::resetCamera();
            return {};
        })
        .staticMethod("clear", [](Args a) -> Dynamic {
            ZAZ::clear(mutableArrayArg(a, 0, "clear"));
            return {};
        })
        // The walks over a script's array take a step of its budget per element (see walked).
        .staticMethod("indexOf", [](Args a) -> Dynamic { return Dynamic(ZAZ::indexOf(walked(arrayArg(a, 0, "indexOf")), arg(a, 1))); })
        .staticMethod("next", [](Args a) -> Dynamic {
            return ZAZ::next(arg(a, 0), walked(arrayArg(a, 1, "next")), a.size() > 2 ? arg(a, 2).toBool() : true);
        })
        .staticMethod("prev", [](Args a) -> Dynamic {
            return ZAZ::prev(arg(a, 0), walked(arrayArg(a, 1, "prev")), a.size() > 2 ? arg(a, 2).toBool() : true);
        })
        .staticMethod("swap", [](Args a) -> Dynamic { return ZAZ::swap(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .staticMethod("insertSortedKey", [](Args a) -> Dynamic {
            const Dynamic compare = arg(a, 2);
            // The insertion moves the elements after it: a step each, as an array's insert takes
            // (a loop of insertions at the front of a growing array held the game for minutes).
            dynamic::Array& list = mutableArrayArg(a, 0, "insertSortedKey");
            walked(list);
            ZAZ::insertSortedKey(list, arg(a, 1),
                            [&](const Dynamic& x, const Dynamic& y) { return compare.call({x, y}).toInt(); });
            return {};
        })
        .staticMethod("timeFlag", [](Args) -> Dynamic { return Dynamic(ZAZ::timeFlag()); })
        .staticMethod("frames", [](Args a) -> Dynamic {
            const std::int32_t from = arg(a, 0).toInt(), to = arg(a, 1).toInt(), skip = arg(a, 2).toInt();
            // Each number made is a step: a range of two billion would otherwise be built at once.
            if (skip >= 0)
                hscript::chargeHostWork(std::uint64_t(std::abs(std::int64_t(to) - from)) / (std::uint64_t(skip) + 1) + 1);
            dynamic::Array out;
            for (std::int32_t v : ZAZ::frames(from, to, skip)) out.emplace_back(v);
            return Dynamic::array(std::move(out));
        })
        .staticMethod("shuffle", [](Args a) -> Dynamic {
            dynamic::Array& array = mutableArrayArg(a, 0, "shuffle");
            walked(array);
            ZAZ::shuffle(array);
            return {};
        })
        .staticMethod("_choose", [](Args a) -> Dynamic {
            const auto objs = arg(a, 0).asArray();
            if (!objs) throw std::runtime_error("Can't choose a random element on an empty array");
            return ZAZ::chooseFrom(*objs);
        })
        .staticProperty("choose", [] {
            return dynamic::makeFunction("choose", [](Args a) -> Dynamic {
                return ZAZ::chooseFrom(dynamic::Array(a.begin(), a.end()));
            });
        })
        .staticMethod("tween",
                      [](const Dynamic& object, const Dynamic& values, double duration, const Dynamic& options) {
                          return ZAZ::tween(object, values, duration, options);
                      })
        .staticMethod("alarm",
                      [](double delay, const Dynamic& complete, const Dynamic& type, const Dynamic& onTweener) {
                          std::function<void()> callback;
                          if (!complete.isNull()) {
                              if (!complete.asFunction())
                                  throw dynamic::Error("ZAZ.alarm: argument 2 is not a function");
                              callback = [complete] { complete.call({}); };
                          }
                          std::optional<TweenType> t;
                          if (!type.isNull()) t = dynamic::Convert<TweenType>::from(type);
                          return ZAZ::alarm(delay, callback, t, objectOrFail<Tweener>(onTweener, "alarm"));
                      });
}

}  // namespace

void ZAZ::registerClass(dynamic::Registry& registry) {
    auto b = registry.statics("rovurivo.ZAZ");
    registerValues(b);
    registerObjects(b);
    registerFunctions(b);
}

Dynamic ZAZ::chooseFrom(const dynamic::Array& objs) {
    if (!objs.empty() && objs.front().isArray()) return _choose(*objs.front().asArray());
    return _choose(objs);
}

}  // namespace rovurivo
