#pragma once
// For the collision queries: saves an entity's composed position into its _x, _y, places it at a
// test position and puts it back when the scope ends, also when a mask throws.

#include "rovurivo/Entity.hpp"

namespace rovurivo {

class EntityPlacedAt {
public:
    EntityPlacedAt(Entity& e, double px, double py) : _e(e) {
        _e.set__x(_e.get_x());
        _e.set__y(_e.get_y());
        _e.set_x(px);
        _e.set_y(py);
    }
    ~EntityPlacedAt() {
        _e.set_x(_e.get__x());
        _e.set_y(_e.get__y());
    }
    EntityPlacedAt(const EntityPlacedAt&) = delete;
    EntityPlacedAt& operator=(const EntityPlacedAt&) = delete;

private:
    Entity& _e;
};

}  // namespace rovurivo
