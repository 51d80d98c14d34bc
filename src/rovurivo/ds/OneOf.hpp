#pragma once
// A value holding exactly one of two alternatives, the first (L) or the second (R). Which one
// is fixed when it is built. Both alternatives may be the same type.

#include <utility>
#include <variant>

#include "rovurivo/ds/Maybe.hpp"

namespace rovurivo::ds {

template <class L, class R>
class OneOf {
public:
    enum class Which { Left, Right };

    static OneOf fromL(L value) { return OneOf(std::in_place_index<0>, std::move(value)); }
    static OneOf fromR(R value) { return OneOf(std::in_place_index<1>, std::move(value)); }

    Which which() const noexcept { return _value.index() == 0 ? Which::Left : Which::Right; }
    bool isL() const noexcept { return _value.index() == 0; }
    bool isR() const noexcept { return _value.index() == 1; }

    Maybe<L> toL() const {
        if (isL()) return Maybe<L>(std::get<0>(_value));
        return Maybe<L>();
    }
    Maybe<R> toR() const {
        if (isR()) return Maybe<R>(std::get<1>(_value));
        return Maybe<R>();
    }

    // Direct access to the held alternative; the caller branches on which() first.
    const L& left() const { return std::get<0>(_value); }
    const R& right() const { return std::get<1>(_value); }

private:
    template <std::size_t I, class V>
    OneOf(std::in_place_index_t<I> tag, V&& v) : _value(tag, std::forward<V>(v)) {}

    std::variant<L, R> _value;
};

}  // namespace rovurivo::ds
