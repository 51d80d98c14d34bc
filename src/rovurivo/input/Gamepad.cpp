// A gamepad: its buttons and axes as reported, named inputs bound to them, each step's state,
// connection, and its members by name.

#include "rovurivo/input/Gamepad.hpp"

#include "dynamic/Registry.hpp"

#include <algorithm>
#include <cmath>

#include "rovurivo/SignalRef.hpp"
#include "rovurivo/input/Input.hpp"

namespace rovurivo::input {

double Gamepad::deadZone = 0.15;
std::unordered_map<int, std::shared_ptr<Gamepad>> Gamepad::gamepads;
int Gamepad::gamepadCount = 0;
Signal1<std::shared_ptr<Gamepad>> Gamepad::onConnect;
Signal1<std::shared_ptr<Gamepad>> Gamepad::onDisconnect;

// Puts the state shared by all pads back to its starting values. The pads are dropped without a
// call to onDisconnect, whose callbacks are cleared too, and Input::handlers is not touched here.
void Gamepad::init() {
    deadZone = 0.15;
    gamepads.clear();
    gamepadCount = 0;
    onConnect.clear();
    onDisconnect.clear();
}

std::shared_ptr<Gamepad> Gamepad::create(int id) { return std::make_shared<Gamepad>(id); }

Gamepad::Gamepad(int id_) : id(id_) {}

// Looks the id up without adding an entry, and returns null for an id that is not connected.
std::shared_ptr<Gamepad> Gamepad::gamepad(int id) {
    auto it = gamepads.find(id);
    return it == gamepads.end() ? nullptr : it->second;
}

// The pad is in the table and in the handler list before onConnect runs, so a callback can already
// find it by id and bind inputs to it. It is a new object each time: bindings made on an earlier
// pad with the same id do not carry over.
std::shared_ptr<Gamepad> Gamepad::connect(int id) {
    // The platform reported this id again without a disconnection: the old pad is retired
    // in full, or it would stay in the handler list answering with its last button states.
    if (gamepads.count(id) != 0) disconnect(id);

    std::shared_ptr<Gamepad> pad = create(id);
    gamepads[id] = pad;
    ++gamepadCount;
    Input::handlers.push_back(pad);
    onConnect.invoke(pad);
    return pad;
}

void Gamepad::disconnect(int id) {
    // This local reference keeps the pad alive after both containers let go of it, so that
    // onDisconnect can still hand it out. By then the pad is marked as not connected and
    // gamepad(id) returns null.
    std::shared_ptr<Gamepad> pad = gamepad(id);
    // An unknown id leaves here, before the count is lowered, so gamepadCount stays in step with
    // the table.
    if (!pad) return;
    pad->connected = false;
    gamepads.erase(id);
    --gamepadCount;
    auto& list = Input::handlers;
    // The pad is cast to the list's element type for the comparison, which goes by object identity
    // and not by id.
    auto it = std::find(list.begin(), list.end(), std::static_pointer_cast<InputHandler>(pad));
    if (it != list.end()) list.erase(it);
    onDisconnect.invoke(pad);
}

// The three forwarders take events by pad id. An event for an id that is not connected is dropped.
void Gamepad::buttonDownOf(int id, int button) {
    if (std::shared_ptr<Gamepad> pad = gamepad(id)) pad->onButtonDown(button);
}

void Gamepad::buttonUpOf(int id, int button) {
    if (std::shared_ptr<Gamepad> pad = gamepad(id)) pad->onButtonUp(button);
}

void Gamepad::axisMoveOf(int id, int axisNumber, double value) {
    if (std::shared_ptr<Gamepad> pad = gamepad(id)) pad->onAxisMove(axisNumber, value);
}

// Nothing to do at this point: button and axis states change when events arrive and in postUpdate.
void Gamepad::update() {}

// Ends the step by ageing the states, so it has to run after the game has asked its questions.
// PRESSED lasts until the first call after the button went down and is HELD from then on; RELEASED
// becomes UP in the same way. A button that goes down and up between two calls is left as
// RELEASED, so pressed() does not report it.
void Gamepad::postUpdate() {
    // A number in the list without a state (the list is writable by name) gets none.
    for (int button : _allButtons) {
        const auto it = buttons.find(button);
        if (it == buttons.end()) continue;
        if (it->second == PRESSED) {
            it->second = HELD;
        } else if (it->second == RELEASED) {
            it->second = UP;
        }
    }
    for (int number : _allAxes) {
        auto it = axis.find(number);
        // Keeps this step's value for the next one. pressedAxis and releasedAxis compare the two,
        // so without this copy they would not see a range being entered or left.
        lastAxis[number] = it == axis.end() ? 0.0 : it->second;
    }
}

namespace {
// Shared by the three named queries: asks the buttons bound to the name first, then its axis
// ranges, and stops at the first yes. A name without bindings gives false. Since one yes is
// enough, a name bound to two buttons can count as released while the other button is still held.
template <typename ButtonQuery, typename AxisQuery>
bool askBindings(const Gamepad& pad, const std::string& input, ButtonQuery onButton,
                 AxisQuery onAxis) {
    auto buttonsOf = pad._control.find(input);
    if (buttonsOf != pad._control.end()) {
        for (int button : buttonsOf->second) {
            if (onButton(button)) return true;
        }
    }
    auto rangesOf = pad._axisControl.find(input);
    if (rangesOf != pad._axisControl.end()) {
        for (const auto& def : rangesOf->second) {
            if (def && onAxis(*def)) return true;
        }
    }
    return false;
}
}  // namespace

bool Gamepad::checkInput(const std::string& input) {
    return askBindings(*this, input, [this](int b) { return check(b); },
                       [this](const AxisDef& d) { return checkAxis(d); });
}

bool Gamepad::pressedInput(const std::string& input) {
    return askBindings(*this, input, [this](int b) { return pressed(b); },
                       [this](const AxisDef& d) { return pressedAxis(d); });
}

bool Gamepad::releasedInput(const std::string& input) {
    return askBindings(*this, input, [this](int b) { return released(b); },
                       [this](const AxisDef& d) { return releasedAxis(d); });
}

// Replaces the buttons of a name. _control maps the name to its buttons and _buttonMap maps each
// button back to its names, and both must agree. Changing a name from {0, 1} to {1, 2} first takes
// it off 0 and 1, then adds it to 1 and 2. An empty list leaves the name with no buttons; its axis
// ranges are not affected.
void Gamepad::defineButton(const std::string& input, const std::vector<int>& buttonList) {
    auto previous = _control.find(input);
    if (previous != _control.end()) {
        for (int button : previous->second) {
            auto names = _buttonMap.find(button);
            if (names == _buttonMap.end()) continue;
            auto it = std::find(names->second.begin(), names->second.end(), input);
            if (it != names->second.end()) names->second.erase(it);
        }
    }
    // A copy of the caller's list, so later changes to it cannot unbalance the two maps.
    _control[input] = buttonList;
    for (int button : buttonList) {
        std::vector<std::string>& names = _buttonMap[button];
        // A button listed twice still gets the name once, so the name is not found twice for one
        // event of that button.
        if (std::find(names.begin(), names.end(), input) == names.end()) names.push_back(input);
    }
}

// Adds a range to the name and keeps the earlier ones, unlike defineButton, which replaces. A name
// can therefore answer to several axes, or to several parts of one axis.
void Gamepad::defineAxis(const std::string& input, int axisNumber, double minValue,
                         double maxValue) {
    // Bounds may come in either order: -0.5 and -1 are stored as -1 to -0.5. Left reversed, the
    // range would hold no value at all.
    if (minValue > maxValue) std::swap(minValue, maxValue);
    // One record is shared by both maps: _axisControl finds it by name for the queries, _axisMap
    // by axis number for the events.
    auto def = std::make_shared<AxisDef>(AxisDef{axisNumber, minValue, maxValue, input});
    _axisControl[input].push_back(def);
    std::vector<std::shared_ptr<AxisDef>>& onAxis = _axisMap[axisNumber];
    if (std::find(onAxis.begin(), onAxis.end(), def) == onAxis.end()) onAxis.push_back(def);
}

// True for PRESSED as well as HELD, so it already holds in the step in which the button goes down.
// A button that has never reported counts as up.
bool Gamepad::check(int button) const {
    auto it = buttons.find(button);
    return it != buttons.end() && it->second != UP && it->second != RELEASED;
}

bool Gamepad::pressed(int button) const {
    auto it = buttons.find(button);
    return it != buttons.end() && it->second == PRESSED;
}

bool Gamepad::released(int button) const {
    auto it = buttons.find(button);
    return it != buttons.end() && it->second == RELEASED;
}

namespace {
// Both ends belong to the range. An axis without a stored value is outside every range, even one
// that contains 0.
bool inRange(const std::unordered_map<int, double>& values, const AxisDef& def) {
    auto it = values.find(def.axis);
    return it != values.end() && def.minValue <= it->second && it->second <= def.maxValue;
}
}  // namespace

bool Gamepad::checkAxis(const AxisDef& def) const { return inRange(axis, def); }
bool Gamepad::checkLastAxis(const AxisDef& def) const { return inRange(lastAxis, def); }
// True only in the step in which the value enters the range. For 0.5 to 1, a last value of 0.3 and
// a present one of 0.7 count as pressed; after postUpdate both are 0.7 and only checkAxis still
// holds.
bool Gamepad::pressedAxis(const AxisDef& def) const { return checkAxis(def) && !checkLastAxis(def); }
// The reverse of pressedAxis: in range at the last step and out of it now.
bool Gamepad::releasedAxis(const AxisDef& def) const { return checkLastAxis(def) && !checkAxis(def); }

double Gamepad::getAxis(int axisNumber) const {
    auto it = axis.find(axisNumber);
    if (it == axis.end()) return 0;
    // Tested again although onAxisMove has already done so, because deadZone can be changed after
    // a value was stored. The range queries read the stored value without this second test.
    if (std::fabs(it->second) < deadZone) return 0;
    return it->second;
}

void Gamepad::onButtonDown(int button) {
    // The test has to come before the write below, which creates the entry. This way each button
    // enters the list once, and postUpdate finds it there.
    if (buttons.count(button) == 0) _allButtons.push_back(button);
    // The state is set before the bound inputs are triggered, so code that runs from the trigger
    // already sees the button as pressed.
    buttons[button] = PRESSED;
    Input::triggerBound(_buttonMap, button, true);
}

void Gamepad::onButtonUp(int button) {
    // A release can be the first event seen from a button, so it is listed here as well; otherwise
    // postUpdate would never turn its RELEASED into UP.
    if (buttons.count(button) == 0) _allButtons.push_back(button);
    buttons[button] = RELEASED;
    Input::triggerBound(_buttonMap, button, false);
}

void Gamepad::onAxisMove(int axisNumber, double value) {
    // Small drift around the centre is stored as exactly 0: with a dead zone of 0.15, a report of
    // 0.1 becomes 0 and one of 0.15 is kept. The range tests below use the adjusted value.
    if (std::fabs(value) < deadZone) value = 0;
    if (axis.count(axisNumber) == 0) _allAxes.push_back(axisNumber);
    axis[axisNumber] = value;
    auto defs = _axisMap.find(axisNumber);
    if (defs == _axisMap.end()) return;
    // A copy, because a callback run by a trigger may call defineAxis for the same axis, and
    // growing the list would invalidate the loop's iterators. Ranges added that way are first
    // tested at the next report.
    const std::vector<std::shared_ptr<AxisDef>> list = defs->second;
    for (const auto& def : list) {
        if (!def) continue;
        // A press is triggered for each report inside the range, not just the one that enters it:
        // 0.6 followed by 0.7 triggers a range of 0.5 to 1 twice.
        if (def->minValue <= value && value <= def->maxValue) {
            Input::triggerPress(def->input);
        } else {
            // A release needs the value of the last step to have been inside. With a range of 0.5
            // to 1, a drop from 0.7 to 0.2 triggers it, while a move from 0.3 to 0.2 triggers
            // nothing.
            auto last = lastAxis.find(axisNumber);
            if (last != lastAxis.end() && def->minValue <= last->second &&
                last->second <= def->maxValue) {
                Input::triggerRelease(def->input);
            }
        }
    }
}

// The lists of buttons and axes seen read as views of the gamepad's own lists. The state tables
// and binding maps (keyed by numbers, and a script's maps take texts as keys) and the hat
// record are not offered: a by-name read could only hand out a copy, and changes made to that
// copy would be lost without notice. The connect and disconnect signals read as views of the
// class's own; a write takes another signal's callbacks.
void Gamepad::registerClass(dynamic::Registry& registry) {
    registry.klass<Gamepad>("rovurivo.input.Gamepad")
        .constructor<std::int32_t>()
        .field("id", &Gamepad::id)
        .field("connected", &Gamepad::connected)
        .field("_allButtons", &Gamepad::_allButtons)
        .field("_allAxes", &Gamepad::_allAxes)
        .method("update", &Gamepad::update)
        .method("postUpdate", &Gamepad::postUpdate)
        .method("defineButton", &Gamepad::defineButton)
        // Without a range the default 0 to 1 applies, as in a direct call.
        .method("defineAxis",
                [](Gamepad& pad, dynamic::Args args) -> dynamic::Dynamic {
                    const std::string input = dynamic::Convert<std::string>::from(dynamic::arg(args, 0));
                    const int number = dynamic::Convert<std::int32_t>::from(dynamic::arg(args, 1));
                    // The bounds default one at a time: a call with only -1 as its range gives -1
                    // to 1. Reversed bounds need no care here, as defineAxis swaps them.
                    const double minValue =
                        args.size() > 2 ? dynamic::Convert<double>::from(dynamic::arg(args, 2)) : 0.0;
                    const double maxValue =
                        args.size() > 3 ? dynamic::Convert<double>::from(dynamic::arg(args, 3)) : 1.0;
                    pad.defineAxis(input, number, minValue, maxValue);
                    return {};
                })
        .method("checkInput", &Gamepad::checkInput)
        .method("pressedInput", &Gamepad::pressedInput)
        .method("releasedInput", &Gamepad::releasedInput)
        .method("check", &Gamepad::check)
        .method("pressed", &Gamepad::pressed)
        .method("released", &Gamepad::released)
        .method("getAxis", &Gamepad::getAxis)
        .method("onButtonDown", &Gamepad::onButtonDown)
        .method("onButtonUp", &Gamepad::onButtonUp)
        .method("onAxisMove", &Gamepad::onAxisMove)
        .staticMethod("gamepad", &Gamepad::gamepad)
        .staticField("deadZone", &deadZone)
        .staticField("gamepadCount", &gamepadCount)
        .staticProperty("onConnect", [] { return SignalRef::of(nullptr, onConnect); },
                        [](const dynamic::Dynamic& v) { SignalRef::assign(onConnect, v); })
        .staticProperty("onDisconnect", [] { return SignalRef::of(nullptr, onDisconnect); },
                        [](const dynamic::Dynamic& v) { SignalRef::assign(onDisconnect, v); });
}

}  // namespace rovurivo::input
