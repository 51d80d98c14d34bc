// Gamepads over SDL's game controllers: connection and removal events, the device list, close.

#include "platform/ui/Gamepad.hpp"

#include <algorithm>

#include <SDL.h>

namespace platform::ui {

namespace {
// Keeps the connected pads in one table keyed by SDL's joystick instance id and turns controller
// events into callbacks. An added event opens the device, stores it and announces it; button and
// axis events find their pad by id and dispatch on it. Removal takes the pad out of the table,
// closes it and fires its onDisconnect. Pads are shared pointers, so a listener may hold one after
// it has left the table.
std::map<int, std::shared_ptr<Gamepad>>& table() {
    static std::map<int, std::shared_ptr<Gamepad>> t;
    return t;
}
}  // namespace

void Gamepad::disconnect(int id) {
    auto& t = table();
    auto it = t.find(id);
    if (it == t.end()) return;
    // This copy keeps the pad alive after the erase, through close and the dispatch. Listeners
    // then find connected false and the pad gone from the table.
    std::shared_ptr<Gamepad> pad = it->second;
    t.erase(it);
    pad->connected = false;
    pad->close();
    pad->onDisconnect.dispatch();
}

Gamepad::Gamepad(int deviceId, _SDL_GameController* controller, std::string deviceName)
    : id(deviceId), name(std::move(deviceName)), _controller(controller) {}

Gamepad::~Gamepad() { close(); }

void Gamepad::close() {
    if (_controller) SDL_GameControllerClose(_controller);
    // Cleared so that the destructor's later close does not close the same controller twice.
    _controller = nullptr;
}

const std::map<int, std::shared_ptr<Gamepad>>& Gamepad::devices() { return table(); }

events::Callback<std::shared_ptr<Gamepad>>& Gamepad::onConnect() {
    static events::Callback<std::shared_ptr<Gamepad>> c;
    return c;
}

bool Gamepad::handleEvent(const SDL_Event& e) {
    auto& t = table();
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device index here; the id is the joystick's instance id.
            const SDL_JoystickID jid = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
            if (jid < 0 || t.count(jid)) return true;  // already announced
            SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
            if (!gc) return true;
            const char* n = SDL_GameControllerName(gc);
            auto pad = std::make_shared<Gamepad>(jid, gc, n ? n : "");
            t[jid] = pad;
            onConnect().dispatch(pad);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is the instance id, not the device index it is for an added event.
            disconnect(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = t.find(e.cbutton.which);
            if (it == t.end()) return true;
            // Held by copy, since a listener may disconnect this pad and erase its entry during
            // the dispatch.
            auto pad = it->second;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) pad->onButtonDown.dispatch(e.cbutton.button);
            else pad->onButtonUp.dispatch(e.cbutton.button);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = t.find(e.caxis.which);
            if (it == t.end()) return true;
            auto pad = it->second;
            // The axis range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
            const double v = std::clamp(e.caxis.value / 32767.0, -1.0, 1.0);
            pad->onAxisMove.dispatch(e.caxis.axis, v);
            return true;
        }
        default:
            return false;
    }
}

void Gamepad::disconnectAll() {
    // The ids are collected first because disconnect erases from the table, which would invalidate
    // the iterator of a loop over it.
    std::vector<int> ids;
    for (const auto& [id, pad] : table()) ids.push_back(id);
    for (int id : ids) disconnect(id);
}

void Gamepad::reset() {
    disconnectAll();
    onConnect().removeAll();
}

}  // namespace platform::ui
