// The multi-member tween: its object and members read by name, their movement each update, and
// its members by name.

#include "rovurivo/tweens/misc/MultiVarTween.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dynamic/Access.hpp"
#include "dynamic/ClassInfo.hpp"
#include "rovurivo/Tweener.hpp"

namespace rovurivo::tweens::misc {

namespace {

// Why the member `p` of `target` cannot be written by name at every update, or empty when it
// can: a member the object's class does not have or cannot write, or a null object, would read
// as 0 when the tween is set up and fail only at the first step, inside the tweener, far from
// the script line that set it up.
std::string untweenable(const dynamic::Dynamic& target, const std::string& p) {
    if (target.type() == dynamic::Dynamic::Type::Object) {
        const dynamic::ClassInfo* cls = target.objectPtr()->dynamicClass();
        const dynamic::Member* m = cls ? cls->findMember(p) : nullptr;
        const std::string owner = cls ? cls->name() : std::string("the tweened object");
        if (!m) return "The property " + p + " does not exist on " + owner + ".";
        if (m->kind == dynamic::MemberKind::Method || !m->set)
            return "The property " + p + " of " + owner + " cannot be written.";
    } else if (target.isNull()) {
        return "The property " + p + " cannot be tweened: the tweened object is null.";
    }
    return {};
}

// The same refusal for a setter: its value is refused, changing nothing.
void checkWritable(const dynamic::Dynamic& target, const std::vector<std::string>& names) {
    for (const std::string& p : names)
        if (std::string why = untweenable(target, p); !why.empty()) throw std::invalid_argument(why);
}

}  // namespace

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
        if (std::string why = untweenable(target, p); !why.empty()) throw std::runtime_error(why);
        const double a = dynamic::get(target, p).toFloat();
        if (std::isnan(a)) throw std::runtime_error("The property " + p + " is not numeric.");
        _vars.push_back(p);
        _start.push_back(a);
        _range.push_back(dynamic::get(properties, p).toFloat() - a);
    }
    start();
}

void MultiVarTween::set__vars(std::vector<std::string> names) {
    checkWritable(get__object(), names);
    _vars = std::move(names);
}

void MultiVarTween::updateInternal() {
    // The three lists are parallel; written one at a time by name they may differ in length for
    // a while, and only the members all three describe are moved.
    const std::size_t n = std::min({_vars.size(), _start.size(), _range.size()});
    if (n == 0) return;
    const dynamic::Dynamic target = get__object();
    for (std::size_t i = n; i-- > 0;)
        dynamic::set(target, _vars[i], dynamic::Dynamic(_start[i] + _range[i] * _t));
}

dynamic::Dynamic MultiVarTween::get__object() const {
    if (!_object.isNull()) return _object;
    if (auto owner = _ownerObject.lock()) return dynamic::Dynamic(std::move(owner));
    return {};
}

dynamic::Dynamic MultiVarTween::set__object(dynamic::Dynamic value) {
    checkWritable(value, _vars);  // the members it moves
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

#include "dynamic/ListView.hpp"
#include "dynamic/Registry.hpp"

namespace rovurivo::tweens::misc {

namespace {

std::vector<std::string> varNames(const dynamic::Dynamic& v) {
    try {
        return dynamic::Convert<std::vector<std::string>>::from(v);
    } catch (const dynamic::Error& e) {
        throw std::invalid_argument(e.what());  // refused as the write of the member
    }
}

}  // namespace

void MultiVarTween::registerClass(dynamic::Registry& registry) {
    registry.klass<MultiVarTween>("rovurivo.tweens.misc.MultiVarTween")
        .extends("rovurivo.Tween")
        .property("_object", &MultiVarTween::get__object, &MultiVarTween::set__object)
        // The member names as a list whose changes are stored through a check that the tweened
        // object has each of them to write.
        .property("_vars",
                  [](MultiVarTween& t) {
                      return dynamic::listProperty(
                          t, "rovurivo.tweens.misc.MultiVarTween", "_vars",
                          [](MultiVarTween& o) { return std::vector<dynamic::Dynamic>(o._vars.begin(), o._vars.end()); },
                          [](MultiVarTween& o, const dynamic::Dynamic& v) { o.set__vars(varNames(v)); });
                  },
                  [](MultiVarTween& t, const dynamic::Dynamic& v) { t.set__vars(varNames(v)); })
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
