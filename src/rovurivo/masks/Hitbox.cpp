// The box mask: its fields, its tests, projection, debug drawing, and its members by name.

#include "rovurivo/masks/Hitbox.hpp"

#include <limits>

#include "rovurivo/Camera.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/Entity.hpp"
#include "num/Numbers.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "dynamic/Access.hpp"

namespace rovurivo::masks {

// The handler is stored under this class's full name and casts without a check, so a mask that
// announces this name must really be a Hitbox. The closure captures `this`, so it belongs to this
// one object.
Hitbox::Hitbox(std::string className, std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y)
    : Mask(std::move(className)), _width(width), _height(height), _x(x), _y(y) {
    _check["rovurivo.masks.Hitbox"] = [this](Mask& other) { return collideHitbox(static_cast<Hitbox&>(other)); };
}

// An equal value returns early, so a repeated assignment triggers no recomputation. The list is
// asked first: a mask held by a list leaves the entity's box to the list, and only a mask outside
// one hands over its own box through update. With neither, the value is just stored.
std::int32_t Hitbox::setBoxField(std::int32_t& field, std::int32_t value) {
    if (value == field) return value;
    field = value;
    if (list)
        list->update();
    else if (get_parent())
        update();
    return field;
}

std::int32_t Hitbox::set_x(std::int32_t value) { return setBoxField(_x, value); }
std::int32_t Hitbox::set_y(std::int32_t value) { return setBoxField(_y, value); }
std::int32_t Hitbox::set_width(std::int32_t value) { return setBoxField(_width, value); }
std::int32_t Hitbox::set_height(std::int32_t value) { return setBoxField(_height, value); }

bool Hitbox::collideHitbox(Hitbox& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    const double px = _x + p.get_x(), py = _y + p.get_y();
    const double ox = other._x + o.get_x(), oy = other._y + o.get_y();
    // All four comparisons are strict. A box with its left edge at 0 and width 10 misses one whose
    // left edge is at 10, because 10 > 10 fails; at 9 they overlap, given a vertical overlap too.
    return px + _width > ox && py + _height > oy && px < ox + other._width && py < oy + other._height;
}

bool Hitbox::collideMask(Mask& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    const double px = _x + p.get_x(), py = _y + p.get_y();
    // An entity's origin is subtracted from its position, while a mask's offset is added; update
    // keeps the two in agreement by negating the offset.
    const double ox = o.get_x() - o.originX, oy = o.get_y() - o.originY;
    return px + _width > ox && py + _height > oy && px < ox + o.width && py < oy + o.height;
}

// Starting from opposite infinities lets the first corner set both ends. A box 10 wide and 20 high
// at offset (-5, -5) gives -5 to 5 on the axis (1, 0). The entity's position is left out, so a
// caller comparing two masks has to add the distance between their entities.
void Hitbox::project(const math::Vector2& axis, math::Projection& projection) {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    // The sums are formed as integers (64-bit here, so they cannot overflow) before the dot product.
    const std::int64_t x0 = _x, y0 = _y, x1 = std::int64_t(_x) + _width, y1 = std::int64_t(_y) + _height;
    const std::int64_t corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (const auto& c : corners) {
        const double cur = double(c[0]) * axis.x + double(c[1]) * axis.y;
        if (cur < min) min = cur;
        if (cur > max) max = cur;
    }
    projection.min = min;
    projection.max = max;
}

// Does nothing without an entity, and then the list is not told either; setBoxField calls the list
// directly for that reason.
void Hitbox::update() {
    Entity* p = get_parent();
    if (!p) return;
    // With _x at -8 the origin becomes 8, so an entity at 100 has its left edge at 100 - 8 = 92,
    // the same as the mask's 100 + -8.
    p->originX = num::neg(_x);
    p->originY = num::neg(_y);
    p->set_width(_width);
    p->set_height(_height);
    if (list) list->update();
}

void Hitbox::debugDraw(Camera& camera) {
    Entity* p = get_parent();
    if (!p) return;
    auto ctx = get_drawContext();
    const double sx = camera.get_screenScaleX(), sy = camera.get_screenScaleY();
    // The offset comes from the virtual getters, so a subclass that reports another corner is
    // outlined there. The camera is subtracted before scaling, which turns world units into screen
    // pixels.
    const double X = (p->get_x() - camera.x + get_x()) * sx;
    const double Y = (p->get_y() - camera.y + get_y()) * sy;
    const double W = _width * sx, H = _height * sy;
    ctx->setColor(0xFF0000, 0.25);
    ctx->rectFilled(X, Y, W, H);
    ctx->setColor(0xFF0000, 0.5);
    ctx->rect(X, Y, W, H);
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::objectArg;
}  // namespace

// The underscored names reach the fields directly and bypass the change rule; the plain names go
// through the setters, which also refresh the list or the entity.
void Hitbox::registerClass(dynamic::Registry& r) {
    r.klass<Hitbox>("rovurivo.masks.Hitbox")
        .extends("rovurivo.Mask")
        .constructor<std::int32_t, std::int32_t, std::int32_t, std::int32_t>(dynamic::defaults(1, 1, 0, 0))
        .field("_width", &Hitbox::_width)
        .field("_height", &Hitbox::_height)
        .field("_x", &Hitbox::_x)
        .field("_y", &Hitbox::_y)
        .property("x", &Hitbox::get_x, &Hitbox::set_x)
        .property("y", &Hitbox::get_y, &Hitbox::set_y)
        .property("width", &Hitbox::get_width, &Hitbox::set_width)
        .property("height", &Hitbox::get_height, &Hitbox::set_height)
        .method("collideHitbox", [](Hitbox& h, Args a) -> Dynamic {
            return Dynamic(h.collideHitbox(objectArg<Hitbox>(a, 0, "Hitbox.collideHitbox", "a box mask")));
        });
}

}  // namespace rovurivo::masks
