#include "rovurivo/Entity.hpp"
#include "rovurivo/EntityPlacedAt.hpp"

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"

namespace rovurivo {

std::shared_ptr<Entity> Entity::_EMPTY;
math::Vector2 Entity::_point;

Entity::Entity(double x, double y, std::shared_ptr<Graphic> graphic_, std::shared_ptr<Mask> mask) {
    set_x(x);
    set_y(y);
    originX = 0;
    originY = 0;
    set_height(0);
    set_width(0);
    _moveX = 0;
    _moveY = 0;
    _type.clear();
    _name.clear();
    HITBOX = std::make_shared<Mask>();
    // The layer starts at 0; assigning 0 again changes nothing, in this class or a subclass.
    Entity::set_layer(0);
    if (graphic_) graphic = std::move(graphic_);
    if (mask) set_mask(std::move(mask));
    HITBOX->set_parent(this);
}

Entity::~Entity() {
    if (HITBOX && HITBOX->get_parent() == this) HITBOX->set_parent(nullptr);
    if (_mask && _mask->get_parent() == this) _mask->set_parent(nullptr);
}

bool Entity::get_active() const {
    if (!active) return false;
    auto p = parent.lock();
    return !p || p->get_active();
}

bool Entity::get_visible() const {
    if (!visible) return false;
    auto p = parent.lock();
    return !p || p->get_visible();
}

bool Entity::get_collidable() const {
    if (!collidable) return false;
    auto p = parent.lock();
    return !p || p->get_collidable();
}

bool Entity::get_enabled() const { return get_active() && get_visible() && get_collidable(); }

bool Entity::set_enabled(bool v) {
    set_collidable(v);
    set_visible(v);
    set_active(v);
    return v;
}

double Entity::get_x() const {
    double v = _localXStore;
    if (auto p = parent.lock()) v += p->get_x();
    if (followCamera) v += followCamera->x;
    return v;
}

double Entity::set_x(double v) {
    if (auto p = parent.lock()) v -= p->get_x();
    if (followCamera) v -= followCamera->x;
    _localXStore = v;
    return v;
}

double Entity::get_y() const {
    double v = _localYStore;
    if (auto p = parent.lock()) v += p->get_y();
    if (followCamera) v += followCamera->y;
    return v;
}

double Entity::set_y(double v) {
    if (auto p = parent.lock()) v -= p->get_y();
    if (followCamera) v -= followCamera->y;
    _localYStore = v;
    return v;
}

double Entity::get_localX() const {
    auto p = parent.lock();
    return get_x() - (p ? p->get_x() : 0);
}

double Entity::set_localX(double v) {
    auto p = parent.lock();
    return set_x(v + (p ? p->get_x() : 0));
}

double Entity::get_localY() const {
    auto p = parent.lock();
    return get_y() - (p ? p->get_y() : 0);
}

double Entity::set_localY(double v) {
    auto p = parent.lock();
    return set_y(v + (p ? p->get_y() : 0));
}

std::int32_t Entity::set_layer(std::int32_t value) {
    if (value == _layer) return _layer;
    if (_scene) {
        auto me = self<Entity>();
        _scene->removeRender(me);
        _layer = value;
        _scene->addRender(me);
    } else {
        _layer = value;
    }
    return _layer;
}

const std::string& Entity::set_type(const std::string& value) {
    if (value == _type) return _type;
    if (!_scene) {
        _type = value;
        return _type;
    }
    auto me = self<Entity>();
    if (!_type.empty()) _scene->removeType(me);
    _type = value;
    if (!value.empty()) _scene->addType(me);
    return _type;
}

const std::string& Entity::set_name(const std::string& value) {
    if (value == _name) return _name;
    if (!_scene) {
        _name = value;
        return _name;
    }
    if (!_name.empty()) _scene->unregisterName(*this);
    _name = value;
    if (!value.empty()) _scene->registerName(self<Entity>());
    return _name;
}

const std::shared_ptr<Mask>& Entity::set_mask(std::shared_ptr<Mask> value) {
    if (value == _mask) return _mask;
    if (_mask) _mask->set_parent(nullptr);
    _mask = std::move(value);
    if (_mask) _mask->set_parent(this);
    return _mask;
}

std::shared_ptr<Camera> Entity::set_camera(std::shared_ptr<Camera> value) {
    camera = std::move(value);
    return camera;
}

void Entity::render(Camera& cam) {
    if (!graphic || !graphic->get_visible()) return;
    if (graphic->relative)
        math::Vector2::setTo(_point, get_x(), get_y());
    else
        math::Vector2::setTo(_point, 0, 0);
    graphic->doRender(_point, cam);
}

bool Entity::shouldUpdate() {
    if (skipFrames == 0) return true;
    _frames = num::add(_frames, 1);
    if (num::mod(_frames, skipFrames) == 0) {
        _frames = num::mod(_frames, skipFrames);
        return true;
    }
    return false;
}


bool Entity::collideRect(double px, double py, double rX, double rY, double rWidth, double rHeight) {
    const double left = px - originX, top = py - originY;
    if (!(left + width >= rX && top + height >= rY && rX + rWidth >= left && rY + rHeight >= top)) return false;
    if (!_mask) return true;
    EntityPlacedAt place(*this, px, py);
    Entity& probe = *ZAZ::entity;
    probe.set_x(rX);
    probe.set_y(rY);
    probe.set_width(num::toInt(rWidth));
    probe.set_height(num::toInt(rHeight));
    return _mask->collide(*probe.HITBOX);
}

bool Entity::collidePoint(double px, double py, double pX, double pY) {
    const double left = px - originX, top = py - originY;
    if (!(pX >= left && pY >= top && pX < left + width && pY < top + height)) return false;
    if (!_mask) return true;
    EntityPlacedAt place(*this, px, py);
    Entity& probe = *ZAZ::entity;
    probe.set_x(pX);
    probe.set_y(pY);
    probe.set_width(1);
    probe.set_height(1);
    return _mask->collide(*probe.HITBOX);
}

}  // namespace rovurivo
