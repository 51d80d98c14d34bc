// The mouse manager: registered entities and their data, each step's routing of the pointer,
// and its members by name.

#include "rovurivo/input/MouseManager.hpp"

#include <algorithm>
#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/input/InputContext.hpp"
#include "rovurivo/input/Mouse.hpp"

namespace rovurivo::input {

namespace {
bool listed(const std::vector<std::shared_ptr<Entity>>& list, const Entity* entity) {
    return std::any_of(list.begin(), list.end(),
                       [entity](const std::shared_ptr<Entity>& e) { return e.get() == entity; });
}

// Callbacks are copied before the call: a callback may replace or drop its own registration.
void call(const MouseData::Callback& callback) {
    if (!callback) return;
    const MouseData::Callback held = callback;
    held();
}
}  // namespace

MouseManager::MouseManager() : Entity() {
    _class = "rovurivo.input.MouseManager";
    width = 0;
    height = 0;
    collidable = false;
    visible = false;
}

std::shared_ptr<MouseData> MouseManager::dataOf(const Entity* entity) const {
    auto it = _registeredObjects.find(entity);
    return it == _registeredObjects.end() ? nullptr : it->second;
}

std::shared_ptr<Entity> MouseManager::add(std::shared_ptr<Entity> entity, MouseData::Callback onPress,
                                          MouseData::Callback onRelease, MouseData::Callback onEnter,
                                          MouseData::Callback onExit, MouseData::WheelCallback onWheel,
                                          bool fallThrough) {
    if (!entity) return entity;
    if (get_type().empty()) {
        set_type(entity->get_type());
    } else if (entity->get_type() != get_type()) {
        throw std::runtime_error("Entities added to a MouseManager must all be the same type.");
    }
    _registeredObjects[entity.get()] =
        std::make_shared<MouseData>(entity, std::move(onPress), std::move(onRelease), std::move(onEnter),
                                    std::move(onExit), std::move(onWheel), fallThrough);
    return entity;
}

void MouseManager::addDefault(MouseData::Callback onPress, MouseData::Callback onRelease,
                              MouseData::Callback onEnter, MouseData::Callback onExit,
                              MouseData::WheelCallback onWheel) {
    _default = std::make_shared<MouseData>(nullptr, std::move(onPress), std::move(onRelease), std::move(onEnter),
                                           std::move(onExit), std::move(onWheel), false);
}

std::shared_ptr<Entity> MouseManager::remove(std::shared_ptr<Entity> entity) {
    if (entity) _registeredObjects.erase(entity.get());
    return entity;
}

std::shared_ptr<MouseData> MouseManager::getData(const std::shared_ptr<Entity>& entity) const {
    return entity ? dataOf(entity.get()) : nullptr;
}

void MouseManager::clear() {
    _registeredObjects.clear();
    _lastCollisions.clear();
    _default.reset();
}

void MouseManager::update() {
    Entity::update();
    EntityList& list = _collisions;
    collectUnderPointer(list);
    const bool fallthrough = cutAtFirstBlocker(list);
    callEach(list, &MouseData::onEnter, &_lastCollisions);
    if (Mouse::mouseWheel) callWheel(list);
    if (Mouse::mousePressed) callEach(list, &MouseData::onPress, nullptr);
    if (Mouse::mouseReleased) callEach(list, &MouseData::onRelease, nullptr);
    callEach(_lastCollisions, &MouseData::onExit, &list);
    callDefault(fallthrough);
    std::swap(_collisions, _lastCollisions);
    _collisions.clear();
    _lastFallthrough = fallthrough;
}

// Who is under the pointer: only while it is over the window and inside the scene's viewport
// (bounds inclusive).
void MouseManager::collectUnderPointer(EntityList& list) {
    const double sx = context::stagePointerX();
    const double sy = context::stagePointerY();
    const Scene* scene = get_scene();
    // The far edges in floating point: a scene's position and size may lie anywhere in the
    // 32-bit range, and their integer sum would overflow.
    if (scene && Mouse::_mouseOnScreen && sx >= scene->x && sy >= scene->y &&
        sx <= static_cast<double>(scene->x) + scene->get_width() &&
        sy <= static_cast<double>(scene->y) + scene->get_height()) {
        scene->collidePointInto(get_type(), scene->get_mouseX(), scene->get_mouseY(), list);
    }
}

// The fall-through cut: everything after the first registered entity that blocks is dropped.
// Whether the pointer falls through to the default.
bool MouseManager::cutAtFirstBlocker(EntityList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::shared_ptr<MouseData> data = dataOf(list[i].get());
        if (data && !data->fallThrough) {
            list.resize(i + 1);
            return false;
        }
    }
    return true;
}

// Calls the `which` callback of each registered entity of the list, but for those also in
// `unlessIn`. The lists are walked by position and each entity held for its call, so callbacks
// that change the registrations (or clear the manager) never leave a dangling element.
void MouseManager::callEach(const EntityList& list, MouseData::Callback MouseData::*which,
                            const EntityList* unlessIn) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::shared_ptr<Entity> entity = list[i];
        const std::shared_ptr<MouseData> data = dataOf(entity.get());
        if (data && (*data).*which && !(unlessIn && listed(*unlessIn, entity.get()))) call((*data).*which);
    }
}

void MouseManager::callWheel(const EntityList& list) {
    const int delta = Mouse::get_mouseWheelDelta();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::shared_ptr<Entity> entity = list[i];
        const std::shared_ptr<MouseData> data = dataOf(entity.get());
        if (data && data->onWheel) {
            const MouseData::WheelCallback held = data->onWheel;
            held(delta);
        }
    }
}

// The default registration: entered, pressed and released while the pointer falls through,
// left once it stops doing so.
void MouseManager::callDefault(bool fallthrough) {
    if (fallthrough && _default) {
        const std::shared_ptr<MouseData> fallback = _default;
        if (fallback->onEnter && !_lastFallthrough) call(fallback->onEnter);
        if (fallback->onPress && Mouse::mousePressed) call(fallback->onPress);
        if (fallback->onRelease && Mouse::mouseReleased) call(fallback->onRelease);
    } else if (!fallthrough && _lastFallthrough && _default && _default->onExit) {
        const std::shared_ptr<MouseData> fallback = _default;
        call(fallback->onExit);
    }
}

void MouseData::registerClass(dynamic::Registry& registry) {
    registry.klass<MouseData>("rovurivo.input.MouseData")
        .constructor<std::shared_ptr<Entity>, Callback, Callback, Callback, Callback, WheelCallback, bool>()
        .field("entity", &MouseData::entity)
        .field("onPress", &MouseData::onPress)
        .field("onRelease", &MouseData::onRelease)
        .field("onEnter", &MouseData::onEnter)
        .field("onExit", &MouseData::onExit)
        .field("onWheel", &MouseData::onWheel)
        .field("fallThrough", &MouseData::fallThrough);
}

std::shared_ptr<MouseManager> MouseManager::fromArgument(dynamic::Args args, std::size_t index, const char* cls) {
    auto m = dynamic::Convert<std::shared_ptr<MouseManager>>::from(dynamic::arg(args, index));
    if (!m)
        throw std::runtime_error(std::string(cls) + " needs a MouseManager as its " + (index == 0 ? "first" : "second") +
                                 " argument");
    return m;
}

void MouseManager::registerClass(dynamic::Registry& registry) {
    MouseData::registerClass(registry);
    registry.klass<MouseManager>("rovurivo.input.MouseManager")
        .extends("rovurivo.Entity")
        .factory([](dynamic::Args) { return MouseManager::create(); })
        .field("_default", &MouseManager::_default)
        .field("_lastFallthrough", &MouseManager::_lastFallthrough)
        .method("add", &MouseManager::add)
        .method("addDefault", &MouseManager::addDefault)
        .method("remove", &MouseManager::remove)
        .method("getData", &MouseManager::getData)
        .method("clear", &MouseManager::clear)
        .method("update", &MouseManager::update);
}

}  // namespace rovurivo::input
