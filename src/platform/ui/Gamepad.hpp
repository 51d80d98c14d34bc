#pragma once
// Gamepads through SDL's game controllers. A device enters `devices()` and `onConnect` fires
// once, when its connection event is handled; it leaves `devices()` and its `onDisconnect`
// fires once, when its removal is handled. Buttons are numbered A 0, B 1, X 2, Y 3, BACK 4,
// GUIDE 5, START 6, LEFT_STICK 7, RIGHT_STICK 8, LEFT_SHOULDER 9, RIGHT_SHOULDER 10, DPAD_UP 11,
// DPAD_DOWN 12, DPAD_LEFT 13, DPAD_RIGHT 14; axes LEFT_X 0, LEFT_Y 1, RIGHT_X 2, RIGHT_Y 3,
// TRIGGER_LEFT 4, TRIGGER_RIGHT 5, with stick values in -1..1 and triggers in 0..1.

#include <map>
#include <memory>
#include <string>

#include "platform/events/Callback.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace platform::ui {

/// One connected gamepad.
class Gamepad {
public:
    Gamepad(int deviceId, _SDL_GameController* controller, std::string deviceName);
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    const int id;  // unique while connected
    const std::string name;
    bool connected = true;

    events::Callback<int> onButtonDown;
    events::Callback<int> onButtonUp;
    events::Callback<int, double> onAxisMove;
    events::Callback<> onDisconnect;

    // The devices connected now, by id.
    static const std::map<int, std::shared_ptr<Gamepad>>& devices();
    static events::Callback<std::shared_ptr<Gamepad>>& onConnect();

    // Handles a controller event (added, removed, button, axis); other events are ignored.
    // Returns true when the event was a controller event.
    static bool handleEvent(const SDL_Event& event);
    // Disconnects every device, announcing each (the platform does this before SDL stops).
    static void disconnectAll();
    // disconnectAll, and forgets the connection listeners (tests start clean with it).
    static void reset();

private:
    static void disconnect(int id);
    void close();
    _SDL_GameController* _controller;
};

}  // namespace platform::ui
