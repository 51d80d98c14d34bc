// Named inputs: defining them, asking the handlers, the queued presses and releases with their
// signals, and its members by name.

#include "rovurivo/input/Input.hpp"

#include <cstdint>
#include <stdexcept>

#include "dynamic/Registry.hpp"

#include "rovurivo/input/Gamepad.hpp"
#include "rovurivo/input/Gesture.hpp"
#include "rovurivo/input/InputContext.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/input/Mouse.hpp"
#include "rovurivo/input/MouseManager.hpp"
#include "rovurivo/input/Touch.hpp"

namespace rovurivo::input {

void SignalQueue::push(std::string entry) {
    std::lock_guard<std::mutex> guard(_lock);
    _entries.push_back(std::move(entry));
}

bool SignalQueue::tryTake(std::string& out) {
    std::lock_guard<std::mutex> guard(_lock);
    if (_entries.empty()) return false;
    out = std::move(_entries.front());
    _entries.pop_front();
    return true;
}

std::size_t SignalQueue::size() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _entries.size();
}

bool SignalQueue::empty() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _entries.empty();
}

const std::string Input::PRESS = "press";
const std::string Input::RELEASE = "release";
// The keyboard and the mouse are asked from the start, even before init runs; their handler
// objects are made on first use, so no other file's static initialisation is relied on.
std::vector<std::shared_ptr<InputHandler>> Input::handlers = {Key::handler(), Mouse::handler()};
bool Input::multiTouchSupported = false;
std::shared_ptr<SignalQueue> Input::signalsStore;

void Input::init() {
    Key::init();
    Mouse::init();
    Touch::init();
    Gesture::init();
    Gamepad::init();
    handlers = {Key::handler(), Mouse::handler()};
    multiTouchSupported = false;
    signalsStore.reset();
}

SignalQueue& Input::get_signals() {
    if (!signalsStore) signalsStore = std::make_shared<SignalQueue>();
    return *signalsStore;
}

void Input::define(const std::string& input, const std::vector<int>& keys) { Key::define(input, keys); }

namespace {
// Asks the handlers in list order; the first true answer ends the query. The handler is held
// for the call so that nothing it does can free it under us.
template <typename Query>
bool askHandlers(Query query) {
    for (std::size_t i = 0; i < Input::handlers.size(); ++i) {
        std::shared_ptr<InputHandler> handler = Input::handlers[i];
        if (handler && query(*handler)) return true;
    }
    return false;
}
}  // namespace

bool Input::check(const std::string& input) {
    return askHandlers([&](InputHandler& h) { return h.checkInput(input); });
}

bool Input::pressed(const std::string& input) {
    return askHandlers([&](InputHandler& h) { return h.pressedInput(input); });
}

bool Input::released(const std::string& input) {
    return askHandlers([&](InputHandler& h) { return h.releasedInput(input); });
}

void Input::update() {
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        std::shared_ptr<InputHandler> handler = handlers[i];
        if (handler) handler->update();
    }
    triggerSignals();
}

void Input::postUpdate() {
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        std::shared_ptr<InputHandler> handler = handlers[i];
        if (handler) handler->postUpdate();
    }
}

void Input::pushSignal(const std::string& entry) { get_signals().push(entry); }

void Input::triggerPress(const std::string& input) {
    SignalQueue& queue = get_signals();
    queue.push(PRESS);
    queue.push(input);
}

void Input::triggerRelease(const std::string& input) {
    SignalQueue& queue = get_signals();
    queue.push(RELEASE);
    queue.push(input);
}

void Input::triggerBound(const std::unordered_map<int, std::vector<std::string>>& map, int code, bool press) {
    auto it = map.find(code);
    if (it == map.end()) return;
    const std::vector<std::string> names = it->second;
    for (const std::string& name : names) {
        if (press) {
            triggerPress(name);
        } else {
            triggerRelease(name);
        }
    }
}

void Input::triggerSignals() {
    // Held for the whole drain: a callback that replaces the queue cannot free it under us.
    get_signals();
    const std::shared_ptr<SignalQueue> held = signalsStore;
    SignalQueue& queue = *held;
    std::string kind;
    std::string name;
    while (queue.tryTake(kind)) {
        // A kind pushed alone (only pushSignal can do that) has no name after it: the drain
        // ends and the lone entry is dropped.
        if (!queue.tryTake(name)) return;
        if (kind == PRESS) {
            context::invokeEngineInputSignal(true, name);
            context::invokeSceneInputSignal(true, name);
        } else if (kind == RELEASE) {
            context::invokeEngineInputSignal(false, name);
            context::invokeSceneInputSignal(false, name);
        }
    }
}


// ---------------------------------------------------------------- by-name access

namespace {
// The class-level handlers appear by name as their classes; gamepads as themselves.
struct ClassHandler {
    const char* className;
    const std::shared_ptr<InputHandler>& (*handler)();
};
const ClassHandler kClassHandlers[] = {
    {"rovurivo.input.Key", &Key::handler},
    {"rovurivo.input.Mouse", &Mouse::handler},
    {"rovurivo.input.Touch", &Touch::handler},
};

// A handler as it reads by name: its class for Key, Mouse and Touch, a gamepad as itself.
dynamic::Dynamic handlerValue(const std::shared_ptr<InputHandler>& handler) {
    for (const ClassHandler& c : kClassHandlers) {
        if (handler == c.handler()) return dynamic::Dynamic(dynamic::Registry::global().findClass(c.className));
    }
    if (auto pad = std::dynamic_pointer_cast<Gamepad>(handler)) return dynamic::Dynamic(pad);
    return {};
}

// A handler given by name: the classes Key, Mouse and Touch, and gamepads; anything else is
// refused.
std::shared_ptr<InputHandler> handlerOf(const dynamic::Dynamic& item) {
    if (item.isClass()) {
        for (const ClassHandler& c : kClassHandlers) {
            if (item.asClass() == dynamic::Registry::global().findClass(c.className)) return c.handler();
        }
    } else if (auto pad = item.asObject<Gamepad>()) {
        return pad;
    }
    throw std::invalid_argument(item.toString() + " is not an input handler");
}

// The handlers by name: a view of Input's own list (a push lands on it, each element checked).
dynamic::Dynamic handlersByName() {
    using List = dynamic::VectorList<std::shared_ptr<InputHandler>>;
    static const auto elements =
        std::make_shared<const List::Elements>(List::Elements{&handlerValue, &handlerOf});
    return dynamic::Dynamic(List::make(
        nullptr, [](dynamic::Object*) { return &Input::handlers; }, "rovurivo.input.Input", "handlers", false,
        elements));
}

// A written list must hold only handlers.
void setHandlersByName(const dynamic::Dynamic& value) {
    std::vector<dynamic::Dynamic> list;
    if (!dynamic::listItems(value, list)) throw dynamic::Error("Input.handlers must be an array of input handlers");
    std::vector<std::shared_ptr<InputHandler>> out;
    for (const dynamic::Dynamic& item : list) {
        try {
            out.push_back(handlerOf(item));
        } catch (const std::invalid_argument& e) {
            throw dynamic::Error(std::string("Input.handlers: ") + e.what());
        }
    }
    Input::handlers = std::move(out);
}
}  // namespace

void Input::registerClass(dynamic::Registry& registry) {
    registry.klass<SignalQueue>("rovurivo.input.SignalQueue")
        .property("length", [](SignalQueue& q) { return static_cast<std::int32_t>(q.size()); });
    auto queue = [] { return dynamic::Dynamic(get_signals().self<SignalQueue>()); };
    registry.statics("rovurivo.input.Input")
        .staticProperty("handlers", [] { return handlersByName(); },
                        [](const dynamic::Dynamic& v) { setHandlersByName(v); })
        .staticField("multiTouchSupported", &multiTouchSupported)
        // The queue as it is (null until first used); a write takes a queue, or null for a new
        // one at the next use.
        .staticProperty("__signals", [] { return signalsStore; },
                        [](const dynamic::Dynamic& v) {
                            auto q = v.asObject<SignalQueue>();
                            if (!v.isNull() && !q) throw std::invalid_argument("not a press and release queue");
                            signalsStore = std::move(q);
                        })
        .staticProperty("_signals", queue)
        .staticMethod("get__signals", queue)
        .staticMethod("define", &Input::define)
        .staticMethod("check", &Input::check)
        .staticMethod("pressed", &Input::pressed)
        .staticMethod("released", &Input::released)
        .staticMethod("update", &Input::update)
        .staticMethod("postUpdate", &Input::postUpdate)
        .staticMethod("pushSignal", &Input::pushSignal)
        .staticMethod("triggerPress", &Input::triggerPress)
        .staticMethod("triggerRelease", &Input::triggerRelease)
        .staticMethod("triggerSignals", &Input::triggerSignals);
}

}  // namespace rovurivo::input
