// The multi-member tween: its object and members read by name, their movement each update, and
// its members by name.

#include "rovurivo/tweens/misc/MultiVarTween.hpp"

#include <cmath>
#include <stdexcept>

#include "dynamic/Access.hpp"
#include "dynamic/ClassInfo.hpp"
#include "rovurivo/Tweener.hpp"

namespace rovurivo::tweens::misc {

void MultiVarTween::tween(dynamic::Dynamic object, const dynamic::Dynamic& properties, double duration,
                          Ease ease) {
    holdObject(std::move(object));
    const dynamic::Dynamic target = get__object();
    _vars.clear();
    _start.clear();
    _range.clear();
    _target = duration;
    _ease = std::move(ease);
    if (!dynamic::isObject(properties))
        throw std::runtime_error(
            "Unsupported MultiVar properties container - use Object containing key/value pairs.");
    for (const std::string& p : dynamic::fieldNames(properties)) {
        // A member the object's class does not have, or cannot write, would read as 0 here and
        // fail only at the first step, inside the tweener, far from the call that made it.
        if (target.type() == dynamic::Dynamic::Type::Object) {
            const dynamic::ClassInfo* cls = target.objectPtr()->dynamicClass();
            const dynamic::Member* m = cls ? cls->findMember(p) : nullptr;
            const std::string owner = cls ? cls->name() : std::string("the tweened object");
            if (!m) throw std::runtime_error("The property " + p + " does not exist on " + owner + ".");
            if (m->kind == dynamic::MemberKind::Method || !m->set)
                throw std::runtime_error("The property " + p + " of " + owner + " cannot be written.");
        } else if (target.isNull()) {
            throw std::runtime_error("The property " + p + " cannot be tweened: the tweened object is null.");
        }
        const double a = dynamic::get(target, p).toFloat();
        if (std::isnan(a)) throw std::runtime_error("The property " + p + " is not numeric.");
        _vars.push_back(p);
        _start.push_back(a);
        _range.push_back(dynamic::get(properties, p).toFloat() - a);
    }
    start();
}

void MultiVarTween::updateInternal() {
    if (_vars.empty()) return;
    const dynamic::Dynamic target = get__object();
    for (std::size_t i = _vars.size(); i-- > 0;)
        dynamic::set(target, _vars[i], dynamic::Dynamic(_start[i] + _range[i] * _t));
}

dynamic::Dynamic MultiVarTween::get__object() const {
    if (!_object.isNull()) return _object;
    if (auto owner = _ownerObject.lock()) return dynamic::Dynamic(std::move(owner));
    return {};
}

dynamic::Dynamic MultiVarTween::set__object(dynamic::Dynamic value) {
    holdObject(std::move(value));
    return get__object();
}

void MultiVarTween::parentChanged() { holdObject(get__object()); }

void MultiVarTween::holdObject(dynamic::Dynamic value) {
    const dynamic::ObjectPtr object = value.asObject();
    // The tween itself, or the object whose tween list holds it, owns the tween: held weakly.
    if (object && (object.get() == static_cast<const dynamic::Object*>(this) ||
                   (_parent && object.get() == static_cast<const dynamic::Object*>(_parent)))) {
        _ownerObject = object;
        _object = {};
    } else {
        _object = std::move(value);
        _ownerObject.reset();
    }
}

}  // namespace rovurivo::tweens::misc

#include "dynamic/Registry.hpp"

namespace rovurivo::tweens::misc {

void MultiVarTween::registerClass(dynamic::Registry& registry) {
    registry.klass<MultiVarTween>("rovurivo.tweens.misc.MultiVarTween")
        .extends("rovurivo.Tween")
        .property("_object", &MultiVarTween::get__object, &MultiVarTween::set__object)
        .field("_vars", &MultiVarTween::_vars)
        .field("_start", &MultiVarTween::_start)
        .field("_range", &MultiVarTween::_range)
        .method("tween",
                [](MultiVarTween& t, dynamic::Args args) -> dynamic::Dynamic {
                    t.tween(dynamic::arg(args, 0), dynamic::arg(args, 1), dynamic::arg(args, 2).toFloat(),
                            dynamic::Convert<Ease>::from(dynamic::arg(args, 3)));
                    return {};
                })
        .method("updateInternal", &MultiVarTween::updateInternal);
}

}  // namespace rovurivo::tweens::misc
