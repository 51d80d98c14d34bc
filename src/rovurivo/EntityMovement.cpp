// Movement of an entity by whole pixels. The fractional part of every displacement is kept in
// _moveX, _moveY and added to the next move. With solid types the destination is tested first
// and the entity walks pixel by pixel only when it is blocked (or always, when sweeping), asking
// moveCollideX / moveCollideY at each obstacle whether to stop.

#include <cmath>

#include "num/Numbers.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/math/MathUtil.hpp"

namespace rovurivo {

void Entity::moveBy(double mx, double my, const SolidType& solidType, bool sweep) {
    Extra& sub = extra();
    // A move that is no finite number would walk the pixels of the lowest 32-bit integer, now and
    // at every later move (its remainder kept): it is refused, and the entity stays as it was.
    if (!std::isfinite(sub.moveX + mx)) notFinite("move", sub.moveX + mx);
    if (!std::isfinite(sub.moveY + my)) notFinite("move", sub.moveY + my);
    sub.moveX += mx;
    sub.moveY += my;
    std::int32_t dx = num::round(sub.moveX);
    std::int32_t dy = num::round(sub.moveY);
    sub.moveX -= dx;
    sub.moveY -= dy;
    if (solidType.isNull()) {
        set_x(get_x() + dx);
        set_y(get_y() + dy);
        return;
    }
    if (dx != 0) {
        if (get_collidable() && (sweep || collideTypes(solidType, get_x() + dx, get_y()))) {
            const std::int32_t sign = dx > 0 ? 1 : -1;
            while (dx != 0) {
                if (auto e = collideTypes(solidType, get_x() + sign, get_y())) {
                    if (moveCollideX(e)) break;
                }
                set_x(get_x() + sign);
                dx -= sign;
            }
        } else {
            set_x(get_x() + dx);
        }
    }
    if (dy != 0) {
        if (get_collidable() && (sweep || collideTypes(solidType, get_x(), get_y() + dy))) {
            const std::int32_t sign = dy > 0 ? 1 : -1;
            while (dy != 0) {
                if (auto e = collideTypes(solidType, get_x(), get_y() + sign)) {
                    if (moveCollideY(e)) break;
                }
                set_y(get_y() + sign);
                dy -= sign;
            }
        } else {
            set_y(get_y() + dy);
        }
    }
}

void Entity::moveTo(double tx, double ty, const SolidType& solidType, bool sweep) {
    moveBy(tx - get_x(), ty - get_y(), solidType, sweep);
}

void Entity::moveTowards(double tx, double ty, double amount, const SolidType& solidType, bool sweep) {
    _point.x = tx - get_x();
    _point.y = ty - get_y();
    const double sq = _point.x * _point.x + _point.y * _point.y;
    if (sq > amount * amount && !(_point.x == 0 && _point.y == 0)) {
        const double k = amount / std::sqrt(sq);
        _point.x *= k;
        _point.y *= k;
    }
    // Read out before the move: an override or a hook may run another moveTowards.
    const double px = _point.x, py = _point.y;
    moveBy(px, py, solidType, sweep);
}

void Entity::moveAtAngle(double angle, double amount, const SolidType& solidType, bool sweep) {
    const double a = angle * math::MathUtil::get_RAD();
    moveBy(std::cos(a) * amount, std::sin(a) * amount, solidType, sweep);
}

bool Entity::moveCollideX(const std::shared_ptr<Entity>&) { return true; }

bool Entity::moveCollideY(const std::shared_ptr<Entity>&) { return true; }

}  // namespace rovurivo
