// Distances from an entity to another entity, a point or a rectangle, and the entity's debug
// outline (its box or its mask's outline, then a marker at its position).

#include <cmath>

#include "rovurivo/Camera.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/math/MathUtil.hpp"

namespace rovurivo {

// With useHitboxes false this measures between the two positions, ignoring origins and sizes; with
// it true, between the two boxes, whether or not either entity has a mask.
double Entity::distanceFrom(const Entity& e, bool useHitboxes) const {
    if (!useHitboxes) {
        const double dx = get_x() - e.get_x(), dy = get_y() - e.get_y();
        return std::sqrt(dx * dx + dy * dy);
    }
    // A box starts at the position minus the origin: x 100 with originX 8 and width 16 spans 92 to
    // 108.
    return math::MathUtil::distanceRects(get_x() - originX, get_y() - originY, width, height, e.get_x() - e.originX,
                                         e.get_y() - e.originY, e.width, e.height);
}

double Entity::distanceToPoint(double px, double py, bool useHitbox) const {
    if (!useHitbox) {
        const double dx = get_x() - px, dy = get_y() - py;
        return std::sqrt(dx * dx + dy * dy);
    }
    return math::MathUtil::distanceRectPoint(px, py, get_x() - originX, get_y() - originY, width, height);
}

// Unlike the two methods above there is no position-only mode: the entity always counts as its
// box.
double Entity::distanceToRect(double rx, double ry, double rwidth, double rheight) const {
    return math::MathUtil::distanceRects(rx, ry, rwidth, rheight, get_x() - originX, get_y() - originY, width, height);
}

void Entity::debugDraw(Camera& camera, bool selected) {
    const std::shared_ptr<DebugDrawContext> ctx = Mask::get_drawContext();
    const double sx = camera.get_screenScaleX(), sy = camera.get_screenScaleY();
    const std::shared_ptr<Mask>& mask = get_mask();
    // Without a mask, an entity that is not collidable or has no area gets just the marker; a mask
    // is drawn even when the entity is not collidable.
    if (!mask && width > 0 && height > 0 && get_collidable()) {
        // World to screen: x 100, camera.x 60, originX 8 and scale 2 give (100 - 60 - 8) * 2 = 64.
        const double rx = (get_x() - camera.x - originX) * sx, ry = (get_y() - camera.y - originY) * sy;
        ctx->setColor(0xFF0000, 0.065);
        ctx->rectFilled(rx, ry, width * sx, height * sy);
        ctx->setColor(0xFF0000, 0.25);
        ctx->rect(rx, ry, width * sx, height * sy);
    } else if (mask) {
        mask->debugDraw(camera);
    }
    // The origin is left out here, so the marker shows the position itself, not the box's corner.
    ctx->setColor(selected ? 0x00FF00 : 0xFFFFFF, 1);
    ctx->circle((get_x() - camera.x) * sx, (get_y() - camera.y) * sy, 3, 8, 1, 1);
}

}  // namespace rovurivo
