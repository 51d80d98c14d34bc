// The by-name table of the entity operations defined outside the entity's core, and the
// registration of the graphic and mask bases, the cursor and the picture sources.

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Cursor.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/EntityClasses.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/ImageType.hpp"
#include "rovurivo/Mask.hpp"

namespace rovurivo {

using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;

namespace {

// Null: none; a text: one type; an array: type names in order.
SolidType solidArg(const Dynamic& v, const char* fn) {
    // Null gives an empty SolidType. Null, text and array are tried in turn, so any other kind of
    // value falls through to the throw, whose message carries the calling method's name from fn.
    if (v.isNull()) return {};
    if (auto s = v.stringPtr()) return SolidType(*s);
    if (auto a = v.asArray()) {
        std::vector<std::string> names;
        // The elements are not checked to be texts: each goes through toString, whatever it is. An
        // empty array gives a SolidType built from an empty list of names.
        for (const Dynamic& n : *a) names.push_back(n.toString());
        return SolidType(std::move(names));
    }
    throw dynamic::Error(std::string("Entity.") + fn + ": the solid type is neither a type name nor an array of them");
}

// The result is never null, which the callers rely on when they dereference it or pass it on. The
// message names argument 1, so this fits only a method's first argument, index 0 in Args.
std::shared_ptr<Entity> entityArg(const Dynamic& v, const char* fn) {
    auto e = v.asObject<Entity>();
    if (!e) throw dynamic::Error(std::string("Entity.") + fn + ": argument 1 is not an entity");
    return e;
}

// Returns the script's own array by reference, so that what collectInto appends reaches the
// script. The reference is good only while v still holds that array.
dynamic::Array& arrayArg(const Dynamic& v, const char* fn) {
    auto a = v.asArray();
    if (!a) throw dynamic::Error(std::string("Entity.") + fn + ": the array argument is not an array");
    return *a;
}

// Takes an array and nothing else, where solidArg also accepts null or a single text.
std::vector<std::string> namesArg(const Dynamic& v, const char* fn) {
    std::vector<std::string> names;
    for (const Dynamic& n : arrayArg(v, fn)) names.push_back(n.toString());
    return names;
}

// Appends the hits found into the script's array, after what it holds.
template <class Query>
Dynamic collectInto(const Dynamic& target, const char* fn, Query&& query) {
    // The target is checked before the query runs, so a wrong target throws without any collision
    // work done.
    dynamic::Array& out = arrayArg(target, fn);
    // The query fills a typed list of its own, because the script's array holds Dynamic values. If
    // the query throws, the script's array is still as it was.
    std::vector<std::shared_ptr<Entity>> hits;
    query(hits);
    for (auto& h : hits) out.emplace_back(std::move(h));
    return {};
}

Dynamic pointRecord(const math::Vector2& p) { return Dynamic::record({{"x", Dynamic(p.x)}, {"y", Dynamic(p.y)}}); }

}  // namespace

// Members whose parameters the registry converts itself are given as plain pointers. The lambdas
// unpack Args by hand, mostly because solid types, entities and target arrays need the checks of
// the helpers above. Script arguments count from 0 here, while the error messages count from 1.
void Entity::registerQueries(dynamic::Registry& registry) {
    registry.klass<Entity>("rovurivo.Entity")
        .property("HITBOX", [](Entity& e) { return e.HITBOX; },
                  [](Entity& e, const Dynamic& v) {
                      // The own box mask is never null and always has the entity as parent.
                      auto m = v.asObject<Mask>();
                      // Refused before anything is changed, so a failed write leaves the old mask
                      // in place and still attached.
                      if (!m) throw dynamic::Error("Cannot write \"HITBOX\" of rovurivo.Entity: not a mask");
                      // The old mask is released only if it is another mask and still names this
                      // entity as its parent. Say entity A holds mask m and m is then written to
                      // entity B, which makes B its parent: a later write of n to A must not clear
                      // the parent that B has set.
                      if (e.HITBOX && e.HITBOX != m && e.HITBOX->get_parent() == &e) e.HITBOX->set_parent(nullptr);
                      e.HITBOX = m;
                      m->set_parent(&e);
                  })
        .method("setHitbox", &Entity::setHitbox)
        .method("setHitboxTo", [](Entity& e, Args a) -> Dynamic {
            // The value goes on unconverted, so setHitboxTo itself decides what it accepts.
            e.setHitboxTo(arg(a, 0));
            return {};
        })
        .method("setOrigin", &Entity::setOrigin)
        .method("centerOrigin", &Entity::centerOrigin)
        .method("centerGraphicInRect", &Entity::centerGraphicInRect)
        .method("clampHorizontal", &Entity::clampHorizontal)
        .method("clampVertical", &Entity::clampVertical)
        .method("addGraphic", [](Entity& e, Args a) -> Dynamic {
            return e.addGraphic(dynamic::Convert<std::shared_ptr<Graphic>>::from(arg(a, 0)));
        })
        .method("collide", &Entity::collide)
        .method("collideTypes", [](Entity& e, Args a) -> Dynamic {
            return e.collideTypes(solidArg(arg(a, 0), "collideTypes"), arg(a, 1).toFloat(), arg(a, 2).toFloat());
        })
        .method("collideInto", [](Entity& e, Args a) -> Dynamic {
            // The converted name is a local that the lambda captures by reference. That works
            // because collectInto runs the query before it returns and does not keep it.
            const std::string type = dynamic::Convert<std::string>::from(arg(a, 0));
            // The target array is the fourth argument but is checked first: x and y are converted
            // inside the lambda, once collectInto has accepted the array.
            return collectInto(arg(a, 3), "collideInto", [&](std::vector<std::shared_ptr<Entity>>& hits) {
                e.collideInto(type, arg(a, 1).toFloat(), arg(a, 2).toFloat(), hits);
            });
        })
        .method("collideTypesInto", [](Entity& e, Args a) -> Dynamic {
            // The type names are read before the target is checked. Both go through arrayArg with
            // the same method name, so a wrong value in either place gives the same message.
            const auto types = namesArg(arg(a, 0), "collideTypesInto");
            return collectInto(arg(a, 3), "collideTypesInto", [&](std::vector<std::shared_ptr<Entity>>& hits) {
                e.collideTypesInto(types, arg(a, 1).toFloat(), arg(a, 2).toFloat(), hits);
            });
        })
        .method("collideWith", [](Entity& e, Args a) -> Dynamic {
            return e.collideWith(entityArg(arg(a, 0), "collideWith"), arg(a, 1).toFloat(), arg(a, 2).toFloat());
        })
        .method("moveBy", [](Entity& e, Args a) -> Dynamic {
            e.moveBy(arg(a, 0).toFloat(), arg(a, 1).toFloat(), solidArg(arg(a, 2), "moveBy"), arg(a, 3).toBool());
            return {};
        })
        .method("moveTo", [](Entity& e, Args a) -> Dynamic {
            e.moveTo(arg(a, 0).toFloat(), arg(a, 1).toFloat(), solidArg(arg(a, 2), "moveTo"), arg(a, 3).toBool());
            return {};
        })
        .method("moveTowards", [](Entity& e, Args a) -> Dynamic {
            // Three numbers come before the solid type, so it sits at index 3 and the flag at 4;
            // in moveBy, moveTo and moveAtAngle they are at 2 and 3.
            e.moveTowards(arg(a, 0).toFloat(), arg(a, 1).toFloat(), arg(a, 2).toFloat(),
                          solidArg(arg(a, 3), "moveTowards"), arg(a, 4).toBool());
            return {};
        })
        .method("moveAtAngle", [](Entity& e, Args a) -> Dynamic {
            e.moveAtAngle(arg(a, 0).toFloat(), arg(a, 1).toFloat(), solidArg(arg(a, 2), "moveAtAngle"),
                          arg(a, 3).toBool());
            return {};
        })
        .method("moveCollideX", [](Entity& e, Args a) -> Dynamic {
            return Dynamic(e.moveCollideX(entityArg(arg(a, 0), "moveCollideX")));
        })
        .method("moveCollideY", [](Entity& e, Args a) -> Dynamic {
            return Dynamic(e.moveCollideY(entityArg(arg(a, 0), "moveCollideY")));
        })
        .method("distanceFrom", [](Entity& e, Args a) -> Dynamic {
            // The temporary strong reference lasts until the end of the full expression, so the
            // other entity stays alive throughout the distance call.
            return Dynamic(e.distanceFrom(*entityArg(arg(a, 0), "distanceFrom"), arg(a, 1).toBool()));
        })
        .method("distanceToPoint", &Entity::distanceToPoint)
        .method("distanceToRect", &Entity::distanceToRect)
        .method("debugDraw", [](Entity& e, Args a) -> Dynamic {
            auto cam = arg(a, 0).asObject<Camera>();
            // debugDraw takes the camera by reference, so null has to be stopped here.
            if (!cam) throw dynamic::Error("Entity.debugDraw: argument 1 is not a camera");
            e.debugDraw(*cam, arg(a, 1).toBool());
            return {};
        })
        // The class-wide scratch point reads as a copy; a write takes x and y from any object.
        .staticProperty("_point", [] { return pointRecord(_point); },
                        [](const Dynamic& v) {
                            // The shared point is changed in place, not replaced, so C++ code that
                            // uses _point sees the new numbers.
                            _point.x = dynamic::get(v, "x").toFloat();
                            _point.y = dynamic::get(v, "y").toFloat();
                        })
        .staticProperty("_EMPTY", [] { return _EMPTY; },
                        [](const Dynamic& v) {
                            auto e = v.asObject<Entity>();
                            // Checked before the assignment, so a refused write keeps the earlier
                            // entity and a script cannot set null. Unlike _point, the entity
                            // itself is shared, not copied.
                            if (!e) throw dynamic::Error("Cannot write \"_EMPTY\" of rovurivo.Entity: not an entity");
                            _EMPTY = e;
                        });
}

// Fills the registry for entities and the classes used with them. A new class of this group needs
// its own call here to be found by name.
void registerEntityClasses(dynamic::Registry& registry) {
    Entity::registerQueries(registry);
    Graphic::registerClass(registry);
    Mask::registerClass(registry);
    Cursor::registerClass(registry);
    ImageType::registerClasses(registry);
}

}  // namespace rovurivo
