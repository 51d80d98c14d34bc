#include "rovurivo/Mask.hpp"

#include "rovurivo/Entity.hpp"

namespace rovurivo {

Mask::Mask() {
    _check["rovurivo.Mask"] = [this](Mask& other) { return collideMask(other); };
}

Entity* Mask::get_parent() const { return _parent; }

Entity* Mask::set_parent(Entity* value) {
    _parent = value;
    update();
    return value;
}

Entity& Mask::parentEntity() const { return _parent ? *_parent : *Entity::_EMPTY; }

bool Mask::collide(Mask& mask) {
    if (auto it = _check.find(mask._class); it != _check.end()) return it->second(mask);
    if (auto it = mask._check.find(_class); it != mask._check.end()) return it->second(*this);
    return false;
}

bool Mask::collideMask(Mask& other) {
    const Entity& p = parentEntity();
    const Entity& q = other.parentEntity();
    const double px = p.get_x(), py = p.get_y(), qx = q.get_x(), qy = q.get_y();
    return px - p.originX + p.get_width() > qx - q.originX && py - p.originY + p.get_height() > qy - q.originY &&
           qx - q.originX + q.get_width() > px - p.originX && qy - q.originY + q.get_height() > py - p.originY;
}

}  // namespace rovurivo
