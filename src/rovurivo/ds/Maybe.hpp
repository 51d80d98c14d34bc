#pragma once
// An optional value with helpers for reading it. A present value is present whatever it holds
// (0, false and "" included). Converts to and from std::optional without change.

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace rovurivo::ds {

template <class T>
class Maybe {
public:
    Maybe() = default;
    Maybe(std::nullopt_t) {}
    template <class U = T,
              std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                   !std::is_same_v<std::decay_t<U>, Maybe> &&
                                   !std::is_same_v<std::decay_t<U>, std::optional<T>> &&
                                   !std::is_same_v<std::decay_t<U>, std::nullopt_t>,
                               int> = 0>
    Maybe(U&& value) : _value(std::in_place, std::forward<U>(value)) {}
    Maybe(const std::optional<T>& value) : _value(value) {}
    Maybe(std::optional<T>&& value) : _value(std::move(value)) {}

    operator const std::optional<T>&() const noexcept { return _value; }
    const std::optional<T>& optional() const noexcept { return _value; }

    bool exists() const noexcept { return _value.has_value(); }

    // Calls f with the value when one is present.
    template <class F>
    void may(F&& f) const {
        if (_value) std::forward<F>(f)(*_value);
    }

    // The value when present, else the default.
    T or_(const T& fallback) const { return _value ? *_value : fallback; }

    // The value when present; fails with "No value" otherwise.
    const T& ensure() const {
        if (!_value) throw std::runtime_error("No value");
        return *_value;
    }

    // f(value) when present, else the default (f is not called).
    template <class F, class U>
    U map(F&& f, U fallback) const {
        if (_value) return std::forward<F>(f)(*_value);
        return fallback;
    }

    // f(value), itself a Maybe, when present; else nothing (f is not called).
    template <class F>
    auto mapMaybe(F&& f) const -> std::decay_t<decltype(f(std::declval<const T&>()))> {
        if (_value) return std::forward<F>(f)(*_value);
        return {};
    }

    bool operator==(const Maybe& o) const { return _value == o._value; }

private:
    std::optional<T> _value;
};

}  // namespace rovurivo::ds
