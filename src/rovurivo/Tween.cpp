// A tween: start, each update's progress and completion by its type, cancel and finish, and its
// members by name.

#include "rovurivo/Tween.hpp"

#include <stdexcept>

#include "rovurivo/Tweener.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/SignalRef.hpp"

namespace rovurivo {

Tween::Tween(double duration, std::optional<TweenType> type, Complete complete, Ease ease) {
    active = false;
    forward = true;
    _time = 0;
    // NaN is refused with the negative durations: such a tween would never end.
    if (!(duration >= 0)) throw std::runtime_error("Tween duration must be positive!");
    _target = duration;
    _type = type.value_or(TweenType::Persist);
    _ease = std::move(ease);
    _t = 0;
    if (!complete.isNull()) onComplete.bind(complete);
}

double Tween::get_percent() const {
    if (_target == 0) return 0;
    return forward ? _time / _target : (_target - _time) / _target;
}

double Tween::set_percent(double value) {
    _time = _target * value;
    return _time;
}

void Tween::start() {
    _time = 0;
    if (_target == 0) {
        active = false;
        onComplete.invoke();
    } else {
        active = true;
        onStart.invoke();
    }
}

void Tween::update(double elapsed) {
    if (!active) return;
    // A callback may drop the last reference to this tween (a OneShot leaving its list).
    const auto hold = weak_from_this().lock();
    _time += elapsed;
    _t = get_percent();
    if (_t > 0 && _t < 1 && _ease) _t = _ease(_t);
    bool finished = false;
    if (_time >= _target) {
        _t = forward ? 1 : 0;
        finished = true;
    }
    updateInternal();
    onUpdate.invoke();
    if (finished) finish();
}

void Tween::finish() {
    const auto hold = weak_from_this().lock();
    switch (_type) {
        case TweenType::Persist:
            _time = _target;
            active = false;
            break;
        case TweenType::Looping: start(); break;
        case TweenType::PingPong:
            forward = !forward;
            start();
            break;
        case TweenType::OneShot:
            _time = _target;
            cancel();
            break;
    }
    onComplete.invoke();
    if (_type == TweenType::OneShot) onComplete.clear();
}

void Tween::cancel() {
    active = false;
    if (_parent) _parent->removeTween(std::static_pointer_cast<Tween>(weak_from_this().lock()));
}

// By name (scripts and tools).
namespace {
void keepLink(const dynamic::Object* held, const dynamic::Dynamic& v) {
    if (v.objectPtr() != held) throw std::invalid_argument("a tween joins and leaves a list only through its tweener");
}
}  // namespace

void Tween::registerClass(dynamic::Registry& registry) {
    using dynamic::Args;
    using dynamic::Dynamic;
    using dynamic::arg;
    registry.enumType<TweenType>("rovurivo.TweenType").value("Persist").value("Looping").value("OneShot").value("PingPong");
    registry.klass<Tween>("rovurivo.Tween")
        // A duration that is no number, or a callback or easing function that is no function,
        // is refused: taken as NaN or as none it would make a tween that never ends or never
        // calls back. A null duration counts as 0.
        .factory([](Args a) -> dynamic::ObjectPtr {
            const Dynamic duration = arg(a, 0);
            if (!duration.isNull() && !duration.isNumber())
                throw dynamic::Error("rovurivo.Tween: the duration (argument 1) is not a number");
            std::optional<TweenType> type;
            if (!arg(a, 1).isNull()) type = dynamic::Convert<TweenType>::from(arg(a, 1));
            auto function = [&a](std::size_t i, const char* what) {
                const Dynamic f = arg(a, i);
                if (!f.isNull() && !f.isFunction())
                    throw dynamic::Error(std::string("rovurivo.Tween: the ") + what + " (argument " +
                                         std::to_string(i + 1) + ") is not a function");
                return f.asFunction();
            };
            Complete complete = nullptr;
            if (auto f = function(2, "completion callback")) complete = [f] { dynamic::Dynamic(f).call({}); };
            Ease ease = nullptr;
            if (auto f = function(3, "easing function"))
                ease = [f](double t) { return dynamic::Dynamic(f).call({Dynamic(t)}).toFloat(); };
            return std::make_shared<Tween>(duration.toFloat(), type, complete, ease);
        })
        .field("active", &Tween::active)
        .field("forward", &Tween::forward)
        .property("onStart", signalOf(&Tween::onStart), assignSignal(&Tween::onStart))
        .property("onUpdate", signalOf(&Tween::onUpdate), assignSignal(&Tween::onUpdate))
        .property("onComplete", signalOf(&Tween::onComplete), assignSignal(&Tween::onComplete))
        .property("percent", &Tween::get_percent, &Tween::set_percent)
        .property("scale", &Tween::get_scale)
        .field("_type", &Tween::_type)
        .field("_ease", &Tween::_ease).unlisted()
        .field("_t", &Tween::_t)
        .field("_time", &Tween::_time)
        .field("_target", &Tween::_target)
        // The list links are the tweener's: a write by name of the value a link already holds
        // is accepted; any other would leave the tween and its list disagreeing, and fails.
        .property("_parent", [](Tween& t) -> Dynamic {
            return t._parent ? Dynamic(std::static_pointer_cast<Tweener>(t._parent->dynamic::Object::weak_from_this().lock()))
                             : Dynamic();
        }, [](Tween& t, const Dynamic& v) { keepLink(t._parent, v); })
        .property("_prev", [](Tween& t) -> Dynamic { return t._prev ? Dynamic(t._prev->self<Tween>()) : Dynamic(); },
                  [](Tween& t, const Dynamic& v) { keepLink(t._prev, v); })
        .property("_next", [](Tween& t) { return t._next; }, [](Tween& t, const Dynamic& v) { keepLink(t._next.get(), v); })
        .method("start", &Tween::start)
        .method("update", &Tween::update)
        .method("finish", &Tween::finish)
        .method("cancel", &Tween::cancel)
        .method("updateInternal", &Tween::updateInternal);
}

}  // namespace rovurivo
