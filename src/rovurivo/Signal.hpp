#pragma once
// Signals: ordered callback lists that an owner fires at fixed points of its work.
//
// A callback is a `Signal<...>::Callback`: the callable plus an identity used by `remove` and
// `exists`. Two callbacks are equal when they are the same free function, copies of the same
// closure value, or bindings of the same method to the same object (even when the two
// bindings were made separately). Two separately made closures are never equal, so a lambda
// that must be removed later is kept: `auto cb = sig.bind([this] { ... }); ... sig.remove(cb);`.
//
// `invoke` walks the live list by position, re-reading its length before every call, so a
// callback bound during the walk runs in the same walk and a removal shifts the later ones
// down. Each callable is held through a shared handle that `invoke` copies before the call, so
// a callback that removes itself, clears the signal or makes the list grow never runs a
// destroyed callable.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace rovurivo {

namespace signal_detail {
// A fresh identity for each closure value turned into a callback.
std::uint64_t nextClosureId() noexcept;
[[noreturn]] void throwNullCallback();
}  // namespace signal_detail

template <class... Args>
class Signal {
public:
    using Function = std::function<void(Args...)>;

    class Callback {
    public:
        // An empty callback: binding it is a caller error that `invoke` reports.
        Callback() = default;
        Callback(std::nullptr_t) {}

        // A free function: equal to every other callback made from the same function.
        Callback(void (*fn)(Args...)) : _fn(fn ? std::make_shared<const Function>(fn) : nullptr) {
            _kind = Kind::FreeFunction;
            _object = nullptr;
            static_assert(sizeof(fn) <= sizeof(_code));
            std::memcpy(_code.data(), &fn, sizeof(fn));
        }

        // Any other callable (a lambda, a std::function): a new closure value with its own
        // identity; copies of this Callback share it.
        template <class F,
                  std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                       !std::is_same_v<std::decay_t<F>, void (*)(Args...)> &&
                                       !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                       std::is_invocable_r_v<void, F&, Args...>,
                                   int> = 0>
        Callback(F&& f) {
            Function fn(std::forward<F>(f));
            if (fn) _fn = std::make_shared<const Function>(std::move(fn));
            _kind = Kind::Closure;
            _id = signal_detail::nextClosureId();
        }

        // A method bound to an object. The object is not owned: unbind before it dies.
        template <class T, class M>
        static Callback method(T* object, M T::*member) {
            Callback cb;
            cb._fn = std::make_shared<const Function>(
                [object, member](Args... args) { (object->*member)(std::forward<Args>(args)...); });
            cb._kind = Kind::Method;
            cb._object = static_cast<const void*>(object);
            cb._type = std::type_index(typeid(T));
            static_assert(sizeof(member) <= sizeof(cb._code));
            std::memcpy(cb._code.data(), &member, sizeof(member));
            return cb;
        }

        // A callable whose identity is given: callbacks made with the same (object, code) pair
        // are equal. By-name binding uses it so that the same function value, or the same
        // method bound to the same object, can be removed again.
        static Callback identified(Function fn, const void* object, const void* code) {
            Callback cb;
            if (fn) cb._fn = std::make_shared<const Function>(std::move(fn));
            cb._kind = Kind::Method;
            cb._object = object;
            cb._type = std::type_index(typeid(Callback));
            static_assert(sizeof(code) <= sizeof(cb._code));
            std::memcpy(cb._code.data(), &code, sizeof(code));
            return cb;
        }

        bool isNull() const noexcept { return !_fn; }
        // Made by `identified`: a function value bound by name (by a script or a by-name tool).
        bool identifiedByName() const noexcept {
            return _kind == Kind::Method && _type == std::type_index(typeid(Callback));
        }
        // The callable this callback and its copies share, held weakly: tells one bound
        // callback from another without keeping what it holds alive.
        std::weak_ptr<const void> handle() const noexcept { return _fn; }
        explicit operator bool() const noexcept { return static_cast<bool>(_fn); }

        bool operator==(const Callback& o) const noexcept {
            if (_kind != o._kind) return false;
            switch (_kind) {
                case Kind::Null: return true;
                case Kind::FreeFunction: return _code == o._code;
                case Kind::Closure: return _id == o._id;
                case Kind::Method: return _object == o._object && _type == o._type && _code == o._code;
            }
            return false;
        }

        void operator()(Args... args) const {
            const auto hold = _fn;  // keeps the callable alive for the duration of the call
            if (!hold) signal_detail::throwNullCallback();
            (*hold)(std::forward<Args>(args)...);
        }

    private:
        enum class Kind : std::uint8_t { Null, FreeFunction, Closure, Method };
        std::shared_ptr<const Function> _fn;
        Kind _kind = Kind::Null;
        std::uint64_t _id = 0;
        const void* _object = nullptr;
        std::type_index _type = std::type_index(typeid(void));
        std::array<unsigned char, 2 * sizeof(void*)> _code{};
    };

    // Shorthand for Callback::method: `sig.bind(Signal0::method(this, &Player::onJump))`.
    template <class T, class M>
    static Callback method(T* object, M T::*member) {
        return Callback::method(object, member);
    }

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    virtual ~Signal() = default;

    // Appends the callback, without looking for an equal one. Returns it, so a closure can be
    // removed later.
    Callback bind(Callback callback) {
        callbacks.push_back(callback);
        return callback;
    }

    // Removes the earliest bound callback equal to the given one; the others stay.
    void remove(const Callback& callback) {
        for (std::size_t i = 0; i < callbacks.size(); ++i) {
            if (callbacks[i] == callback) {
                callbacks.erase(callbacks.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    // Removes every callback, the last one first; the array itself stays.
    void clear() {
        while (!callbacks.empty()) callbacks.pop_back();
    }

    bool exists(const Callback& callback) const {
        for (const auto& c : callbacks)
            if (c == callback) return true;
        return false;
    }

    std::vector<Callback> callbacks;

protected:
    template <class... CallArgs>
    void invokeWith(CallArgs&&... args) {
        std::size_t i = 0;
        while (i < callbacks.size()) {
            const Callback current = callbacks[i];  // a copy: the list may change during the call
            ++i;
            current(args...);
        }
    }
};

class Signal0 : public Signal<> {
public:
    // Most signals have no callback: that case costs one test at the call site.
    void invoke() {
        if (!callbacks.empty()) invokeWith();
    }
};

template <class A>
class Signal1 : public Signal<A> {
public:
    void invoke(A a) { this->invokeWith(a); }
};

template <class A, class B>
class Signal2 : public Signal<A, B> {
public:
    void invoke(A a, B b) { this->invokeWith(a, b); }
};

}  // namespace rovurivo
