// The by-name tables of the engine core: ZAZ, the engine, scenes, entities, cameras, the
// screen and scale mode, tweens and tweeners. Scripts and by-name tools reach these members
// through the class registry; everything else uses the typed C++ members.

#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Cursor.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/EntityClasses.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/Tween.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/cameras/StaticCamera.hpp"
#include "rovurivo/cameras/UICamera.hpp"
#include "rovurivo/screen/ScaleMode.hpp"

namespace rovurivo {

using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;

namespace {

// Turns the raw engine pointer into a shared one, as by-name reads hand out owning references. The
// pointer is tested first because weak_from_this cannot be called through null. With no engine
// set, or one that no shared_ptr owns, the result is null rather than an error.
std::shared_ptr<Engine> engineRef() { return ZAZ::engine ? ZAZ::engine->weak_from_this().lock() : nullptr; }

// A by-name write of an object member: null or an object of the member's class.
template <class T>
std::shared_ptr<T> objectOrFail(const Dynamic& v, const char* member) {
    // Null is let through as an empty pointer before the class is tested. After this line an empty
    // p can only mean a value of the wrong kind, so the error below is not raised for null.
    if (v.isNull()) return nullptr;
    auto p = v.asObject<T>();
    if (!p) throw dynamic::Error(std::string("Cannot write \"") + member + "\" of ZAZ: wrong kind of value");
    return p;
}

// Used for members that the engine dereferences without a test, such as ZAZ::screen, which the
// inline scale getters of Camera read for each picture. The check runs before the assignment in
// the setters, so a refused write leaves the old object in place.
template <class T>
std::shared_ptr<T> requiredObject(const Dynamic& v, const char* member) {
    // A value of the wrong class throws inside objectOrFail with its own message, so an empty p
    // here means that null was written.
    auto p = objectOrFail<T>(v, member);
    if (!p) throw dynamic::Error(std::string("Cannot write \"") + member + "\" of ZAZ: null is not allowed");
    return p;
}

// Fetches argument i as an array, or throws an error that names the ZAZ function and the argument.
// The index counts from 0 but the message counts from 1: i = 0 in "clear" reads "ZAZ.clear:
// argument 1 is not an array".
const dynamic::Array& arrayArg(Args args, std::size_t i, const char* fn) {
    // The function returns a reference, so callers use the result within the call, while their
    // argument list is still alive, and do not store it.
    auto a = arg(args, i).asArray();
    if (!a) throw dynamic::Error(std::string("ZAZ.") + fn + ": argument " + std::to_string(i + 1) + " is not an array");
    return *a;
}

// For the ZAZ functions that change the array they are given: clear, insertSortedKey and shuffle.
// The const is cast away so that the change is made to the array that was passed. Functions that
// only read, such as indexOf and next, take arrayArg instead.
dynamic::Array& mutableArrayArg(Args args, std::size_t i, const char* fn) {
    return const_cast<dynamic::Array&>(arrayArg(args, i, fn));
}

}  // namespace

// Builds the table of static ZAZ members. The set_ methods near the end call the same C++ setters
// as the matching properties, with the same checks: set_scene refuses null both ways, while
// set_cursor accepts it both ways. A change to a rule therefore has to be made in both places.
void ZAZ::registerClass(dynamic::Registry& registry) {
    auto b = registry.statics("rovurivo.ZAZ");
    // A staticField is bound to the variable's address, so a write by name changes it without
    // running further ZAZ code. Members whose change needs a check or a setter are properties
    // instead: volume, for example, is read straight from the variable but written through
    // set_volume.
    b.staticField("width", &width)
        .staticField("height", &height)
        .staticField("windowWidth", &windowWidth)
        .staticField("windowHeight", &windowHeight)
        .staticField("fixed", &fixed)
        .staticField("frameRate", &frameRate)
        .staticField("assignedFrameRate", &assignedFrameRate)
        .staticField("elapsed", &elapsed)
        .staticField("rate", &rate)
        .staticProperty("screen", [] { return screen; },
                        [](const Dynamic& v) { screen = requiredObject<Screen>(v, "screen"); })
        .staticField("defaultFont", &defaultFont)
        .staticProperty("tweener", [] { return tweener; },
                        [](const Dynamic& v) { tweener = requiredObject<Tweener>(v, "tweener"); })
        .staticField("focused", &focused)
        .staticField("halfWidth", &halfWidth)
        .staticField("halfHeight", &halfHeight)
        .staticField("needsResize", &needsResize)
        .staticProperty("cursor", [] { return _cursor; },
                        [](const Dynamic& v) { set_cursor(objectOrFail<Cursor>(v, "cursor")); })
        .staticProperty("scene", [] { return get_scene(); },
                        [](const Dynamic& v) { set_scene(requiredObject<Scene>(v, "scene")); })
        .staticProperty("renderingScene", [] { return renderingScene; },
                        [](const Dynamic& v) { renderingScene = objectOrFail<Scene>(v, "renderingScene"); })
        .staticProperty("fullscreen", &get_fullscreen, [](const Dynamic& v) { set_fullscreen(v.toBool()); })
        .staticProperty("volume", [] { return volume; }, [](const Dynamic& v) { set_volume(v.toFloat()); })
        .staticProperty("pan", &get_pan, [](const Dynamic& v) { set_pan(v.toFloat()); })
        .staticField("_time", &_time)
        .staticField("_updateTime", &_updateTime)
        .staticField("_gameTime", &_gameTime)
        .staticField("_systemTime", &_systemTime)
        .staticField("_pan", &_pan)
        .staticProperty("engine", [] { return engineRef(); },
                        [](const Dynamic&) {
                            // The value is ignored and the write always fails with this message.
                            // The camera property has no write function at all, since the current
                            // camera is obtained through get_camera.
                            throw dynamic::Error("Cannot write \"engine\" of ZAZ: the engine is fixed");
                        })
        .staticProperty("zeroCamera", [] { return zeroCamera; },
                        [](const Dynamic& v) { zeroCamera = requiredObject<Camera>(v, "zeroCamera"); })
        .staticProperty("entity", [] { return entity; },
                        [](const Dynamic& v) { entity = requiredObject<Entity>(v, "entity"); })
        .staticProperty("camera", [] { return get_camera(); })
        .staticProperty("time", nullptr, [](const Dynamic& v) { set_time(v.toFloat()); })
        .staticMethod("resize", [](Args a) -> Dynamic {
            // The static methods unpack their positional arguments by hand. Those whose C++
            // function yields no result return an empty Dynamic.
            resize(arg(a, 0).toInt(), arg(a, 1).toInt());
            return {};
        })
        .staticMethod("setCamera", [](Args a) -> Dynamic {
            setCamera(arg(a, 0).toFloat(), arg(a, 1).toFloat());
            return {};
        })
        .staticMethod("resetCamera", [](Args) -> Dynamic {
            resetCamera();
            return {};
        })
        .staticMethod("clear", [](Args a) -> Dynamic {
            // Goes through mutableArrayArg because clear works on the caller's array and nothing
            // is returned from here.
            clear(mutableArrayArg(a, 0, "clear"));
            return {};
        })
        .staticMethod("indexOf", [](Args a) -> Dynamic { return Dynamic(indexOf(arrayArg(a, 0, "indexOf"), arg(a, 1))); })
        .staticMethod("next", [](Args a) -> Dynamic {
            // The third argument defaults to true only when it is left out. With two arguments
            // a.size() is 2 and true is passed; with three, the given value is converted, even if
            // it is null. prev follows the same rule.
            return next(arg(a, 0), arrayArg(a, 1, "next"), a.size() > 2 ? arg(a, 2).toBool() : true);
        })
        .staticMethod("prev", [](Args a) -> Dynamic {
            return prev(arg(a, 0), arrayArg(a, 1, "prev"), a.size() > 2 ? arg(a, 2).toBool() : true);
        })
        .staticMethod("swap", [](Args a) -> Dynamic { return swap(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .staticMethod("insertSortedKey", [](Args a) -> Dynamic {
            // The comparer below captures this local by reference, so it is valid only until this
            // call returns and must not be kept by insertSortedKey.
            const Dynamic compare = arg(a, 2);
            // The script function is called with the two elements as its arguments, and its result
            // is read as an integer, as C++ comparers report order.
            insertSortedKey(mutableArrayArg(a, 0, "insertSortedKey"), arg(a, 1),
                            [&](const Dynamic& x, const Dynamic& y) { return compare.call({x, y}).toInt(); });
            return {};
        })
        .staticMethod("timeFlag", [](Args) -> Dynamic { return Dynamic(timeFlag()); })
        .staticMethod("frames", [](Args a) -> Dynamic {
            // The frame numbers are C++ integers, so each one is wrapped in a Dynamic to build an
            // array that scripts can use. The array is then moved into the result, not copied.
            dynamic::Array out;
            for (std::int32_t v : frames(arg(a, 0).toInt(), arg(a, 1).toInt(), arg(a, 2).toInt())) out.emplace_back(v);
            return Dynamic::array(std::move(out));
        })
        .staticMethod("shuffle", [](Args a) -> Dynamic {
            // The given array is itself reordered. The script gets nothing back and goes on using
            // its own array.
            shuffle(mutableArrayArg(a, 0, "shuffle"));
            return {};
        })
        .staticMethod("_choose", [](Args a) -> Dynamic {
            // Takes one array as its argument, unlike choose below, which takes a variable list. A
            // value that is not an array gives the same message as an empty choice.
            const auto objs = arg(a, 0).asArray();
            if (!objs) throw std::runtime_error("Can't choose a random element on an empty array");
            return chooseFrom(*objs);
        })
        .staticProperty("choose", [] {
            // choose is a property whose value is a function, so it accepts any number of
            // arguments. choose(1, 2, 3) gathers them into [1, 2, 3]. choose([1, 2, 3]) gathers
            // [[1, 2, 3]], which chooseFrom unwraps, so both calls pick from the same three
            // values. Each read of the property makes a new function object.
            return dynamic::makeFunction("choose", [](Args a) -> Dynamic {
                return chooseFrom(dynamic::Array(a.begin(), a.end()));
            });
        })
        .staticMethod("get_camera", [](Args) -> Dynamic { return get_camera(); })
        .staticMethod("get_scene", [](Args) -> Dynamic { return get_scene(); })
        .staticMethod("set_scene", [](Args a) -> Dynamic { return set_scene(requiredObject<Scene>(arg(a, 0), "scene")); })
        .staticMethod("set_cursor", [](Args a) -> Dynamic { return set_cursor(objectOrFail<Cursor>(arg(a, 0), "cursor")); })
        .staticMethod("get_fullscreen", [](Args) -> Dynamic { return Dynamic(get_fullscreen()); })
        .staticMethod("set_fullscreen", [](Args a) -> Dynamic { return Dynamic(set_fullscreen(arg(a, 0).toBool())); })
        .staticMethod("set_volume", [](Args a) -> Dynamic { return Dynamic(set_volume(arg(a, 0).toFloat())); })
        .staticMethod("get_pan", [](Args) -> Dynamic { return Dynamic(get_pan()); })
        .staticMethod("set_pan", [](Args a) -> Dynamic { return Dynamic(set_pan(arg(a, 0).toFloat())); })
        .staticMethod("set_time", [](Args a) -> Dynamic { return Dynamic(set_time(arg(a, 0).toFloat())); });
}

// Lets one array stand for the list of choices. Only the first element decides, and only one level
// is unwrapped: [[1, 2], 5] picks from [1, 2] and ignores 5, while [5, [1, 2]] picks either 5 or
// the inner array.
Dynamic ZAZ::chooseFrom(const dynamic::Array& objs) {
    // The test for empty has to come first, because front() on an empty array is undefined. An
    // empty list falls through to _choose, which has to deal with it.
    if (!objs.empty() && objs.front().isArray()) return _choose(*objs.front().asArray());
    return _choose(objs);
}

// Registers the base camera and then its two subclasses, each naming its parent in extends, so
// members listed for Camera need not be repeated for them. Measures such as width and the full and
// screen scales are computed by getters and have no write function. They are listed twice, as a
// property and as a get_ method.
void Camera::registerClass(dynamic::Registry& registry) {
    registry.klass<Camera>("rovurivo.Camera")
        .constructor<double, double>()
        .field("x", &Camera::x)
        .field("y", &Camera::y)
        .field("scale", &Camera::scale)
        .field("scaleX", &Camera::scaleX)
        .field("scaleY", &Camera::scaleY)
        .field("pixelSnapping", &Camera::pixelSnapping)
        .property("fullScaleX", &Camera::get_fullScaleX)
        .property("fullScaleY", &Camera::get_fullScaleY)
        .property("screenScaleX", &Camera::get_screenScaleX)
        .property("screenScaleY", &Camera::get_screenScaleY)
        .property("width", &Camera::get_width)
        .property("height", &Camera::get_height)
        .property("anchorTarget", [](Camera& c) -> Dynamic { return c.anchorEntity.lock(); },
                  [](Camera& c, const Dynamic& v) {
                      // Null is tested first so that it stops the following instead of reaching
                      // the error below. The current anchorX and anchorY are passed on because
                      // anchor would otherwise use its defaults of 0.5. Reading the property locks
                      // anchorEntity only, so a camera that follows a point-like target through
                      // anchorPoint reads as null.
                      if (v.isNull())
                          c.anchor(nullptr, c.anchorX, c.anchorY);
                      else if (auto e = v.asObject<Entity>())
                          c.anchor(e, c.anchorX, c.anchorY);
                      else
                          throw dynamic::Error("Cannot write \"anchorTarget\" of Camera: not an entity");
                  })
        .field("anchorX", &Camera::anchorX)
        .field("anchorY", &Camera::anchorY)
        .field("_shakeTime", &Camera::_shakeTime)
        .field("_shakeMagnitude", &Camera::_shakeMagnitude)
        .field("_shakeX", &Camera::_shakeX)
        .field("_shakeY", &Camera::_shakeY)
        .method("setTo", [](Camera& c, Args a) -> Dynamic {
            // All four values are always passed, so the C++ defaults of px and py play no part in
            // a call by name.
            c.setTo(arg(a, 0).toFloat(), arg(a, 1).toFloat(), arg(a, 2).toFloat(), arg(a, 3).toFloat());
            return {};
        })
        .method("anchor", [](Camera& c, Args a) -> Dynamic {
            // These defaults repeat the ones declared in Camera, because a call by name cannot use
            // C++ default arguments; change both together. anchor(e) gives 0.5 and 0.5, and
            // anchor(e, 0) gives 0 and 0.5.
            const double ax = a.size() > 1 ? arg(a, 1).toFloat() : 0.5, ay = a.size() > 2 ? arg(a, 2).toFloat() : 0.5;
            // Here a first argument that is not an entity stops the following, whereas a write of
            // anchorTarget throws for a value that is neither null nor an entity.
            if (auto e = arg(a, 0).asObject<Entity>())
                c.anchor(e, ax, ay);
            else
                c.anchor(nullptr, ax, ay);
            return {};
        })
        .method("shake", [](Camera& c, Args a) -> Dynamic {
            // The defaults match the declaration of shake: shake() runs with 0.5 and 4, and
            // shake(2) with 2 and 4.
            c.shake(a.size() > 0 ? arg(a, 0).toFloat() : 0.5, a.size() > 1 ? arg(a, 1).toInt() : 4);
            return {};
        })
        .method("shakeStop", &Camera::shakeStop)
        .method("onCamera", [](Camera& c, Args a) -> Dynamic {
            auto e = arg(a, 0).asObject<Entity>();
            // onCamera takes a reference, so an empty pointer has to be refused before it is
            // dereferenced below.
            if (!e) throw dynamic::Error("Camera.onCamera: argument 1 is not an entity");
            return Dynamic(c.onCamera(*e));
        })
        .method("floorX", &Camera::floorX)
        .method("floorY", &Camera::floorY)
        .method("update", &Camera::update)
        .method("get_fullScaleX", &Camera::get_fullScaleX)
        .method("get_fullScaleY", &Camera::get_fullScaleY)
        .method("get_screenScaleX", &Camera::get_screenScaleX)
        .method("get_screenScaleY", &Camera::get_screenScaleY)
        .method("get_width", &Camera::get_width)
        .method("get_height", &Camera::get_height);
    // Lists only its constructor, since the rest comes from the parent entry. The same holds for
    // UICamera, which extends this class and so reaches Camera through it.
    registry.klass<cameras::StaticCamera>("rovurivo.cameras.StaticCamera")
        .extends("rovurivo.Camera")
        .constructor<double, double>();
    registry.klass<cameras::UICamera>("rovurivo.cameras.UICamera")
        .extends("rovurivo.cameras.StaticCamera")
        .constructor<double, double>();
}

// Registers the scale mode together with the screen that holds it. Screen itself gets no
// constructor or factory here, while ScaleMode does, so a script can create a scale mode and
// assign it to the scaleMode of an existing screen.
void Screen::registerClass(dynamic::Registry& registry) {
    registry.klass<screen::ScaleMode>("rovurivo.screen.ScaleMode")
        .constructor<bool>()
        .field("integer", &screen::ScaleMode::integer)
        .field("baseWidth", &screen::ScaleMode::baseWidth)
        .field("baseHeight", &screen::ScaleMode::baseHeight)
        .method("setBaseSize", [](screen::ScaleMode& m, Args a) -> Dynamic {
            // A size that is left out or null becomes -1, the value passed for "not given".
            // setBaseSize(320) passes 320 and -1, and setBaseSize(null, 240) passes -1 and 240.
            // The count is tested before the argument is read.
            m.setBaseSize(a.size() > 0 && !arg(a, 0).isNull() ? arg(a, 0).toInt() : -1,
                          a.size() > 1 && !arg(a, 1).isNull() ? arg(a, 1).toInt() : -1);
            return {};
        })
        .method("resize", &screen::ScaleMode::resize);
    registry.klass<Screen>("rovurivo.Screen")
        .property("scaleMode", [](Screen& s) { return s.scaleMode; },
                  [](Screen& s, const Dynamic& v) {
                      // The new mode is assigned only after the check, so a refused write keeps
                      // the old one and the screen is not left without a scale mode by this path.
                      auto m = v.asObject<screen::ScaleMode>();
                      if (!m) throw dynamic::Error("Cannot write \"scaleMode\" of Screen: not a scale mode");
                      s.scaleMode = m;
                  })
        .field("color", &Screen::color)
        .field("x", &Screen::x)
        .field("y", &Screen::y)
        .field("width", &Screen::width)
        .field("height", &Screen::height)
        .property("scaleX", &Screen::get_scaleX, &Screen::set_scaleX)
        .property("scaleY", &Screen::get_scaleY, &Screen::set_scaleY)
        .property("smoothing", &Screen::get_smoothing, &Screen::set_smoothing)
        .property("mouseX", &Screen::get_mouseX)
        .property("mouseY", &Screen::get_mouseY)
        .method("resize", &Screen::resize)
        .method("capture", [](Screen& s, Args) -> Dynamic { s.capture(); })
        .method("set_scaleX", &Screen::set_scaleX)
        .method("set_scaleY", &Screen::set_scaleY)
        .method("get_smoothing", &Screen::get_smoothing)
        .method("set_smoothing", &Screen::set_smoothing)
        .method("get_mouseX", &Screen::get_mouseX)
        .method("get_mouseY", &Screen::get_mouseY);
}

// The TweenType names are registered ahead of Tween, whose factory converts its second argument to
// that type. _parent and _next can be read but not written by name, since they are the links of
// the tweener's list.
void Tween::registerClass(dynamic::Registry& registry) {
    registry.enumType<TweenType>("rovurivo.TweenType").value("Persist").value("Looping").value("OneShot").value("PingPong");
    registry.klass<Tween>("rovurivo.Tween")
        .factory([](Args a) -> dynamic::ObjectPtr {
            // Stays empty when no type is given, so that the Tween constructor can tell "no type"
            // from a chosen one.
            std::optional<TweenType> type;
            if (!arg(a, 1).isNull()) type = dynamic::Convert<TweenType>::from(arg(a, 1));
            Complete complete = nullptr;
            // The function is captured by value because the tween calls it long after this
            // argument list is gone. Without a function, complete stays null, so the tween has no
            // callback to call.
            if (auto f = arg(a, 2).asFunction()) complete = [f] { dynamic::Dynamic(f).call({}); };
            Ease ease = nullptr;
            // Adapts a script function to the C++ easing signature: t goes in as its single
            // argument and the result is read back as a number. It is called during updates, so an
            // error thrown by the script function surfaces there and not at creation.
            if (auto f = arg(a, 3).asFunction()) ease = [f](double t) { return dynamic::Dynamic(f).call({Dynamic(t)}).toFloat(); };
            return std::make_shared<Tween>(arg(a, 0).toFloat(), type, complete, ease);
        })
        .field("active", &Tween::active)
        .field("forward", &Tween::forward)
        .property("percent", &Tween::get_percent, &Tween::set_percent)
        .property("scale", &Tween::get_scale)
        .field("_type", &Tween::_type)
        .field("_t", &Tween::_t)
        .field("_time", &Tween::_time)
        .field("_target", &Tween::_target)
        .property("_parent", [](Tween& t) -> Dynamic {
            // The tween holds its parent as a plain pointer, so a shared one is obtained from the
            // object itself. weak_from_this yields the dynamic::Object base, hence the cast back
            // to Tweener. A tween without a parent reads as null.
            return t._parent ? Dynamic(std::static_pointer_cast<Tweener>(t._parent->dynamic::Object::weak_from_this().lock()))
                             : Dynamic();
        })
        .property("_next", [](Tween& t) { return t._next; })
        .method("start", &Tween::start)
        .method("update", &Tween::update)
        .method("finish", &Tween::finish)
        .method("cancel", &Tween::cancel)
        .method("get_percent", &Tween::get_percent)
        .method("set_percent", &Tween::set_percent)
        .method("get_scale", &Tween::get_scale)
        .method("updateInternal", &Tween::updateInternal);
}

// Entity and Scene extend this entry by name, so what is listed here, such as addTween and
// autoClear, is reachable on them too. _tween has no write function, which leaves changes to the
// list to addTween, removeTween and clearTweens.
void Tweener::registerClass(dynamic::Registry& registry) {
    registry.klass<Tweener>("rovurivo.Tweener")
        .factory([](Args) -> dynamic::ObjectPtr { return std::make_shared<Tweener>(); })
        .property("active", &Tweener::get_active, &Tweener::set_active)
        .field("autoClear", &Tweener::autoClear)
        .property("hasTween", &Tweener::get_hasTween)
        .property("_tween", [](Tweener& t) { return t._tween; })
        .method("update", &Tweener::update)
        .method("addTween", [](Tweener& tw, Args a) -> Dynamic {
            auto t = arg(a, 0).asObject<Tween>();
            if (!t) throw dynamic::Error("Tweener.addTween: argument 1 is not a tween");
            // The second argument is passed straight on after conversion to a boolean, and the
            // result of addTween goes back to the script.
            return tw.addTween(t, arg(a, 1).toBool());
        })
        .method("removeTween", [](Tweener& tw, Args a) -> Dynamic {
            return tw.removeTween(arg(a, 0).asObject<Tween>());
        })
        .method("clearTweens", &Tweener::clearTweens)
        .method("updateTweens", &Tweener::updateTweens)
        .method("get_active", &Tweener::get_active)
        .method("set_active", &Tweener::set_active)
        .method("get_hasTween", &Tweener::get_hasTween);
}

// The position has two routes: x and y run the accessors, while _x and _y reach the stored values
// directly. _type, _layer and _name are read-only so that changes go through set_type, set_layer
// and set_name. Derived edges and centres, such as left and centerX, accept a write and ignore it.
// Null written to type or name becomes an empty string.
void Entity::registerClass(dynamic::Registry& registry) {
    registry.klass<Entity>("rovurivo.Entity")
        .extends("rovurivo.Tweener")
        .factory([](Args a) -> dynamic::ObjectPtr {
            // The arguments are x, y, graphic and mask, in that order. The last two are passed as
            // whatever asObject gives, which may be an empty pointer.
            return std::make_shared<Entity>(arg(a, 0).toFloat(), arg(a, 1).toFloat(), arg(a, 2).asObject<Graphic>(),
                                            arg(a, 3).asObject<Mask>());
        })
        .property("parent", [](Entity& e) { return e.get_parent(); },
                  [](Entity& e, const Dynamic& v) {
                      auto p = v.asObject<Entity>();
                      // Walks from the new parent up to the root looking for e itself, since a
                      // loop of parents would make any walk up the chain endless. If a is the
                      // parent of b, writing b as the parent of a visits b, then a, and throws. An
                      // entity made its own parent is caught at the first step. An empty p skips
                      // the loop and clears the parent.
                      for (auto q = p; q; q = q->get_parent())
                          if (q.get() == &e) throw dynamic::Error("Cannot write \"parent\" of Entity: a parent cycle");
                      e.parent = p;
                  })
        .property("camera", [](Entity& e) { return e.camera; },
                  [](Entity& e, const Dynamic& v) { e.set_camera(v.asObject<Camera>()); })
        .field("skipFrames", &Entity::skipFrames)
        .property("visible", &Entity::get_visible, &Entity::set_visible)
        .property("collidable", &Entity::get_collidable, &Entity::set_collidable)
        .property("enabled", &Entity::get_enabled, &Entity::set_enabled)
        .property("x", &Entity::get_x, &Entity::set_x)
        .property("y", &Entity::get_y, &Entity::set_y)
        .property("localX", &Entity::get_localX, &Entity::set_localX)
        .property("localY", &Entity::get_localY, &Entity::set_localY)
        .property("followCamera", [](Entity& e) { return e.followCamera; },
                  [](Entity& e, const Dynamic& v) { e.followCamera = v.asObject<Camera>(); })
        .property("width", &Entity::get_width, &Entity::set_width)
        .property("height", &Entity::get_height, &Entity::set_height)
        .field("originX", &Entity::originX)
        .field("originY", &Entity::originY)
        .property("halfWidth", &Entity::get_halfWidth, [](Entity&, const Dynamic&) {})
        .property("halfHeight", &Entity::get_halfHeight, [](Entity&, const Dynamic&) {})
        .property("centerX", &Entity::get_centerX, [](Entity&, const Dynamic&) {})
        .property("centerY", &Entity::get_centerY, [](Entity&, const Dynamic&) {})
        .property("left", &Entity::get_left, [](Entity&, const Dynamic&) {})
        .property("right", &Entity::get_right, [](Entity&, const Dynamic&) {})
        .property("top", &Entity::get_top, [](Entity&, const Dynamic&) {})
        .property("bottom", &Entity::get_bottom, [](Entity&, const Dynamic&) {})
        .property("layer", &Entity::get_layer, &Entity::set_layer)
        .property("type", [](Entity& e) { return e.get_type(); },
                  [](Entity& e, const Dynamic& v) { e.set_type(v.isNull() ? std::string() : v.toString()); })
        .property("name", [](Entity& e) { return e.get_name(); },
                  [](Entity& e, const Dynamic& v) { e.set_name(v.isNull() ? std::string() : v.toString()); })
        .property("graphic", [](Entity& e) { return e.graphic; },
                  [](Entity& e, const Dynamic& v) { e.graphic = v.asObject<Graphic>(); })
        .property("mask", [](Entity& e) { return e.get_mask(); },
                  [](Entity& e, const Dynamic& v) { e.set_mask(v.asObject<Mask>()); })
        .property("scene", [](Entity& e) -> Dynamic {
            // _scene is a plain pointer, so the shared reference is taken from the scene itself
            // and cast back to Scene. An entity that is in no scene reads as null. There is no
            // write function: an entity joins or leaves through the add and remove of the scene.
            return e._scene ? Dynamic(std::static_pointer_cast<Scene>(e._scene->weak_from_this().lock())) : Dynamic();
        })
        .property("HITBOX", [](Entity& e) { return e.HITBOX; })
        .readonlyField("_class", &Entity::_class)
        .readonlyField("_type", &Entity::_type)
        .readonlyField("_layer", &Entity::_layer)
        .readonlyField("_name", &Entity::_name)
        .field("_frames", &Entity::_frames)
        .field("_x", &Entity::_x)
        .field("_y", &Entity::_y)
        .field("_moveX", &Entity::_moveX)
        .field("_moveY", &Entity::_moveY)
        .method("added", &Entity::added)
        .method("removed", &Entity::removed)
        .method("update", &Entity::update)
        .method("resized", &Entity::resized)
        .method("shouldUpdate", &Entity::shouldUpdate)
        .method("collideRect", &Entity::collideRect)
        .method("collidePoint", &Entity::collidePoint)
        .method("toString", &Entity::toString)
        .method("get_x", &Entity::get_x)
        .method("set_x", &Entity::set_x)
        .method("get_y", &Entity::get_y)
        .method("set_y", &Entity::set_y)
        .method("get_layer", &Entity::get_layer)
        .method("set_layer", &Entity::set_layer);
}

// Counts and lookups such as first, layers and uniqueTypes are getters without a write function,
// since they follow from the entities in the scene. Writing null to width or height passes an
// empty optional to the setter, which removes the explicit size instead of setting it to 0.
void Scene::registerClass(dynamic::Registry& registry) {
    registry.klass<Scene>("rovurivo.Scene")
        .extends("rovurivo.Tweener")
        .factory([](Args) -> dynamic::ObjectPtr { return std::make_shared<Scene>(); })
        .field("visible", &Scene::visible)
        .field("bgAlpha", &Scene::bgAlpha)
        .field("trackDrawCalls", &Scene::trackDrawCalls)
        .property("camera", [](Scene& s) { return s.camera; },
                  [](Scene& s, const Dynamic& v) {
                      // The camera is replaced only once the value is known to be one, so this
                      // path cannot leave a scene without a camera.
                      auto c = v.asObject<Camera>();
                      if (!c) throw dynamic::Error("Cannot write \"camera\" of Scene: not a camera");
                      s.camera = c;
                  })
        .field("started", &Scene::started)
        .field("x", &Scene::x)
        .field("y", &Scene::y)
        .property("width", &Scene::get_width,
                  [](Scene& s, const Dynamic& v) { s.set_width(v.isNull() ? std::nullopt : std::optional(v.toInt())); })
        .property("height", &Scene::get_height,
                  [](Scene& s, const Dynamic& v) { s.set_height(v.isNull() ? std::nullopt : std::optional(v.toInt())); })
        .property("mouseX", &Scene::get_mouseX)
        .property("mouseY", &Scene::get_mouseY)
        .property("count", &Scene::get_count)
        .property("first", &Scene::get_first)
        .property("layers", &Scene::get_layers)
        .property("farthest", &Scene::get_farthest)
        .property("nearest", &Scene::get_nearest)
        .property("layerFarthest", &Scene::get_layerFarthest)
        .property("layerNearest", &Scene::get_layerNearest)
        .property("uniqueTypes", &Scene::get_uniqueTypes)
        .method("add", [](Scene& s, Args a) -> Dynamic {
            // add, remove and recycle share this check, so each receives a real entity and a bad
            // argument is reported under the name of the method that was called.
            auto e = arg(a, 0).asObject<Entity>();
            if (!e) throw dynamic::Error("Scene.add: argument 1 is not an entity");
            return s.add(e);
        })
        .method("remove", [](Scene& s, Args a) -> Dynamic {
            auto e = arg(a, 0).asObject<Entity>();
            if (!e) throw dynamic::Error("Scene.remove: argument 1 is not an entity");
            return s.remove(e);
        })
        .method("recycle", [](Scene& s, Args a) -> Dynamic {
            auto e = arg(a, 0).asObject<Entity>();
            if (!e) throw dynamic::Error("Scene.recycle: argument 1 is not an entity");
            return s.recycle(e);
        })
        .method("removeAll", &Scene::removeAll)
        .method("updateLists", [](Scene& s, Args a) -> Dynamic {
            // Both a missing argument and null mean true here. showLayer below differs: it uses
            // true only when its second argument is missing and converts a null that is given.
            s.updateLists(a.empty() || arg(a, 0).isNull() ? true : arg(a, 0).toBool());
            return {};
        })
        .method("getInstance", &Scene::getInstance)
        .method("collideRect", &Scene::collideRect)
        .method("collidePoint", &Scene::collidePoint)
        .method("typeCount", &Scene::typeCount)
        .method("classCount", &Scene::classCount)
        .method("layerCount", &Scene::layerCount)
        .method("layerFirst", &Scene::layerFirst)
        .method("layerLast", &Scene::layerLast)
        .method("layerVisible", &Scene::layerVisible)
        .method("showLayer", [](Scene& s, Args a) -> Dynamic {
            s.showLayer(arg(a, 0).toInt(), a.size() > 1 ? arg(a, 1).toBool() : true);
            return {};
        })
        .method("begin", &Scene::begin)
        .method("end", &Scene::end)
        .method("update", &Scene::update)
        .method("render", &Scene::render);
}

// The engine gets no constructor or factory, so scripts work with the running one, which they
// reach through the ZAZ engine property. console and paused can be read but not written by name.
void Engine::registerClass(dynamic::Registry& registry) {
    registry.klass<Engine>("rovurivo.Engine")
        .property("console", [](Engine& e) { return e.console; })
        .property("paused", [](Engine& e) { return e.paused; })
        .field("maxElapsed", &Engine::maxElapsed)
        .field("maxFrameSkip", &Engine::maxFrameSkip)
        .property("scene", &Engine::get_scene,
                  [](Engine& e, const Dynamic& v) {
                      // Null is refused as well as a wrong class, in line with the scene property
                      // of ZAZ, so the engine is not handed an empty scene by name.
                      auto s = v.asObject<Scene>();
                      if (!s) throw dynamic::Error("Cannot write \"scene\" of Engine: not a scene");
                      e.set_scene(s);
                  })
        .method("pushScene", [](Engine& e, Args a) -> Dynamic {
            auto s = arg(a, 0).asObject<Scene>();
            // Checked before the push, so a bad argument leaves the engine's scenes as they were.
            if (!s) throw dynamic::Error("Engine.pushScene: argument 1 is not a scene");
            e.pushScene(s);
            return {};
        })
        .method("popScene", &Engine::popScene)
        .method("get_scene", &Engine::get_scene);
}

// Fills the registry with the engine core. The order keeps each base ahead of the classes that
// extend it: Tweener comes before Entity and Scene, which name it in extends. Keep it so when
// adding a class.
void registerCoreClasses(dynamic::Registry& registry) {
    Tween::registerClass(registry);
    Tweener::registerClass(registry);
    Entity::registerClass(registry);
    registerEntityClasses(registry);
    Scene::registerClass(registry);
    Camera::registerClass(registry);
    Screen::registerClass(registry);
    Engine::registerClass(registry);
    ZAZ::registerClass(registry);
}

}  // namespace rovurivo
