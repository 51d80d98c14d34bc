// Touch points: the table by id, their events, each step's age and state, and their members by
// name.

#include "rovurivo/input/Touch.hpp"

#include "dynamic/Registry.hpp"

#include <algorithm>

#include "rovurivo/input/Gesture.hpp"
#include "rovurivo/input/InputContext.hpp"

namespace rovurivo::input {

// Keeps the current touches in a table by id, with a second list of the ids in the order the
// touches began; the two must change together. Touch events feed the table: a begin adds an entry,
// a move rewrites its position, an end only sets its released flag. The per-step update then ages
// the touches, lets the gesture recogniser run, and removes the released ones last. The queries by
// input name answer false, so touches are read through touchPoints or the table itself.
std::unordered_map<int, std::shared_ptr<Touch>> Touch::_touches;
std::vector<int> Touch::_touchOrder;

namespace {
class TouchHandler final : public InputHandler {
public:
    bool checkInput(const std::string& input) override { return Touch::checkInput(input); }
    bool pressedInput(const std::string& input) override { return Touch::pressedInput(input); }
    bool releasedInput(const std::string& input) override { return Touch::releasedInput(input); }
    void update() override { Touch::update(); }
    void postUpdate() override { Touch::postUpdate(); }
};

// Uses find because operator[] would insert an empty entry for an unknown id. The returned pointer
// shares ownership, so the touch outlives its entry while a caller is using it.
std::shared_ptr<Touch> entryOf(int id) {
    auto it = Touch::_touches.find(id);
    return it == Touch::_touches.end() ? nullptr : it->second;
}
}  // namespace

std::shared_ptr<Touch> Touch::create(double x, double y, int id) {
    return std::make_shared<Touch>(x, y, id);
}

Touch::Touch(double x_, double y_, int id_) : id(id_), x(x_), y(y_), startX(x_), startY(y_) {}

double Touch::get_sceneX() const { return x + context::cameraX(); }
double Touch::get_sceneY() const { return y + context::cameraY(); }
// A step of length 0 does not end this state, since the time stays 0.
bool Touch::get_pressed() const { return time == 0; }
void Touch::updateTouch() { time += context::stepElapsed(); }

void Touch::init() {
    _touches.clear();
    _touchOrder.clear();
}

const std::shared_ptr<InputHandler>& Touch::handler() {
    static const std::shared_ptr<InputHandler> instance = std::make_shared<TouchHandler>();
    return instance;
}

void Touch::update() {
    for (int touchId : _touchOrder) {
        if (std::shared_ptr<Touch> touch = entryOf(touchId)) touch->updateTouch();
    }

    // Runs before the removal below, so a touch is still in the table during the step that drops
    // it.
    if (Gesture::enabled) Gesture::update();

    // A released touch must also have aged. With a step of 0.016, one that began and ended between
    // two updates has time 0.016 by now and goes in this pass; with a step of 0 it stays. After an
    // erase the index stands still, because the next id has moved into its place.
    std::size_t i = 0;
    while (i < _touchOrder.size()) {
        const int touchId = _touchOrder[i];
        std::shared_ptr<Touch> touch = entryOf(touchId);
        // An id left without an entry (the table was changed from outside) is dropped too,
        // so the two stay in step.
        if (!touch || (touch->released && !touch->get_pressed())) {
            _touches.erase(touchId);
            _touchOrder.erase(_touchOrder.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void Touch::postUpdate() {}
bool Touch::checkInput(const std::string&) { return false; }
bool Touch::pressedInput(const std::string&) { return false; }
bool Touch::releasedInput(const std::string&) { return false; }

void Touch::touchPoints(const std::function<void(const std::shared_ptr<Touch>&)>& touchCallback) {
    if (!touchCallback) return;
    std::vector<int>& order = _touchOrder;
    // Walks by index and rereads the size, so a callback that begins a new touch leaves no invalid
    // iterator behind.
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::shared_ptr<Touch> touch = entryOf(order[i]);
        if (touch) touchCallback(touch);
    }
}

void Touch::onTouchBegin(int id, double x, double y) {
    // An id reused before its touch was dropped: the old touch is gone, the id is listed once.
    auto listed = std::find(_touchOrder.begin(), _touchOrder.end(), id);
    if (listed != _touchOrder.end()) _touchOrder.erase(listed);
    // A new object takes the entry, so a holder of the old touch keeps its last values.
    _touches[id] = create(x, y, id);
    _touchOrder.push_back(id);
}

void Touch::onTouchMove(int id, double x, double y) {
    if (std::shared_ptr<Touch> touch = entryOf(id)) {
        touch->x = x;
        touch->y = y;
    }
}

void Touch::onTouchEnd(int id) {
    if (std::shared_ptr<Touch> touch = entryOf(id)) touch->released = true;
}

void Touch::registerClass(dynamic::Registry& registry) {
    registry.klass<Touch>("rovurivo.input.Touch")
        .constructor<double, double, std::int32_t>()
        .field("x", &Touch::x)
        .field("y", &Touch::y)
        .field("id", &Touch::id)
        .field("time", &Touch::time)
        .field("startX", &Touch::startX)
        .field("startY", &Touch::startY)
        .property("sceneX", &Touch::get_sceneX)
        .property("sceneY", &Touch::get_sceneY)
        .property("pressed", &Touch::get_pressed)
        .field("released", &Touch::released)
        .method("get_sceneX", &Touch::get_sceneX)
        .method("get_sceneY", &Touch::get_sceneY)
        .method("get_pressed", &Touch::get_pressed)
        .method("updateTouch", &Touch::updateTouch)
        .staticMethod("update", &Touch::update)
        .staticMethod("postUpdate", &Touch::postUpdate)
        .staticMethod("checkInput", &Touch::checkInput)
        .staticMethod("pressedInput", &Touch::pressedInput)
        .staticMethod("releasedInput", &Touch::releasedInput)
        .staticMethod("touchPoints", &Touch::touchPoints);
}

}  // namespace rovurivo::input
