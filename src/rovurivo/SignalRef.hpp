#pragma once
// The by-name face of a signal: scripts and by-name tools reach an object's signals (an
// entity's `preUpdate`, a tween's `onComplete`, a scene's `postRender`, ...) as SignalRef
// objects, registered as "rovurivo.Signal" (and "rovurivo.Signal0" ... "rovurivo.Signal2"),
// which bind, remove, clear, test and invoke callbacks given as function values. A SignalRef
// keeps the signal's owner alive while it is held; one made by name with no owner holds a
// signal of its own.
//
// A function value bound by name is held strongly by the signal until it is removed. The same
// function value, or the same method bound to the same object, makes equal callbacks, so a
// script removes what it bound by passing the same value again.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "dynamic/Convert.hpp"
#include "dynamic/Dynamic.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Object.hpp"
#include "rovurivo/Signal.hpp"
#include "rovurivo/Signals.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {

class SignalRef : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);

    // A view of signal, keeping owner alive (owner may be null for a static signal).
    static std::shared_ptr<SignalRef> of(std::shared_ptr<const void> owner, Signal0& signal);
    template <class A>
    static std::shared_ptr<SignalRef> of(std::shared_ptr<const void> owner, Signal1<A>& signal);
    template <class A, class B>
    static std::shared_ptr<SignalRef> of(std::shared_ptr<const void> owner, Signal2<A, B>& signal);

    // A write by name of a signal member: signal takes the callbacks of the signal that value
    // stands for (a signal object of the same kind). Fails, naming the reason, for anything
    // else, null included: the owner's signal is never null.
    template <class... A>
    static void assign(Signal<A...>& signal, const dynamic::Dynamic& value);

    virtual void bind(const dynamic::Dynamic& callback) = 0;
    virtual void remove(const dynamic::Dynamic& callback) = 0;
    virtual bool exists(const dynamic::Dynamic& callback) const = 0;
    virtual void clear() = 0;
    virtual void invoke(dynamic::Args args) = 0;
    // The number of bound callbacks.
    virtual std::int32_t count() const = 0;

protected:
    explicit SignalRef(std::shared_ptr<const void> owner) : _owner(std::move(owner)) {}

    // The identity of a function value: the bound object and member of a bound method, else
    // the function value itself. Fails when the value is not a function.
    static std::pair<const void*, const void*> identityOf(const dynamic::Dynamic& callback, const char* op);

private:
    std::shared_ptr<const void> _owner;
};

namespace signal_detail {
template <class... A>
struct Kind;
template <>
struct Kind<> {
    using Type = Signal0;
};
template <class A>
struct Kind<A> {
    using Type = Signal1<A>;
};
template <class A, class B>
struct Kind<A, B> {
    using Type = Signal2<A, B>;
};
}  // namespace signal_detail

template <class... A>
class SignalRefOf final : public SignalRef {
public:
    using SignalType = typename signal_detail::Kind<A...>::Type;
    SignalRefOf(std::shared_ptr<const void> owner, SignalType& signal) : SignalRef(std::move(owner)), _signal(signal) {}

    void bind(const dynamic::Dynamic& callback) override { _signal.bind(callbackOf(callback, "bind")); }
    void remove(const dynamic::Dynamic& callback) override { _signal.remove(callbackOf(callback, "remove")); }
    bool exists(const dynamic::Dynamic& callback) const override {
        return _signal.exists(callbackOf(callback, "exists"));
    }
    void clear() override { _signal.clear(); }
    void invoke(dynamic::Args args) override { invokeWith(args, std::index_sequence_for<A...>{}); }
    std::int32_t count() const override { return static_cast<std::int32_t>(_signal.callbacks.size()); }
    SignalType& signal() const noexcept { return _signal; }

private:
    typename Signal<A...>::Callback callbackOf(const dynamic::Dynamic& callback, const char* op) const {
        const auto [object, code] = identityOf(callback, op);
        dynamic::Dynamic fn = callback;
        return Signal<A...>::Callback::identified(
            [fn](A... a) { fn.call({dynamic::Convert<std::decay_t<A>>::to(a)...}); }, object, code);
    }
    template <std::size_t... I>
    void invokeWith([[maybe_unused]] dynamic::Args args, std::index_sequence<I...>) {
        _signal.invoke(dynamic::Convert<std::decay_t<A>>::from(dynamic::arg(args, I))...);
    }

    SignalType& _signal;
};

// The by-name face of a set of named signals (the engine's and a scene's `onInputPressed`
// and `onInputReleased`), registered as "rovurivo.Signals": `resolve` gives the named signal
// as a SignalRef (made empty on first use), `exists` and `invoke` as on the set.
class SignalsRef final : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    SignalsRef(std::shared_ptr<const void> owner, Signals& signals) : _owner(std::move(owner)), _signals(signals) {}
    static std::shared_ptr<SignalsRef> of(std::shared_ptr<const void> owner, Signals& signals) {
        return std::make_shared<SignalsRef>(std::move(owner), signals);
    }
    std::shared_ptr<SignalRef> resolve(const std::string& name) { return SignalRef::of(_owner, _signals.resolve(name)); }
    bool exists(const std::string& name) const { return _signals.exists(name); }
    void invoke(const std::string& name) { _signals.invoke(name); }

private:
    std::shared_ptr<const void> _owner;
    Signals& _signals;
};

template <class... A>
void SignalRef::assign(Signal<A...>& signal, const dynamic::Dynamic& value) {
    auto other = value.asObject<SignalRefOf<A...>>();
    if (!other) throw std::invalid_argument("not a signal of the same kind (a signal is never null)");
    if (&other->signal() != &signal) signal.callbacks = other->signal().callbacks;
}

// Registration helpers for a signal member of T, one line a member:
//   .property("preUpdate", signalOf(&Scene::preUpdate), assignSignal(&Scene::preUpdate))
// reads as a view that keeps the object alive; a write takes another signal's callbacks.
template <class T, class S>
auto signalOf(S T::*member) {
    return [member](T& o) { return SignalRef::of(o.template self<T>(), o.*member); };
}
template <class T, class S>
auto assignSignal(S T::*member) {
    return [member](T& o, const dynamic::Dynamic& v) {
        // A signal made on demand stands for its Signal0.
        if constexpr (std::is_convertible_v<S&, Signal0&>)
            SignalRef::assign(static_cast<Signal0&>(o.*member), v);
        else
            SignalRef::assign(o.*member, v);
    };
}
// A set of named signals, read only: names resolve into the owner's own set.
template <class T>
auto signalsOf(Signals T::*member) {
    return [member](T& o) { return SignalsRef::of(o.template self<T>(), o.*member); };
}

inline std::shared_ptr<SignalRef> SignalRef::of(std::shared_ptr<const void> owner, Signal0& signal) {
    return std::make_shared<SignalRefOf<>>(std::move(owner), signal);
}
template <class A>
std::shared_ptr<SignalRef> SignalRef::of(std::shared_ptr<const void> owner, Signal1<A>& signal) {
    return std::make_shared<SignalRefOf<A>>(std::move(owner), signal);
}
template <class A, class B>
std::shared_ptr<SignalRef> SignalRef::of(std::shared_ptr<const void> owner, Signal2<A, B>& signal) {
    return std::make_shared<SignalRefOf<A, B>>(std::move(owner), signal);
}

}  // namespace rovurivo
