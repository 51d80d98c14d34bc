// Box, origin and placement helpers of an entity: the box from numbers or from another object
// read by name, the origin, centring the graphic in the box, keeping the entity inside a range
// and stacking graphics.

#include "dynamic/Access.hpp"
#include "dynamic/Dynamic.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"

namespace rovurivo {

namespace {

// The number read by name from o, truncated; an absent member or null reads 0, and a read that
// fails gives the fallback instead.
std::int32_t readTruncated(const dynamic::Dynamic& o, const char* name, std::int32_t fallback) {
    try {
        return num::toInt(dynamic::get(o, name).toFloat());
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

void Entity::setHitbox(std::int32_t w, std::int32_t h, std::int32_t ox, std::int32_t oy) {
    set_width(w);
    set_height(h);
    originX = ox;
    originY = oy;
}

void Entity::setHitboxTo(const dynamic::Dynamic& o) {
    set_width(readTruncated(o, "width", 0));
    set_height(readTruncated(o, "height", 0));
    const std::int32_t ox = readTruncated(o, "x", 0);
    originX = readTruncated(o, "originX", num::neg(ox));
    const std::int32_t oy = readTruncated(o, "y", 0);
    originY = readTruncated(o, "originY", num::neg(oy));
}

void Entity::setOrigin(std::int32_t ox, std::int32_t oy) {
    originX = ox;
    originY = oy;
}

void Entity::centerOrigin() {
    originX = num::toInt(width * 0.5);
    originY = num::toInt(height * 0.5);
}

void Entity::centerGraphicInRect() {
    if (!_graphic) return;
    _graphic->x = width * 0.5;
    _graphic->y = height * 0.5;
}

void Entity::clampHorizontal(double left, double right, double padding) {
    if (left + padding > get_x() - originX) set_x(originX + left + padding);
    if ((get_x() - originX) + width > right - padding) set_x(originX + (right - width) - padding);
}

void Entity::clampVertical(double top, double bottom, double padding) {
    if (top + padding > get_y() - originY) set_y(originY + top + padding);
    if ((get_y() - originY) + height > bottom - padding) set_y(originY + (bottom - height) - padding);
}

std::shared_ptr<Graphic> Entity::addGraphic(std::shared_ptr<Graphic> g) {
    if (!_graphic) {
        set_graphic(g);
    } else if (auto list = std::dynamic_pointer_cast<graphics::Graphiclist>(_graphic)) {
        list->add(g);
    } else {
        auto made = Graphic::make<graphics::Graphiclist>();
        made->add(_graphic);
        made->add(g);
        set_graphic(std::move(made));
    }
    return g;
}

}  // namespace rovurivo
