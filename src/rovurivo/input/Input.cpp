#include "rovurivo/input/Input.hpp"

#include "rovurivo/input/Gamepad.hpp"
#include "rovurivo/input/Gesture.hpp"
#include "rovurivo/input/InputContext.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/input/Mouse.hpp"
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
std::vector<std::shared_ptr<InputHandler>> Input::handlers;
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

}  // namespace rovurivo::input
