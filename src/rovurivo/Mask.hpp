#pragma once
// The base of every collision shape. It knows the entity it belongs to and picks, for any pair
// of masks, the function that tests the pair from the two masks' tables keyed by the masks'
// full class names. A plain Mask is exactly its parent entity's box.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "dynamic/Object.hpp"
#include "rovurivo/math/Projection.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {

class Camera;
class DebugDrawContext;
class Entity;

class Mask : public dynamic::Object {
public:
    // A handler tests this mask against the other mask of the pair.
    using Handler = std::function<bool(Mask&)>;

    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    Mask() : Mask("rovurivo.Mask") {}
    virtual ~Mask() = default;
    // Handlers are bound to the instance: a mask is neither copied nor moved.
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    // The mask list this mask is a member of, kept by the list; not owned.
    Mask* list = nullptr;
    std::string _class;
    std::map<std::string, Handler, std::less<>> _check;

    // Null while no entity owns the mask.
    Entity* get_parent() const;
    // Stores the parent (null: the shared empty entity), then brings the shape up to date.
    // Returns the argument.
    virtual Entity* set_parent(Entity* value);

    // Does this mask overlap `mask`? This mask's handler for the other's class, else the other's
    // handler for this mask's class, else false.
    virtual bool collide(Mask& mask);
    // The strict box test of the two parents.
    virtual bool collideMask(Mask& other);
    // `other` is a mask list: its own collide decides.
    virtual bool collideMasklist(Mask& other);
    virtual void debugDraw(Camera& camera);
    virtual void update() {}
    // The parent's box projected on the axis, relative to the parent's position.
    virtual void project(const math::Vector2& axis, math::Projection& projection);

    // The stored parent, never null: the shared empty entity stands for a missing parent.
    Entity& parentEntity() const;

    // The context shared by every mask's debug outline, made on first read (line thickness 2).
    static std::shared_ptr<DebugDrawContext> get_drawContext();
    static void set_drawContext(std::shared_ptr<DebugDrawContext> value) { _drawContext = std::move(value); }

protected:
    // A subclass passes its own full dotted class name (e.g. "rovurivo.masks.Hitbox") and then
    // adds its handlers to `_check`.
    explicit Mask(std::string className);

private:
    Entity* _parent = nullptr;  // null here means the shared empty entity
    static std::shared_ptr<DebugDrawContext> _drawContext;
};

}  // namespace rovurivo
