// The mask base: its entity, the choice of the test for a pair of masks, projection and debug
// drawing, and its members by name.

#include "rovurivo/Mask.hpp"

#include <limits>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/ByName.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/utils/DrawContext.hpp"

namespace rovurivo {

std::shared_ptr<DebugDrawContext> Mask::_drawContext;

Mask::Mask(std::string className) : _class(std::move(className)) {
    // The handlers go through the virtual table, so a subclass's overrides run.
    _check["rovurivo.Mask"] = [this](Mask& other) { return collideMask(other); };
    _check["rovurivo.masks.Masklist"] = [this](Mask& other) { return collideMasklist(other); };
}

Entity* Mask::get_parent() const { return _parent == Entity::_EMPTY.get() ? nullptr : _parent; }

Entity* Mask::set_parent(Entity* value) {
    // A mask that refuses to follow its new parent (an image mask whose bounds it cannot hold)
    // stays with the parent it had, its box and bitmap as that parent last saw them.
    Entity* before = _parent;
    _parent = value;
    try {
        update();
    } catch (...) {
        _parent = before;
        throw;
    }
    return value;
}

Entity& Mask::parentEntity() const {
    if (_parent) return *_parent;
    // The shared empty entity is made at start-up; a mask used before it gets one made here.
    if (!Entity::_EMPTY) Entity::_EMPTY = std::make_shared<Entity>();
    return *Entity::_EMPTY;
}

bool Mask::collide(Mask& mask) {
    if (auto it = _check.find(mask._class); it != _check.end()) {
        const Handler h = it->second;  // the handler may not outlive a change of the table
        return h(mask);
    }
    if (auto it = mask._check.find(_class); it != mask._check.end()) {
        const Handler h = it->second;
        return h(*this);
    }
    return false;
}

bool Mask::collideMask(Mask& other) {
    const Entity& p = parentEntity();
    const Entity& q = other.parentEntity();
    const double px = p.get_x(), py = p.get_y(), qx = q.get_x(), qy = q.get_y();
    return px - p.originX + p.get_width() > qx - q.originX && py - p.originY + p.get_height() > qy - q.originY &&
           qx - q.originX + q.get_width() > px - p.originX && qy - q.originY + q.get_height() > py - p.originY;
}

bool Mask::collideMasklist(Mask& other) { return other.collide(*this); }

void Mask::debugDraw(Camera&) {}

void Mask::project(const math::Vector2& axis, math::Projection& projection) {
    const Entity& p = parentEntity();
    const std::int32_t ox = p.originX, oy = p.originY, w = p.get_width(), h = p.get_height();
    double max = -std::numeric_limits<double>::infinity();
    double min = std::numeric_limits<double>::infinity();
    const double corners[4][2] = {{double(-ox), double(-oy)},
                                  {double(std::int64_t(w) - ox), double(-oy)},
                                  {double(-ox), double(std::int64_t(h) - oy)},
                                  {double(std::int64_t(w) - ox), double(std::int64_t(h) - oy)}};
    for (const auto& c : corners) {
        const double cur = c[0] * axis.x + c[1] * axis.y;
        if (min > cur) min = cur;
        if (cur > max) max = cur;
    }
    projection.min = min;
    projection.max = max;
}

std::shared_ptr<DebugDrawContext> Mask::get_drawContext() {
    if (!_drawContext) {
        _drawContext = std::make_shared<utils::DrawContext>();
        _drawContext->lineThickness = 2;
    }
    return _drawContext;
}

void Mask::registerClass(dynamic::Registry& registry) {
    using dynamic::Args;
    using dynamic::Dynamic;
    using dynamic::arg;
    auto maskArg = [](const Dynamic& v, const char* fn) -> Mask& {
        auto m = v.asObject<Mask>();
        if (!m) throw dynamic::Error(std::string("Mask.") + fn + ": argument 1 is not a mask");
        return *m;
    };
    auto parentOf = [](Mask& m) -> Dynamic {
        Entity* p = m.get_parent();
        return p ? Dynamic(p->self<Entity>()) : Dynamic();
    };
    auto setParent = [](Mask& m, const Dynamic& v) {
        if (v.isNull()) {
            m.set_parent(nullptr);
            return;
        }
        auto e = v.asObject<Entity>();
        if (!e) throw dynamic::Error("Cannot write \"parent\" of rovurivo.Mask: not an entity");
        m.set_parent(e.get());
    };
    registry.klass<Mask>("rovurivo.Mask")
        .factory([](Args) -> dynamic::ObjectPtr { return std::make_shared<Mask>(); })
        .property("parent", parentOf, setParent)
        .property("list", [](Mask& m) -> Dynamic { return m.list ? Dynamic(m.list->self<Mask>()) : Dynamic(); },
                  [](Mask& m, const Dynamic& v) {
                      auto l = v.asObject<Mask>();
                      if (!v.isNull() && !l) throw dynamic::Error("Cannot write \"list\" of rovurivo.Mask: not a mask");
                      m.list = l.get();
                  })
        .readonlyField("_class", &Mask::_class)
        .property("_check", [maskArg](Mask& m) -> Dynamic {
            // The handler table as a record of class names to callables bound to the mask.
            auto rec = Dynamic::record();
            for (const auto& [name, h] : m._check) {
                Handler handler = h;
                dynamic::set(rec, name, dynamic::makeFunction(name, [handler, maskArg](Args a) -> Dynamic {
                                  return Dynamic(handler(maskArg(arg(a, 0), "_check")));
                              }));
            }
            return rec;
        })
        .property("_parent", [](Mask& m) -> Dynamic { return m.parentEntity().self<Entity>(); })
        .method("collide", [maskArg](Mask& m, Args a) -> Dynamic { return Dynamic(m.collide(maskArg(arg(a, 0), "collide"))); })
        .method("collideMask", [maskArg](Mask& m, Args a) -> Dynamic {
            return Dynamic(m.collideMask(maskArg(arg(a, 0), "collideMask")));
        })
        .method("collideMasklist", [maskArg](Mask& m, Args a) -> Dynamic {
            return Dynamic(m.collideMasklist(maskArg(arg(a, 0), "collideMasklist")));
        })
        .method("debugDraw", [](Mask& m, Args a) -> Dynamic {
            auto c = arg(a, 0).asObject<Camera>();
            if (!c) throw dynamic::Error("Mask.debugDraw: argument 1 is not a camera");
            m.debugDraw(*c);
            return {};
        })
        .method("update", &Mask::update)
        .method("project", [](Mask& m, Args a) -> Dynamic {
            // The axis is anything with x and y; the projection record gets min and max.
            const math::Vector2 axis = byname::pointIn(arg(a, 0), "Mask.project", "the axis");
            if (!arg(a, 1).isNull() && !arg(a, 1).isObject() && !arg(a, 1).isRecord())
                throw dynamic::Error("Mask.project: argument 2 is not a projection");
            math::Projection p;
            m.project(axis, p);
            if (!arg(a, 1).isNull()) {
                dynamic::set(arg(a, 1), "min", Dynamic(p.min));
                dynamic::set(arg(a, 1), "max", Dynamic(p.max));
            }
            return {};
        })
        // The outlines' shared drawing context; a write by name replaces it (a drawing
        // context or null, which makes the next use build a fresh one).
        .staticProperty("drawContext",
                        [] { return Dynamic(std::dynamic_pointer_cast<utils::DrawContext>(get_drawContext())); },
                        [](const Dynamic& v) {
                            auto c = v.asObject<utils::DrawContext>();
                            if (!v.isNull() && !c)
                                throw dynamic::Error("Cannot write \"drawContext\" of rovurivo.Mask: not a drawing context");
                            set_drawContext(c);
                        })
        .method("get_parent", [parentOf](Mask& m, Args) -> Dynamic { return parentOf(m); })
        .method("set_parent", [setParent](Mask& m, Args a) -> Dynamic {
            setParent(m, arg(a, 0));
            return arg(a, 0);
        });
}

}  // namespace rovurivo
