#pragma once
// Named inputs: the game asks whether an action ("left", "jump") is held, went down or went
// up in this step. The answer comes from the handler list (keyboard, mouse, touch table,
// connected gamepads, in that order); the press and release queue filled by the handlers
// between steps is drained once per step into the signals named after the inputs.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "dynamic/Object.hpp"
#include "rovurivo/input/InputHandler.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::input {

// The press and release queue: a first-in first-out list of texts guarded by a lock for each
// push and take. A take never waits. Scripts reach it as Input's `_signals` and read its
// `length`.
class SignalQueue : public dynamic::Object {
public:
    void push(std::string entry);
    // Takes the front entry into `out`; false (and `out` untouched) when the queue is empty.
    bool tryTake(std::string& out);
    std::size_t size() const;
    bool empty() const;

private:
    mutable std::mutex _lock;
    std::deque<std::string> _entries;
};

class Input {
public:
    // Makes the members listed for by-name access reachable.
    static void registerClass(dynamic::Registry& registry);

    Input() = delete;

    static const std::string PRESS;    // "press"
    static const std::string RELEASE;  // "release"

    // The handlers asked, in list order: Key, Mouse, then Touch (when installed) and the
    // connected gamepads in the order they connected.
    static std::vector<std::shared_ptr<InputHandler>> handlers;
    static bool multiTouchSupported;
    // The queue behind the `_signals` property; null until first used. By name `__signals`
    // (C++ reserves names with two underscores in a row, as it does `get__signals`).
    static std::shared_ptr<SignalQueue> signalsStore;

    // Sets every start-up value of the input subsystem (Key, Mouse, Touch, Gesture, Gamepad
    // and Input itself). Called once by the application entry; tests call it for a clean state.
    static void init();
    static void reset() { init(); }

    // The queue, created empty on first use (the `_signals` property; by name `get__signals`).
    static SignalQueue& get_signals();

    // Binds keys to an input name: exactly Key::define.
    static void define(const std::string& input, const std::vector<int>& keys);

    static bool check(const std::string& input);
    static bool pressed(const std::string& input);
    static bool released(const std::string& input);

    // Every handler's update, then the drain of the queue.
    static void update();
    // Every handler's postUpdate.
    static void postUpdate();

    static void pushSignal(const std::string& entry);
    static void triggerPress(const std::string& input);
    static void triggerRelease(const std::string& input);
    // Presses (or releases) every input name a device's map binds to the code. The names are
    // copied first, so the map's list cannot move under the walk.
    static void triggerBound(const std::unordered_map<int, std::vector<std::string>>& map, int code, bool press);
    // Drains the queue: each press calls the signal of that name in the engine's
    // onInputPressed, then the current scene's; each release likewise with onInputReleased.
    static void triggerSignals();
};

}  // namespace rovurivo::input
