#include "rovurivo/tweens/misc/MultiVarTween.hpp"

#include <cmath>
#include <stdexcept>

#include "dynamic/Access.hpp"

namespace rovurivo::tweens::misc {

void MultiVarTween::tween(dynamic::Dynamic object, const dynamic::Dynamic& properties, double duration,
                          Ease ease) {
    _object = std::move(object);
    _vars.clear();
    _start.clear();
    _range.clear();
    _target = duration;
    _ease = std::move(ease);
    if (!dynamic::isObject(properties))
        throw std::runtime_error(
            "Unsupported MultiVar properties container - use Object containing key/value pairs.");
    for (const std::string& p : dynamic::fieldNames(properties)) {
        const double a = dynamic::get(_object, p).toFloat();
        if (std::isnan(a)) throw std::runtime_error("The property " + p + " is not numeric.");
        _vars.push_back(p);
        _start.push_back(a);
        _range.push_back(dynamic::get(properties, p).toFloat() - a);
    }
    start();
}

void MultiVarTween::updateInternal() {
    for (std::size_t i = _vars.size(); i-- > 0;)
        dynamic::set(_object, _vars[i], dynamic::Dynamic(_start[i] + _range[i] * _t));
}

}  // namespace rovurivo::tweens::misc

#include "dynamic/Registry.hpp"

namespace rovurivo::tweens::misc {

void MultiVarTween::registerClass(dynamic::Registry& registry) {
    registry.klass<MultiVarTween>("rovurivo.tweens.misc.MultiVarTween")
        .extends("rovurivo.Tween")
        .field("_object", &MultiVarTween::_object)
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
