#pragma once
// The engine-wide state: the engine, the screen, the application sprite, the logical and
// window sizes, the timing of the current step, the global tweener, sound volume and pan, the
// mouse cursor, scratch objects, and small helpers used across the engine and the game.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/TweenType.hpp"
#include "rovurivo/math/Random.hpp"
#include "rovurivo/math/Rectangle.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {

class Camera;
class Cursor;
class Engine;
class EngineApp;
class Entity;
class Scene;
class Screen;
class Tween;
class Tweener;

class ZAZ {
public:
    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    ZAZ() = delete;

    static const std::string VERSION;  // "4.0.1"

    static std::int32_t width;
    static std::int32_t height;
    static std::int32_t windowWidth;
    static std::int32_t windowHeight;
    static bool fixed;
    static double frameRate;
    static double assignedFrameRate;
    static double elapsed;
    static double rate;
    static std::shared_ptr<Screen> screen;
    static std::shared_ptr<math::Rectangle> bounds;
    static std::string defaultFont;
    static std::shared_ptr<Tweener> tweener;
    static bool focused;
    static double halfWidth;
    static double halfHeight;
    static std::vector<std::int32_t> orientations;
    static bool needsResize;
    static std::shared_ptr<Scene> renderingScene;
    static double volume;
    static double _time;
    static double _updateTime;
    static double _gameTime;
    static double _systemTime;
    static double _pan;
    // Held without ownership: the program (or the test) owns the one engine.
    static Engine* engine;
    static std::shared_ptr<EngineApp> app;
    static math::Vector2 point;
    static math::Vector2 point2;
    static std::shared_ptr<Camera> zeroCamera;
    static std::shared_ptr<math::Rectangle> rect;
    static std::shared_ptr<Entity> entity;

    // Sets every start-up value, in the documented order; called once by the application
    // entry, and by tests to start clean. `reset` is the same and also drops the engine.
    static void init();
    static void reset();

    // The current scene's camera, or null without a current scene.
    static std::shared_ptr<Camera> get_camera();
    static std::shared_ptr<Scene> get_scene();
    // Hands the scene to the engine's scene flow (Engine::enterScene), which the program may
    // own; gives the scene that stays current until the next update.
    static std::shared_ptr<Scene> set_scene(std::shared_ptr<Scene> value);

    static std::shared_ptr<Cursor> get_cursor() { return _cursor; }
    static std::shared_ptr<Cursor> set_cursor(std::shared_ptr<Cursor> value);

    static bool get_fullscreen();
    static bool set_fullscreen(bool value);

    static double set_volume(double value);
    // The logical size written by name (a script): a size of 0 or less, which every division
    // by the screen size and every camera bound relies on not being, is refused.
    static std::int32_t set_width(std::int32_t value);
    static std::int32_t set_height(std::int32_t value);
    static double get_pan() { return _pan; }
    static double set_pan(double value);
    static double set_time(double value) {
        _time = value;
        return _time;
    }

    // Resizes the screen to a window of that size and tells the drawn scenes.
    static void resize(std::int32_t width, std::int32_t height);
    static void setCamera(double x = 0, double y = 0);
    static void resetCamera();

    // Seconds since the previous timeFlag (or `time` write).
    static double timeFlag();

    // Empties the array.
    template <class T>
    static void clear(std::vector<T>& array) {
        if (array.size() > 256)
            array.erase(array.begin(), array.end());
        else
            while (!array.empty()) array.pop_back();
    }

    template <class T>
    static std::int32_t indexOf(const std::vector<T>& a, const T& v) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] == v) return static_cast<std::int32_t>(i);
        return -1;
    }

    // The element after current (the first when current is absent). Fails on an empty list.
    template <class T>
    static T next(const T& current, const std::vector<T>& options, bool loop = true) {
        const std::int32_t n = checkedSize(options.size(), "next");
        const std::int32_t k = indexOf(options, current);
        if (loop) return options[static_cast<std::size_t>(num::mod(k + 1, n))];
        return options[static_cast<std::size_t>(std::min(k + 1, n - 1))];
    }

    // The element before current. Fails on an empty list.
    template <class T>
    static T prev(const T& current, const std::vector<T>& options, bool loop = true) {
        const std::int32_t n = checkedSize(options.size(), "prev");
        const std::int32_t k = indexOf(options, current);
        if (loop) return options[static_cast<std::size_t>(num::mod(n + k - 1, n))];
        return options[static_cast<std::size_t>(std::max(k - 1, 0))];
    }

    template <class T>
    static T swap(const T& current, const T& a, const T& b) {
        return current == a ? b : a;
    }

    // Inserts key into a list sorted by compare unless an equal key is present.
    template <class T, class Compare>
    static void insertSortedKey(std::vector<T>& list, const T& key, Compare compare) {
        std::int32_t min = 0;
        std::int32_t max = static_cast<std::int32_t>(list.size()) - 1;
        std::int32_t mid = 0;
        std::int32_t result = 0;
        while (max >= min) {
            mid = min + num::toInt((max - min) * 0.5);
            result = compare(list[static_cast<std::size_t>(mid)], key);
            if (result > 0)
                max = mid - 1;
            else if (result < 0)
                min = mid + 1;
            else
                return;
        }
        const std::size_t at = static_cast<std::size_t>(result > 0 ? mid : mid + 1);
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, list.size())), key);
    }

    // One of the values, drawn with the engine-wide generator. Fails with "Can't choose a
    // random element on an empty array" for an empty list.
    template <class T>
    static const T& _choose(const std::vector<T>& objs) {
        if (objs.empty()) throw std::runtime_error("Can't choose a random element on an empty array");
        return objs[static_cast<std::size_t>(math::Random::randInt(static_cast<std::int32_t>(objs.size())))];
    }

    // Fisher-Yates from the end, on the engine-wide generator.
    template <class T>
    static void shuffle(std::vector<T>& a) {
        std::int32_t i = static_cast<std::int32_t>(a.size());
        while (i - 1 > 0) {
            i = i - 1;
            T t = a[static_cast<std::size_t>(i)];
            const std::int32_t j = math::Random::randInt(i + 1);
            a[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(j)];
            a[static_cast<std::size_t>(j)] = t;
        }
    }

    // `choose` and `_choose` by name: one of the values, or of the first value's elements
    // when that is an array.
    static dynamic::Dynamic chooseFrom(const std::vector<dynamic::Dynamic>& objs);

    // Gives the engine-wide generator a random seed unless one was set before.
    static void reseedRandomIfUnset();

    // Runs complete after delay seconds on the tweener (ZAZ::tweener when null); a OneShot
    // when no type is given.
    static std::shared_ptr<Tween> alarm(double delay, std::function<void()> complete,
                                        std::optional<TweenType> type = std::nullopt,
                                        std::shared_ptr<Tweener> tweener = nullptr);
    // Tweens the numeric members of object named in values over duration seconds. The options
    // record may hold "delay" (the tween starts that much later, and null is returned), "type",
    // "complete", "ease" and "tweener". A tweener object (scene or entity) tweens on itself.
    static std::shared_ptr<Tween> tween(const dynamic::Dynamic& object, const dynamic::Dynamic& values,
                                        double duration, const dynamic::Dynamic& options = {});

    // The integers from `from` to `to` inclusive, every (skip + 1)th. Fails on a negative
    // skip, which would never progress.
    static std::vector<std::int32_t> frames(std::int32_t from, std::int32_t to, std::int32_t skip = 0);

private:
    static std::int32_t checkedSize(std::size_t n, const char* what);
    static std::shared_ptr<Cursor> _cursor;
};

}  // namespace rovurivo
