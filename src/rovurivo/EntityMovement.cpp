// Movement of an entity by whole pixels. The fractional part of every displacement is kept in
// _moveX, _moveY and added to the next move. With solid types the destination is tested first
// and the entity walks pixel by pixel only when it is blocked (or always, when sweeping), asking
// moveCollideX / moveCollideY at each obstacle whether to stop.
//
// A walk may be long (a script's move of a billion pixels), and a test at each pixel held the
// game for minutes. So the walk looks ahead: a stretch in which no test could meet the box of
// any entity of the solid types (nothing there to meet, or all of it behind) is crossed at
// once, to the same place the single steps reach; only where a box can be met are the pixels
// tested one by one. Those tests are what a move costs a script's budget.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "hscript/Interp.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/EntityBox.hpp"
#include "rovurivo/EntityChain.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/math/MathUtil.hpp"

namespace rovurivo {

namespace {

// Single steps after a look ahead that found nothing to cross before the next is taken, at
// first and at most: walking through a box, the look ahead (a walk over the solid types, as a
// test is) is made less and less often.
constexpr std::uint32_t kFirstLookAfter = 8;
constexpr std::uint32_t kLongestLookAfter = 4096;

// What a test at one pixel costs a script, in steps of its budget: a collision test of masks
// takes about as long as sixteen plain statements (a test of a grid's box, half a microsecond),
// and each entity of the solid types it looks at a quarter of one.
constexpr std::uint64_t kTestSteps = 16;
constexpr std::uint64_t kEntitiesPerStep = 4;

// Whether `e` stands where it does because `self` does (a part of it): placed for a test, self
// moves it too, so the look ahead cannot take its box as fixed.
bool follows(const Entity& e, const Entity& self) {
    for (auto p = e.get_parent(); p; p = p->get_parent())
        if (p.get() == &self) return true;
    return false;
}

}  // namespace

std::uint32_t Entity::clearSteps(const SolidType& types, bool alongX, std::int32_t sign, std::uint32_t most,
                                 std::uint64_t& looked) {
    using entitybox::high;
    using entitybox::low;
    looked = 0;
    // A test finds nothing then (collide).
    if (!_scene || !get_collidable() || types.isNull()) return most;
    // A composed place is set through the parent, and the sums of single steps differ.
    if (composed()) return 0;
    const double at = alongX ? get_x() : get_y(), across = alongX ? get_y() : get_x();
    const std::int32_t o = alongX ? originX : originY, size = alongX ? width : height;
    const std::int32_t oAcross = alongX ? originY : originX, sizeAcross = alongX ? height : width;
    const double first = num::addRepeated(at, sign, 1);
    auto scan = [&](const std::string& type) {
        const std::shared_ptr<EntityChain> list = _scene->entitiesForType(type);
        if (!list) return;
        looked += list->size();
        for (auto it = list->begin(); it != list->end() && most > 0; ++it) {
            const std::shared_ptr<Entity> e = *it;
            if (e.get() == this || !e->get_collidable()) continue;
            if (e->composed() && follows(*e, *this)) {
                most = 0;
                return;
            }
            const double eAt = alongX ? e->get_x() : e->get_y(), eAcross = alongX ? e->get_y() : e->get_x();
            const std::int32_t eo = alongX ? e->originX : e->originY, esize = alongX ? e->width : e->height;
            const std::int32_t eoAcross = alongX ? e->originY : e->originX;
            const std::int32_t esizeAcross = alongX ? e->height : e->width;
            // Across the walk nothing moves: a box that does not overlap there is never met.
            if (!(high(across, oAcross, sizeAcross) > low(eAcross, eoAcross) &&
                  high(eAcross, eoAcross, esizeAcross) > low(across, oAcross)))
                continue;
            // Along it, the edge the walk leaves behind only moves away from e (e is behind if
            // it is clear of that edge at the first step), and the one it leads with only moves
            // towards e: the steps before it reaches e are the free ones.
            const bool behind = sign > 0 ? !(high(eAt, eo, esize) > low(first, o)) : !(high(first, o, size) > low(eAt, eo));
            if (behind) continue;
            auto clear = [&](double p) {
                return sign > 0 ? !(high(p, o, size) > low(eAt, eo)) : !(high(eAt, eo, esize) > low(p, o));
            };
            // The free steps as the distance gives them, two short for what the sums round;
            // taken only when the steps themselves end clear of e there.
            const double gap = sign > 0 ? low(eAt, eo) - high(at, o, size) : low(at, o) - high(eAt, eo, esize);
            const double free = std::floor(gap) - 2;
            std::uint32_t n = 0;
            if (free >= static_cast<double>(most))
                n = most;
            else if (free >= 1)
                n = static_cast<std::uint32_t>(free);
            if (n > 0 && !clear(num::addRepeated(at, sign, n))) n = 0;
            most = std::min(most, n);
        }
    };
    const SolidType::Types& t = types.types();
    if (t.isL())
        scan(t.left());
    else
        for (const std::string& name : t.right()) scan(name);
    return most;
}

void Entity::walk(const SolidType& types, bool alongX, std::int32_t d) {
    const std::int32_t sign = d > 0 ? 1 : -1;
    // |d|, also for the lowest 32-bit integer.
    std::uint32_t left = d > 0 ? static_cast<std::uint32_t>(d) : 0u - static_cast<std::uint32_t>(d);
    std::uint32_t lookIn = 0, lookAfter = kFirstLookAfter;
    std::uint64_t looked = 0;  // entities of the solid types at the last look ahead
    while (left > 0) {
        if (lookIn == 0) {
            if (const std::uint32_t free = clearSteps(types, alongX, sign, left, looked)) {
                if (alongX)
                    set_x(num::addRepeated(get_x(), sign, free));
                else
                    set_y(num::addRepeated(get_y(), sign, free));
                left -= free;
                lookAfter = kFirstLookAfter;
                continue;
            }
            lookIn = lookAfter;
            lookAfter = std::min(lookAfter * 2, kLongestLookAfter);
        }
        --lookIn;
        // Refused on a script's budget before the test, with the walk as far as it got.
        hscript::chargeHostWork(kTestSteps + looked / kEntitiesPerStep);
        if (alongX) {
            if (auto e = collideTypes(types, get_x() + sign, get_y()))
                if (moveCollideX(e)) break;
            set_x(get_x() + sign);
        } else {
            if (auto e = collideTypes(types, get_x(), get_y() + sign))
                if (moveCollideY(e)) break;
            set_y(get_y() + sign);
        }
        --left;
    }
}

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
        if (get_collidable() && (sweep || collideTypes(solidType, get_x() + dx, get_y())))
            walk(solidType, true, dx);
        else
            set_x(get_x() + dx);
    }
    if (dy != 0) {
        if (get_collidable() && (sweep || collideTypes(solidType, get_x(), get_y() + dy)))
            walk(solidType, false, dy);
        else
            set_y(get_y() + dy);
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
