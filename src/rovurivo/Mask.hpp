#pragma once
// The base of every collision shape. It knows the entity it belongs to and picks, for any pair
// of masks, the function that tests the pair from the two masks' tables keyed by class name.
// A plain Mask is exactly its parent entity's box.

#include <functional>
#include <map>
#include <memory>

#include "dynamic/Object.hpp"
#include <string>

namespace rovurivo {

class Camera;
class Entity;

class Mask : public dynamic::Object {
public:
    using Handler = std::function<bool(Mask&)>;

    Mask();
    virtual ~Mask() = default;
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    std::string _class = "rovurivo.Mask";
    std::map<std::string, Handler, std::less<>> _check;

    // Null while no entity owns the mask.
    Entity* get_parent() const;
    // Stores the parent (null: the shared empty entity) and brings the shape up to date.
    virtual Entity* set_parent(Entity* value);

    virtual bool collide(Mask& mask);
    virtual bool collideMask(Mask& other);
    virtual void debugDraw(Camera& camera) {}
    virtual void update() {}

    // The stored parent, never null: the shared empty entity stands for a missing parent.
    Entity& parentEntity() const;

private:
    Entity* _parent = nullptr;  // null here means the shared empty entity
};

}  // namespace rovurivo
