#pragma once
// One registration with a MouseManager: the entity and the callbacks it receives, and whether
// the entities listed after it under the pointer receive the mouse too.

#include <functional>
#include <memory>

#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {
class Entity;
}

namespace rovurivo::input {

class MouseData : public dynamic::Object {
public:
    // Makes every member reachable by name.
    static void registerClass(dynamic::Registry& registry);

    using Callback = std::function<void()>;
    using WheelCallback = std::function<void(int)>;

    MouseData(std::shared_ptr<Entity> entity_, Callback onPress_, Callback onRelease_,
              Callback onEnter_, Callback onExit_, WheelCallback onWheel_, bool fallThrough_)
        : entity(std::move(entity_)),
          onPress(std::move(onPress_)),
          onRelease(std::move(onRelease_)),
          onEnter(std::move(onEnter_)),
          onExit(std::move(onExit_)),
          onWheel(std::move(onWheel_)),
          fallThrough(fallThrough_) {}

    std::shared_ptr<Entity> entity;  // null in the default registration
    Callback onPress;
    Callback onRelease;
    Callback onEnter;
    Callback onExit;
    WheelCallback onWheel;
    bool fallThrough;
};

}  // namespace rovurivo::input
