#pragma once
// An entity that routes the mouse to registered entities of one collision type. Each step it
// finds the registered entities under the pointer, cuts the list after the first one that does
// not let the mouse fall through, and calls their enter, wheel, press, release and exit
// callbacks; a default registration receives the mouse on empty space.

#include <memory>
#include <unordered_map>
#include <vector>

#include "rovurivo/Entity.hpp"
#include "rovurivo/input/MouseData.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::input {

class MouseManager : public Entity {
public:
    // Makes the manager's members, and those of MouseData, reachable by name.
    static void registerClass(dynamic::Registry& registry);

    static std::shared_ptr<MouseManager> create() { return std::make_shared<MouseManager>(); }
    // The manager passed by name as argument `index` (0 or 1) of the factory of `cls`, a widget
    // that registers with it; fails with "<cls> needs a MouseManager as its first argument"
    // (or second) where that argument is not one.
    static std::shared_ptr<MouseManager> fromArgument(dynamic::Args args, std::size_t index, const char* cls);
    MouseManager();

    // The registrations, by entity identity (each record holds its entity).
    std::unordered_map<const Entity*, std::shared_ptr<MouseData>> _registeredObjects;
    std::vector<std::shared_ptr<Entity>> _collisions;      // this step's working list
    std::vector<std::shared_ptr<Entity>> _lastCollisions;  // under the pointer last step
    std::shared_ptr<MouseData> _default;
    bool _lastFallthrough = false;

    // Registers the entity (replacing an earlier registration of it) and returns it. The
    // first entity with a type gives the manager its type; an entity of another type fails
    // with "Entities added to a MouseManager must all be the same type.".
    std::shared_ptr<Entity> add(std::shared_ptr<Entity> entity, MouseData::Callback onPress = nullptr,
                                MouseData::Callback onRelease = nullptr,
                                MouseData::Callback onEnter = nullptr,
                                MouseData::Callback onExit = nullptr,
                                MouseData::WheelCallback onWheel = nullptr,
                                bool fallThrough = false);
    // Replaces the registration for clicks on empty space (its onWheel is never called).
    void addDefault(MouseData::Callback onPress = nullptr, MouseData::Callback onRelease = nullptr,
                    MouseData::Callback onEnter = nullptr, MouseData::Callback onExit = nullptr,
                    MouseData::WheelCallback onWheel = nullptr);
    std::shared_ptr<Entity> remove(std::shared_ptr<Entity> entity);
    std::shared_ptr<MouseData> getData(const std::shared_ptr<Entity>& entity) const;
    // Drops every registration, the default and the memory of what was under the pointer.
    void clear();

    void update() override;

private:
    using EntityList = std::vector<std::shared_ptr<Entity>>;
    std::shared_ptr<MouseData> dataOf(const Entity* entity) const;
    // The steps of an update, in order.
    void collectUnderPointer(EntityList& list);
    bool cutAtFirstBlocker(EntityList& list);
    void callEach(const EntityList& list, MouseData::Callback MouseData::*which, const EntityList* unlessIn);
    void callWheel(const EntityList& list);
    void callDefault(bool fallthrough);
};

}  // namespace rovurivo::input
