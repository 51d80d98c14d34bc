#pragma once
// Events of the platform: a type name, the object it was dispatched on, and for input events
// their payload. Listeners receive the base type and cast to the kind they listen for.

#include <cstdint>
#include <string>

namespace platform::events {

class EventDispatcher;

/// A dispatched event. `target` is the object it was dispatched on.
class Event {
public:
    explicit Event(std::string type) : _type(std::move(type)) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const noexcept { return _type; }
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    static inline const std::string ENTER_FRAME = "enterFrame";
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    static inline const std::string RESIZE = "resize";
    static inline const std::string ACTIVATE = "activate";
    static inline const std::string DEACTIVATE = "deactivate";
    static inline const std::string FULLSCREEN = "fullScreen";
    static inline const std::string SOUND_COMPLETE = "soundComplete";
    static inline const std::string COMPLETE = "complete";
    static inline const std::string EXITING = "exiting";

private:
    std::string _type;
};

/// "keyDown" / "keyUp". `keyCode` is in the engine's key numbering; `charCode` is the
/// character the key types (0 for keys that type none).
class KeyboardEvent : public Event {
public:
    explicit KeyboardEvent(std::string type, std::uint32_t charCodeValue = 0,
                           std::uint32_t keyCodeValue = 0, bool shift = false)
        : Event(std::move(type)), charCode(charCodeValue), keyCode(keyCodeValue), shiftKey(shift) {}
    std::uint32_t charCode = 0;
    std::uint32_t keyCode = 0;
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool repeat = false;

    static inline const std::string KEY_DOWN = "keyDown";
    static inline const std::string KEY_UP = "keyUp";
};

/// Mouse buttons, wheel, movement and leaving the window. `delta` is the wheel step (up is
/// positive); stageX/stageY are window pixels.
class MouseEvent : public Event {
public:
    explicit MouseEvent(std::string type, double x = 0, double y = 0, int wheelDelta = 0)
        : Event(std::move(type)), stageX(x), stageY(y), delta(wheelDelta) {}
    double stageX = 0;
    double stageY = 0;
    int delta = 0;

    static inline const std::string MOUSE_DOWN = "mouseDown";
    static inline const std::string MOUSE_UP = "mouseUp";
    static inline const std::string MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static inline const std::string MIDDLE_MOUSE_UP = "middleMouseUp";
    static inline const std::string RIGHT_MOUSE_DOWN = "rightMouseDown";
    static inline const std::string RIGHT_MOUSE_UP = "rightMouseUp";
    static inline const std::string MOUSE_WHEEL = "mouseWheel";
    static inline const std::string MOUSE_MOVE = "mouseMove";
    static inline const std::string MOUSE_LEAVE = "mouseLeave";
};

/// Touch points: stage pixels and an id fixed for the life of the touch.
class TouchEvent : public Event {
public:
    explicit TouchEvent(std::string type, double x = 0, double y = 0, int id = 0)
        : Event(std::move(type)), stageX(x), stageY(y), touchPointID(id) {}
    double stageX = 0;
    double stageY = 0;
    int touchPointID = 0;

    static inline const std::string TOUCH_BEGIN = "touchBegin";
    static inline const std::string TOUCH_MOVE = "touchMove";
    static inline const std::string TOUCH_END = "touchEnd";
};

}  // namespace platform::events
