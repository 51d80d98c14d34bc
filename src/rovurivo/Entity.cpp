// The entity's own members: construction, the graphic and the out-of-line part, the flags and
// the position with a parent or a followed camera, layer, type and name changes re-registered
// with the scene, its draw, the collision tests against a rectangle and a point, and its
// members by name.

#include "rovurivo/Entity.hpp"

#include <cmath>
#include <stdexcept>
#include "rovurivo/EntityPlacedAt.hpp"

#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "dynamic/Registry.hpp"
#include "dynamic/Access.hpp"
#include "rovurivo/ByName.hpp"
#include "rovurivo/SignalRef.hpp"

namespace rovurivo {

std::shared_ptr<Entity> Entity::_EMPTY;
math::Vector2 Entity::_point;
const std::shared_ptr<Camera> Entity::kNoCamera;
const std::shared_ptr<Mask> Entity::kNoMask;
const std::shared_ptr<Entity> Entity::kNoEntity;

const std::string& Entity::noName() {
    static const std::string* const none = new std::string();  // NOLINT: read by entities at exit
    return *none;
}

Entity::Entity(double x, double y, std::shared_ptr<Graphic> graphic_, std::shared_ptr<Mask> mask) {
    set_x(x);
    set_y(y);
    originX = 0;
    originY = 0;
    set_height(0);
    set_width(0);
    // The sub-pixel remainders and the name start as their defaults, without storage.
    _type = std::string_view();
    // The own box mask is made on first use (get_HITBOX): a plain mask has no state of its own
    // beyond its parent, so making it later is the same as making it here.
    // The layer starts at 0; assigning 0 again changes nothing, in this class or a subclass.
    Entity::set_layer(0);
    if (graphic_) set_graphic(std::move(graphic_));
    if (mask) set_mask(std::move(mask));
}

Entity::~Entity() {
    detachTweens();
    if (!_extra) return;
    if (_extra->hitbox && _extra->hitbox->get_parent() == this) _extra->hitbox->set_parent(nullptr);
    if (_extra->mask && _extra->mask->get_parent() == this) _extra->mask->set_parent(nullptr);
}

const std::shared_ptr<Graphic>& Entity::set_graphic(std::shared_ptr<Graphic> value) {
    const bool updates = value && value->hasOwnUpdate();
    _graphic = std::move(value);
    setWalkBit(kGraphicUpdates, updates);
    return _graphic;
}

bool Entity::activeWithParent() const {
    auto p = get_parent();
    return !p || p->get_active();
}

bool Entity::visibleWithParent() const {
    auto p = get_parent();
    return !p || p->get_visible();
}

bool Entity::get_collidable() const {
    if (!collidable) return false;
    auto p = get_parent();
    return !p || p->get_collidable();
}

bool Entity::get_enabled() const { return get_active() && get_visible() && get_collidable(); }

bool Entity::set_enabled(bool v) {
    set_collidable(v);
    set_visible(v);
    set_active(v);
    return v;
}

double Entity::relativeX() const {
    double v = _localXStore;
    if (auto p = get_parent()) v += p->get_x();
    if (const auto& c = get_followCamera()) v += c->x;
    return v;
}

double Entity::setRelativeX(double v) {
    if (auto p = get_parent()) v -= p->get_x();
    if (const auto& c = get_followCamera()) v -= c->x;
    _localXStore = v;
    return v;
}

double Entity::relativeY() const {
    double v = _localYStore;
    if (auto p = get_parent()) v += p->get_y();
    if (const auto& c = get_followCamera()) v += c->y;
    return v;
}

double Entity::setRelativeY(double v) {
    if (auto p = get_parent()) v -= p->get_y();
    if (const auto& c = get_followCamera()) v -= c->y;
    _localYStore = v;
    return v;
}

double Entity::get_localX() const {
    auto p = get_parent();
    return get_x() - (p ? p->get_x() : 0);
}

void Entity::notFinite(const char* member, double value) const {
    throw std::invalid_argument("The " + std::string(member) + " of " + (_class.empty() ? std::string("an entity") : _class.str()) +
                                (get_name().empty() ? std::string() : " \"" + get_name() + "\"") + " must be a finite number, not " +
                                num::toString(value) + ".");
}

double Entity::set_localX(double v) {
    auto p = get_parent();
    return set_x(v + (p ? p->get_x() : 0));
}

double Entity::get_localY() const {
    auto p = get_parent();
    return get_y() - (p ? p->get_y() : 0);
}

double Entity::set_localY(double v) {
    auto p = get_parent();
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
    if (value == get_name()) return get_name();
    if (!_scene) {
        extra().name = value;
        return get_name();
    }
    if (!get_name().empty()) _scene->unregisterName(*this);
    extra().name = value;
    if (!value.empty()) _scene->registerName(self<Entity>());
    return get_name();
}

std::shared_ptr<Entity> Entity::set_parent(std::shared_ptr<Entity> value) {
    for (std::shared_ptr<Entity> q = value; q; q = q->get_parent())
        if (q.get() == this) throw std::invalid_argument("an entity cannot be its own ancestor");
    if (value || _extra) extra().parent = value;
    setWalkBit(kComposed, value || get_followCamera());
    return value;
}

const std::shared_ptr<Camera>& Entity::set_followCamera(std::shared_ptr<Camera> value) {
    if (value || _extra) extra().followCamera = std::move(value);
    setWalkBit(kComposed, get_followCamera() || (_extra && !_extra->parent.expired()));
    return get_followCamera();
}

const std::shared_ptr<Mask>& Entity::get_HITBOX() {
    std::shared_ptr<Mask>& box = extra().hitbox;
    if (!box) {
        box = std::make_shared<Mask>();
        box->set_parent(this);
    }
    return box;
}

const std::shared_ptr<Mask>& Entity::set_HITBOX(std::shared_ptr<Mask> value) {
    if (!value) throw std::invalid_argument("the own box mask is never null");
    std::shared_ptr<Mask>& box = extra().hitbox;
    if (box != value && box && box->get_parent() == this) box->set_parent(nullptr);
    box = std::move(value);
    box->set_parent(this);
    return box;
}

const std::shared_ptr<Mask>& Entity::set_mask(std::shared_ptr<Mask> value) {
    if (value == get_mask()) return get_mask();
    // The new mask takes the entity first: a mask that refuses it (an image mask whose bounds it
    // cannot hold) leaves the entity with the mask and the box it had, and the error goes on to
    // the caller.
    const std::int32_t boxBefore[4] = {width, height, originX, originY};
    const auto restoreBox = [&] {
        width = boxBefore[0];
        height = boxBefore[1];
        originX = boxBefore[2];
        originY = boxBefore[3];
    };
    try {
        if (value) value->set_parent(this);
    } catch (...) {
        restoreBox();
        throw;
    }
    std::shared_ptr<Mask>& mask = extra().mask;
    if (mask) {
        try {
            mask->set_parent(nullptr);
        } catch (...) {
            // The mask held refuses to let go (its image's bounds grew past what it may hold):
            // it stays, and the new one leaves again.
            if (value && value->get_parent() == this) {
                try {
                    value->set_parent(nullptr);
                } catch (...) {
                }
            }
            restoreBox();
            throw;
        }
    }
    mask = std::move(value);
    return mask;
}

std::shared_ptr<Camera> Entity::set_camera(std::shared_ptr<Camera> value) {
    // Clearing a camera that was never set makes nothing.
    if (!value && !_extra) return nullptr;
    extra().camera = std::move(value);
    setWalkBit(kOwnCamera, _extra->camera != nullptr);
    return _extra->camera;
}

// The graphic is drawn at the entity's position when it is relative, else at (0, 0). The
// common case, a relative graphic of an entity with nothing to compose, reads the stored
// position and hands over to the graphic's draw directly; every other one goes through
// renderAt, so that this one needs no registers saved.
void Entity::render(Camera& cam) {
    Graphic* const g = _graphic.get();
    if (!g || !g->get_visible()) return;
    if (composed() || !g->relative) [[unlikely]]
        return renderAt(*g, cam);
    _point.x = _localXStore;
    _point.y = _localYStore;
    g->doRender(_point, cam);
}

void Entity::renderAt(Graphic& g, Camera& cam) {
    if (g.relative)
        math::Vector2::setTo(_point, get_x(), get_y());
    else
        math::Vector2::setTo(_point, 0, 0);
    g.doRender(_point, cam);
}

bool Entity::countSkippedFrame() {
    Extra& parts = *_extra;  // made when skipFrames was set
    parts.frames = num::add(parts.frames, 1);
    if (num::mod(parts.frames, parts.skipFrames) == 0) {
        parts.frames = num::mod(parts.frames, parts.skipFrames);
        return true;
    }
    return false;
}


bool Entity::collideRect(double px, double py, double rX, double rY, double rWidth, double rHeight) {
    const double left = px - originX, top = py - originY;
    if (!(left + width >= rX && top + height >= rY && rX + rWidth >= left && rY + rHeight >= top)) return false;
    if (!get_mask()) return true;
    EntityPlacedAt place(*this, px, py);
    Entity& probe = *ZAZ::entity;
    probe.set_x(rX);
    probe.set_y(rY);
    probe.set_width(num::toInt(rWidth));
    probe.set_height(num::toInt(rHeight));
    return get_mask()->collide(*probe.get_HITBOX());
}

bool Entity::collidePoint(double px, double py, double pX, double pY) {
    const double left = px - originX, top = py - originY;
    if (!(pX >= left && pY >= top && pX < left + width && pY < top + height)) return false;
    if (!get_mask()) return true;
    EntityPlacedAt place(*this, px, py);
    Entity& probe = *ZAZ::entity;
    probe.set_x(pX);
    probe.set_y(pY);
    probe.set_width(1);
    probe.set_height(1);
    return get_mask()->collide(*probe.get_HITBOX());
}

// By name (scripts and tools).
namespace {

using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;

// Null: none; a text: one type; an array: type names in order.
SolidType solidArg(const Dynamic& v, const char* fn) {
    if (v.isNull()) return {};
    if (auto s = v.stringPtr()) return SolidType(*s);
    if (auto a = v.asArray()) {
        std::vector<std::string> names;
        for (const Dynamic& n : *a) names.push_back(n.toString());
        return SolidType(std::move(names));
    }
    throw dynamic::Error(std::string("Entity.") + fn + ": the solid type is neither a type name nor an array of them");
}

// A distance or a position of a move: a number (null counts as 0) that is finite. A NaN or an
// infinity would leave the move's remainder not a number, and every later move would walk the
// pixels of the lowest 32-bit integer.
double moveArg(Args a, std::size_t i, const char* fn) {
    const double v = arg(a, i).toFloat();
    if (!std::isfinite(v))
        throw dynamic::Error(std::string("Entity.") + fn + ": argument " + std::to_string(i + 1) +
                             " must be a finite number, not " + arg(a, i).toString());
    return v;
}

// The remainder of the moves not yet made, written by name: a finite number, as above.
auto finiteRemainder(void (Entity::*set)(double)) {
    return [set](Entity& e, double v) {
        if (!std::isfinite(v)) throw std::invalid_argument("it must be a finite number, not " + num::toString(v));
        (e.*set)(v);
    };
}

std::shared_ptr<Entity> entityArg(const Dynamic& v, const char* fn) {
    auto e = v.asObject<Entity>();
    if (!e) throw dynamic::Error(std::string("Entity.") + fn + ": argument 1 is not an entity");
    return e;
}

dynamic::Array& arrayArg(const Dynamic& v, const char* fn) {
    auto a = v.asArray();
    if (!a) throw dynamic::Error(std::string("Entity.") + fn + ": the array argument is not an array");
    return *a;
}

std::vector<std::string> namesArg(const Dynamic& v, const char* fn) {
    std::vector<std::string> names;
    for (const Dynamic& n : arrayArg(v, fn)) names.push_back(n.toString());
    return names;
}

// Appends the hits found into the script's array, after what it holds.
template <class Query>
Dynamic collectInto(const Dynamic& target, const char* fn, Query&& query) {
    dynamic::Array& out = arrayArg(target, fn);
    std::vector<std::shared_ptr<Entity>> hits;
    query(hits);
    for (auto& h : hits) out.emplace_back(std::move(h));
    return {};
}

Dynamic sceneOf(Entity& e) {
    return e.get_scene() ? Dynamic(std::static_pointer_cast<Scene>(e.get_scene()->weak_from_this().lock())) : Dynamic();
}

// A write by name of a link that the entity's scene keeps (`_scene`, `_recycleNext`): the
// value it already holds is accepted; any other would leave the scene's lists and the entity
// disagreeing, and is refused.
void keepLink(const dynamic::Object* held, const Dynamic& v, const char* owner) {
    if (v.objectPtr() != held) throw std::invalid_argument(std::string("only ") + owner + " sets it");
}

// A write by name of an object member that may be none: null, or an object of the member's
// class. Anything else is refused; taken as none it would drop the entity's camera, graphic or
// mask without a word.
template <class T>
std::shared_ptr<T> objectOrNull(const Dynamic& v, const char* what) {
    auto p = v.asObject<T>();
    if (!p && !v.isNull()) throw std::invalid_argument(std::string("not ") + what);
    return p;
}

using Builder = dynamic::ClassBuilder<Entity>;

// Position, box and flags: computed reads through the getters, writes through the setters.
void registerPlacement(Builder& b) {
    b.property("parent", &Entity::get_parent, &Entity::set_parent)
        .property("camera", [](Entity& e) { return e.get_camera(); },
                  [](Entity& e, const Dynamic& v) { e.set_camera(objectOrNull<Camera>(v, "a camera")); })
        .property("skipFrames", &Entity::get_skipFrames, &Entity::set_skipFrames)
        .property("visible", &Entity::get_visible, &Entity::set_visible)
        .property("collidable", &Entity::get_collidable, &Entity::set_collidable)
        .property("enabled", &Entity::get_enabled, &Entity::set_enabled)
        .property("x", &Entity::get_x, &Entity::set_x)
        .property("y", &Entity::get_y, &Entity::set_y)
        .property("localX", &Entity::get_localX, &Entity::set_localX)
        .property("localY", &Entity::get_localY, &Entity::set_localY)
        .property("followCamera", [](Entity& e) { return e.get_followCamera(); },
                  [](Entity& e, const Dynamic& v) { e.set_followCamera(objectOrNull<Camera>(v, "a camera")); })
        .property("width", &Entity::get_width, &Entity::set_width)
        .property("height", &Entity::get_height, &Entity::set_height)
        .field("originX", &Entity::originX)
        .field("originY", &Entity::originY)
        .property("preUpdate", [](Entity& e) { return SignalRef::of(e.self<Entity>(), e.preUpdate()); },
                  [](Entity& e, const Dynamic& v) { SignalRef::assign(e.preUpdate(), v); })
        .property("postUpdate", [](Entity& e) { return SignalRef::of(e.self<Entity>(), e.postUpdate()); },
                  [](Entity& e, const Dynamic& v) { SignalRef::assign(e.postUpdate(), v); })
        .property("scene", &sceneOf)
        .property("halfWidth", &Entity::get_halfWidth, dynamic::ignoreWrites)
        .property("halfHeight", &Entity::get_halfHeight, dynamic::ignoreWrites)
        .property("centerX", &Entity::get_centerX, dynamic::ignoreWrites)
        .property("centerY", &Entity::get_centerY, dynamic::ignoreWrites)
        .property("left", &Entity::get_left, dynamic::ignoreWrites)
        .property("right", &Entity::get_right, dynamic::ignoreWrites)
        .property("top", &Entity::get_top, dynamic::ignoreWrites)
        .property("bottom", &Entity::get_bottom, dynamic::ignoreWrites);
}

// Layer, type, name, graphic, masks and their storage. A storage write of type, layer or name
// while the entity is in a scene goes through the setter, which keeps the scene's indexes in
// step; outside a scene it stores the value as it is.
void registerIdentity(Builder& b) {
    b.property("layer", &Entity::get_layer, &Entity::set_layer)
        .property("type", [](Entity& e) { return e.get_type(); },
                  [](Entity& e, const Dynamic& v) { e.set_type(v.isNull() ? std::string() : v.toString()); })
        .property("name", [](Entity& e) { return e.get_name(); },
                  [](Entity& e, const Dynamic& v) { e.set_name(v.isNull() ? std::string() : v.toString()); })
        .property("graphic", [](Entity& e) { return e.get_graphic(); },
                  [](Entity& e, const Dynamic& v) { e.set_graphic(objectOrNull<Graphic>(v, "a graphic")); })
        .property("mask", [](Entity& e) { return e.get_mask(); },
                  [](Entity& e, const Dynamic& v) { e.set_mask(objectOrNull<Mask>(v, "a mask")); })
        .property("HITBOX", [](Entity& e) { return e.get_HITBOX(); },
                  [](Entity& e, const Dynamic& v) { e.set_HITBOX(v.asObject<Mask>()); })
        // The scene counts its members by class, so the class changes only outside a scene.
        .property("_class", [](Entity& e) { return e._class.str(); },
                  [](Entity& e, const std::string& v) {
                      if (e.get_scene() && v != e._class) throw std::invalid_argument("the entity is in a scene");
                      e._class = v;
                  })
        .property("_scene", &sceneOf, [](Entity& e, const Dynamic& v) { keepLink(e.get_scene(), v, "its scene"); })
        .property("_type", [](Entity& e) { return e._type.str(); },
                  [](Entity& e, const std::string& v) { e.get_scene() ? void(e.set_type(v)) : void(e._type = v); })
        .property("_layer", [](Entity& e) { return e._layer; },
                  [](Entity& e, std::int32_t v) { e.get_scene() ? void(e.set_layer(v)) : void(e._layer = v); })
        .property("_name", [](Entity& e) { return e.get_name(); },
                  [](Entity& e, const std::string& v) { e.set_name(v); })
        .property("_recycleNext", [](Entity& e) { return e.get_recycleNext(); },
                  [](Entity& e, const Dynamic& v) { keepLink(e.get_recycleNext().get(), v, "its scene's recycling"); })
        // The mask's storage: a write goes through set_mask so the mask's parent is the entity.
        .property("_mask", [](Entity& e) { return e.get_mask(); },
                  [](Entity& e, const Dynamic& v) { e.set_mask(dynamic::Convert<std::shared_ptr<Mask>>::fromOrNull(v)); })
        .property("_frames", &Entity::get__frames, &Entity::set__frames)
        .property("_x", &Entity::get__x, &Entity::set__x)
        .property("_y", &Entity::get__y, &Entity::set__y)
        .property("_moveX", &Entity::get__moveX, finiteRemainder(&Entity::set__moveX))
        .property("_moveY", &Entity::get__moveY, finiteRemainder(&Entity::set__moveY));
}

// The hooks, drawing and the box helpers.
void registerHooks(Builder& b) {
    b.method("render", [](Entity& e, Args a) -> Dynamic {
            auto cam = arg(a, 0).asObject<Camera>();
            if (!cam) throw dynamic::Error("Entity.render: argument 1 is not a camera");
            e.render(*cam);
            return {};
        })
        .method("added", &Entity::added)
        .method("removed", &Entity::removed)
        .method("update", &Entity::update)
        .method("resized", &Entity::resized)
        .method("shouldUpdate", &Entity::shouldUpdate)
        .method("collideRect", &Entity::collideRect)
        .method("collidePoint", &Entity::collidePoint)
        .method("toString", &Entity::toString)
        .method("setHitbox", &Entity::setHitbox)
        .method("setHitboxTo", [](Entity& e, Args a) -> Dynamic {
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
        });
}

// Collision queries, movement and distances.
void registerQueries(Builder& b) {
    b.method("collide", &Entity::collide)
        .method("collideTypes", [](Entity& e, Args a) -> Dynamic {
            return e.collideTypes(solidArg(arg(a, 0), "collideTypes"), arg(a, 1).toFloat(), arg(a, 2).toFloat());
        })
        .method("collideInto", [](Entity& e, Args a) -> Dynamic {
            const std::string type = dynamic::Convert<std::string>::from(arg(a, 0));
            return collectInto(arg(a, 3), "collideInto", [&](std::vector<std::shared_ptr<Entity>>& hits) {
                e.collideInto(type, arg(a, 1).toFloat(), arg(a, 2).toFloat(), hits);
            });
        })
        .method("collideTypesInto", [](Entity& e, Args a) -> Dynamic {
            const auto types = namesArg(arg(a, 0), "collideTypesInto");
            return collectInto(arg(a, 3), "collideTypesInto", [&](std::vector<std::shared_ptr<Entity>>& hits) {
                e.collideTypesInto(types, arg(a, 1).toFloat(), arg(a, 2).toFloat(), hits);
            });
        })
        .method("collideWith", [](Entity& e, Args a) -> Dynamic {
            return e.collideWith(entityArg(arg(a, 0), "collideWith"), arg(a, 1).toFloat(), arg(a, 2).toFloat());
        })
        .method("moveBy", [](Entity& e, Args a) -> Dynamic {
            e.moveBy(moveArg(a, 0, "moveBy"), moveArg(a, 1, "moveBy"), solidArg(arg(a, 2), "moveBy"), arg(a, 3).toBool());
            return {};
        })
        .method("moveTo", [](Entity& e, Args a) -> Dynamic {
            e.moveTo(moveArg(a, 0, "moveTo"), moveArg(a, 1, "moveTo"), solidArg(arg(a, 2), "moveTo"), arg(a, 3).toBool());
            return {};
        })
        .method("moveTowards", [](Entity& e, Args a) -> Dynamic {
            e.moveTowards(moveArg(a, 0, "moveTowards"), moveArg(a, 1, "moveTowards"), moveArg(a, 2, "moveTowards"),
                          solidArg(arg(a, 3), "moveTowards"), arg(a, 4).toBool());
            return {};
        })
        .method("moveAtAngle", [](Entity& e, Args a) -> Dynamic {
            e.moveAtAngle(moveArg(a, 0, "moveAtAngle"), moveArg(a, 1, "moveAtAngle"), solidArg(arg(a, 2), "moveAtAngle"),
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
            return Dynamic(e.distanceFrom(*entityArg(arg(a, 0), "distanceFrom"), arg(a, 1).toBool()));
        })
        .method("distanceToPoint", &Entity::distanceToPoint)
        .method("distanceToRect", &Entity::distanceToRect)
        .method("debugDraw", [](Entity& e, Args a) -> Dynamic {
            auto cam = arg(a, 0).asObject<Camera>();
            if (!cam) throw dynamic::Error("Entity.debugDraw: argument 1 is not a camera");
            e.debugDraw(*cam, arg(a, 1).toBool());
            return {};
        });
}

}  // namespace

void Entity::registerClass(dynamic::Registry& registry) {
    auto b = registry.klass<Entity>("rovurivo.Entity")
                 .extends("rovurivo.Tweener")
                 .factory([](Args a) -> dynamic::ObjectPtr {
                     auto part = [&a]<class T>(std::size_t i, const char* what, T*) {
                         try {
                             return objectOrNull<T>(arg(a, i), what);
                         } catch (const std::invalid_argument& e) {
                             throw dynamic::Error("rovurivo.Entity: argument " + std::to_string(i + 1) + " is " +
                                                  e.what());
                         }
                     };
                     return std::make_shared<Entity>(arg(a, 0).toFloat(), arg(a, 1).toFloat(),
                                                     part(2, "a graphic", static_cast<Graphic*>(nullptr)),
                                                     part(3, "a mask", static_cast<Mask*>(nullptr)));
                 });
    registerPlacement(b);
    registerIdentity(b);
    registerHooks(b);
    registerQueries(b);
    // The class-wide scratch point reads as a live view; a write takes x and y from any object.
    b.staticProperty("_point", [] { return byname::pointView(_point); }, [](const Dynamic& v) { _point = byname::pointOf(v); })
        .staticProperty("_EMPTY", [] { return _EMPTY; },
                        [](const Dynamic& v) {
                            auto e = v.asObject<Entity>();
                            if (!e) throw std::invalid_argument("not an entity");
                            _EMPTY = e;
                        });
}

}  // namespace rovurivo
