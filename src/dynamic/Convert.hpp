#pragma once
// Conversions between C++ member types and Dynamic, used by the registry's accessors:
//   Convert<T>::to(const T&)        -> Dynamic
//   Convert<T>::from(const Dynamic&) -> T, or an Error "expected <kind>, got <kind>"
//
// What a write to a member of each type accepts:
// - Dynamic: anything, unchanged.
// - bool: anything, by the truth rule.
// - std::int32_t / std::uint32_t: null (0), Bool (0/1), Int, Float (truncated by
//   num::toInt); other kinds fail.
// - double / float: null (0), Bool, Int (widened), Float; other kinds fail.
// - std::string: a String; null gives the empty string; other kinds fail.
// - std::shared_ptr<U> for a U derived from Object, or an interface class that registered
//   objects implement: null, or an object that is a U; other values fail (a member
//   registered with nullOnMismatch stores null instead).
// - U* for a U derived from Object: as std::shared_ptr<U>, keeping no reference.
// - FunctionPtr, ArrayPtr, RecordPtr, MapPtr, EnumValuePtr, const ClassInfo*: null or that kind.
// - std::vector<T>: null (empty) or an Array (or a host list's view, ListView.hpp) whose
//   elements convert to T; read as a new Array (a member of this type reads as a view).
// - std::function<R(A...)>: null (empty) or a Function; read as a new Function value.
// - a C++ enum registered with Registry::enumType<E>: a case of that enumeration (its
//   enumerators must be numbered 0, 1, ... in case order).
// Adding a type: specialise Convert in namespace dynamic.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "dynamic/EnumInfo.hpp"
#include "dynamic/Function.hpp"

namespace dynamic {

// Fails with "expected <expected>, got <kind of got>".
[[noreturn]] void conversionError(std::string_view expected, const Dynamic& got);
// The registered full name of a C++ class, or "an object" when it is not registered.
std::string expectedClassName(const std::type_info& type);
// The elements of an array or of a host list's view, in order; false when v is neither
// (ListView.cpp).
bool listItems(const Dynamic& v, std::vector<Dynamic>& out);

template <class T>
struct Convert;

template <>
struct Convert<Dynamic> {
    static Dynamic to(const Dynamic& v) { return v; }
    static Dynamic from(const Dynamic& v) { return v; }
};

template <>
struct Convert<bool> {
    static Dynamic to(bool v) noexcept { return Dynamic(v); }
    static bool from(const Dynamic& v) noexcept { return v.toBool(); }
};

namespace detail {
inline void requireNumber(const Dynamic& v, std::string_view expected) {
    if (!(v.isNull() || v.isBool() || v.isNumber())) conversionError(expected, v);
}
}  // namespace detail

template <>
struct Convert<std::int32_t> {
    static Dynamic to(std::int32_t v) noexcept { return Dynamic(v); }
    static std::int32_t from(const Dynamic& v) {
        detail::requireNumber(v, "Int");
        return v.toInt();
    }
};

template <>
struct Convert<std::uint32_t> {
    static Dynamic to(std::uint32_t v) noexcept { return Dynamic(static_cast<std::int32_t>(v)); }
    static std::uint32_t from(const Dynamic& v) {
        detail::requireNumber(v, "Int");
        return static_cast<std::uint32_t>(v.toInt());
    }
};

template <>
struct Convert<double> {
    static Dynamic to(double v) noexcept { return Dynamic(v); }
    static double from(const Dynamic& v) {
        detail::requireNumber(v, "Float");
        return v.toFloat();
    }
};

template <>
struct Convert<float> {
    static Dynamic to(float v) noexcept { return Dynamic(static_cast<double>(v)); }
    static float from(const Dynamic& v) {
        detail::requireNumber(v, "Float");
        return static_cast<float>(v.toFloat());
    }
};

template <>
struct Convert<std::string> {
    static Dynamic to(const std::string& v) { return Dynamic(v); }
    static std::string from(const Dynamic& v) {
        if (auto s = v.stringPtr()) return *s;
        if (v.isNull()) return {};
        conversionError("String", v);
    }
};

template <class U>
    requires std::is_polymorphic_v<U>
struct Convert<std::shared_ptr<U>> {
    static Dynamic to(const std::shared_ptr<U>& v) noexcept {
        if constexpr (std::is_base_of_v<Object, U>)
            return Dynamic(v);
        else
            return Dynamic(std::dynamic_pointer_cast<Object>(v));
    }
    static std::shared_ptr<U> from(const Dynamic& v) {
        if (v.isNull()) return nullptr;
        if (auto p = v.asObject<U>()) return p;
        conversionError(expectedClassName(typeid(U)), v);
    }
    // The lenient form: anything that is not a U gives null.
    static std::shared_ptr<U> fromOrNull(const Dynamic& v) noexcept { return v.asObject<U>(); }
};

// A plain, non-owning pointer to an object (a back-reference such as an entity's scene). Read
// as a strong reference to the object (which must be owned by a shared_ptr). Converted from an
// object that is a U, it keeps nothing alive: safe for the argument of a call (the argument
// list holds the object meanwhile), not for storing (see ClassBuilder::field).
template <class U>
    requires std::is_base_of_v<Object, U>
struct Convert<U*> {
    static Dynamic to(U* v) {
        if (!v) return {};
        return Dynamic(v->template self<U>());
    }
    static U* from(const Dynamic& v) {
        if (v.isNull()) return nullptr;
        if (auto p = v.asObject<U>()) return p.get();
        conversionError(expectedClassName(typeid(U)), v);
    }
    static U* fromOrNull(const Dynamic& v) noexcept { return v.asObject<U>().get(); }
};

namespace detail {
template <class P, bool (Dynamic::*Is)() const noexcept, P (Dynamic::*As)() const noexcept>
struct ConvertRef {
    static Dynamic to(const P& v) noexcept { return Dynamic(v); }
    static P from(const Dynamic& v, std::string_view expected) {
        if (v.isNull()) return P{};
        if ((v.*Is)()) return (v.*As)();
        conversionError(expected, v);
    }
};
}  // namespace detail

template <>
struct Convert<FunctionPtr> {
    static Dynamic to(const FunctionPtr& v) noexcept { return Dynamic(v); }
    static FunctionPtr from(const Dynamic& v) {
        return detail::ConvertRef<FunctionPtr, &Dynamic::isFunction, &Dynamic::asFunction>::from(
            v, "Function");
    }
};
template <>
struct Convert<ArrayPtr> {
    static Dynamic to(const ArrayPtr& v) noexcept { return Dynamic(v); }
    static ArrayPtr from(const Dynamic& v) {
        return detail::ConvertRef<ArrayPtr, &Dynamic::isArray, &Dynamic::asArray>::from(v, "Array");
    }
};
template <>
struct Convert<RecordPtr> {
    static Dynamic to(const RecordPtr& v) noexcept { return Dynamic(v); }
    static RecordPtr from(const Dynamic& v) {
        return detail::ConvertRef<RecordPtr, &Dynamic::isRecord, &Dynamic::asRecord>::from(v,
                                                                                          "Record");
    }
};
template <>
struct Convert<MapPtr> {
    static Dynamic to(const MapPtr& v) noexcept { return Dynamic(v); }
    static MapPtr from(const Dynamic& v) {
        return detail::ConvertRef<MapPtr, &Dynamic::isMap, &Dynamic::asMap>::from(v, "Map");
    }
};
template <>
struct Convert<EnumValuePtr> {
    static Dynamic to(const EnumValuePtr& v) noexcept { return Dynamic(v); }
    static EnumValuePtr from(const Dynamic& v) {
        return detail::ConvertRef<EnumValuePtr, &Dynamic::isEnum, &Dynamic::asEnum>::from(v, "Enum");
    }
};
template <>
struct Convert<const ClassInfo*> {
    static Dynamic to(const ClassInfo* v) noexcept { return Dynamic(v); }
    static const ClassInfo* from(const Dynamic& v) {
        if (v.isNull()) return nullptr;
        if (v.isClass()) return v.asClass();
        conversionError("Class", v);
    }
};

template <class T>
struct Convert<std::vector<T>> {
    static Dynamic to(const std::vector<T>& v) {
        std::vector<Dynamic> items;
        items.reserve(v.size());
        for (const auto& e : v) items.push_back(Convert<T>::to(e));
        return Dynamic::array(std::move(items));
    }
    static std::vector<T> from(const Dynamic& v) {
        std::vector<T> out;
        if (v.isNull()) return out;
        if (const Array* a = v.arrayPtr()) {
            out.reserve(a->size());
            for (const auto& e : *a) out.push_back(Convert<T>::from(e));
            return out;
        }
        std::vector<Dynamic> items;
        if (!listItems(v, items)) conversionError("Array", v);
        out.reserve(items.size());
        for (const auto& e : items) out.push_back(Convert<T>::from(e));
        return out;
    }
};

template <class R, class... A>
struct Convert<std::function<R(A...)>> {
    static Dynamic to(const std::function<R(A...)>& f) {
        if (!f) return {};
        return Dynamic(makeFunction("callback", [f](Args args) -> Dynamic {
            return call(f, args, std::index_sequence_for<A...>{});
        }));
    }
    static auto from(const Dynamic& v) -> std::function<R(A...)> {
        if (v.isNull()) return {};
        auto fn = v.asFunction();
        if (!fn) conversionError("Function", v);
        return [fn](A... a) -> R {
            const Dynamic list[] = {Dynamic(), Convert<std::decay_t<A>>::to(a)...};
            Dynamic r = fn->call(Args(list + 1, sizeof...(A)));
            if constexpr (!std::is_void_v<R>) return Convert<std::decay_t<R>>::from(r);
        };
    }

private:
    template <std::size_t... I>
    static Dynamic call(const std::function<R(A...)>& f, Args args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            f(Convert<std::decay_t<A>>::from(arg(args, I))...);
            return {};
        } else {
            return Convert<std::decay_t<R>>::to(f(Convert<std::decay_t<A>>::from(arg(args, I))...));
        }
    }
};

// The enumeration registered for a C++ enum type (set by Registry::enumType<E>).
template <class E>
struct EnumSlot {
    static inline const EnumInfo* info = nullptr;
};

[[noreturn]] void unregisteredEnum(const std::type_info& type);

template <class E>
    requires std::is_enum_v<E>
struct Convert<E> {
    static Dynamic to(E v) {
        const EnumInfo* info = EnumSlot<E>::info;
        if (!info) unregisteredEnum(typeid(E));
        return info->value(static_cast<std::size_t>(v));
    }
    static E from(const Dynamic& v) {
        const EnumInfo* info = EnumSlot<E>::info;
        if (!info) unregisteredEnum(typeid(E));
        auto e = v.asEnum();
        if (!e || e->type != info) conversionError(info->name(), v);
        return static_cast<E>(e->index);
    }
};

template <class T>
Dynamic toDynamic(const T& v) {
    return Convert<T>::to(v);
}
template <class T>
T fromDynamic(const Dynamic& v) {
    return Convert<T>::from(v);
}

}  // namespace dynamic
