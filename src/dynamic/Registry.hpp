#pragma once
// The class registry: every class and enumeration reachable by name.
//
// Registration: each class has a registration function beside its own code, which describes
// its members in one table, and one explicit start-up step calls all of them (there is no
// registration from static initialisers, so no static-initialisation order matters):
//
//   // Hitbox.cpp
//   void Hitbox::registerClass(dynamic::Registry& r) {
//       r.klass<Hitbox>("rovurivo.masks.Hitbox")
//           .extends("rovurivo.Mask")
//           .constructor<std::int32_t, std::int32_t, std::int32_t, std::int32_t>(dynamic::defaults(1, 1, 0, 0))
//           .field("_width", &Hitbox::_width)                 // read and write
//           .property("width", &Hitbox::get_width, &Hitbox::set_width)  // and get_/set_width
//           .property("hasTween", &Hitbox::get_hasTween)      // read only
//           .method("collide", &Hitbox::collide)              // arguments converted
//           .method("custom", [](Hitbox& h, dynamic::Args a) -> dynamic::Dynamic { ... })
//           .staticField("COUNT", &Hitbox::COUNT);
//   }
//   // the start-up: dynamic::Registry& r = dynamic::Registry::global(); Hitbox::registerClass(r); ...
//
// Registering is idempotent: registering a name again returns the same record, and a member
// registered again replaces the earlier one (its place in the name list is kept), so calling
// the start-up twice is harmless. Classes may be registered in any order: a parent named in
// extends() before its own registration gets a placeholder that its registration fills.
//
// Kinds of registration:
// - klass<T>(name): a class whose objects are T; extends(parentName), implements(interface);
//   factory((Args) -> shared_ptr<T>) or constructor<A...>() (arguments converted, a missing
//   one counts as null) make it creatable by name.
// - statics(name): a class of statics only (no objects). interfaceType(name): an interface,
//   for instance-of tests.
// - enumType<E>(name).value("A").value("B", 2): an enumeration with its cases in order and
//   their argument counts; with a C++ enum E, E converts to and from the cases.
//
// Members:
// - field(name, &T::m): reads the stored value, writes it converted to the member's type
//   (Convert.hpp: an Int member truncates, a Float member widens, a Bool member takes the
//   truth rule, an object member of another class fails). field(name, &T::m, nullOnMismatch)
//   stores null for an object of another class instead. A list member (std::vector) reads as
//   a view of the object's own list (ListView.hpp): a script's push or index write lands on
//   it, each element converted as the member's type. readonlyField(name, &T::m). A plain
//   (non-owning) pointer member cannot be a writable field: a pointer written by name would
//   keep nothing alive; register it read-only or as a property with its own setter.
// - property(name, getter[, setter]): reads through the getter, writes through the setter;
//   either may be a member function (its argument converted) or a callable taking (T&) for
//   the getter and (T&, const Dynamic&) or (T&, typed value) for the setter. No setter: read
//   only; ignoreWrites: a write is accepted and changes nothing. A setter that refuses a
//   value with std::invalid_argument fails the write with "Cannot write \"name\" of Class:
//   <reason>". Pass nullptr as getter for write only. The property's accessors get_<name>
//   and set_<name> become reachable as methods without being listed again (set_ returns
//   what the property reads after the write); a method of that name registered explicitly
//   takes precedence. A storage member (its name starts with an underscore) gets no
//   accessors.
// - method(name, fn, defaults(a, b)) / constructor<A...>(defaults(...)) / staticMethod(...,
//   defaults(...)): the trailing parameters take these values when an argument is missing or
//   null; the defaults are declared here once, not in the callable.
// - method(name, fn): a member function or a callable (T&, typed arguments...) (arguments
//   converted, a missing one counts as null, the result converted; void gives null), or a
//   callable (T&, Args) -> Dynamic that takes the argument list as it is. Reading a method
//   gives a function bound to the object.
// - staticField / staticReadonly / staticProperty / staticMethod: the same for statics
//   (pointers to static variables, free functions, or callables () / (const Dynamic&) /
//   (typed value) / (Args) / (typed arguments...)).
// - Fields and properties are listed in the class's field-name list in the order registered,
//   methods are not; statics of every kind are listed in the static-name list. unlisted()
//   takes the member just registered out of its list; listName()/listStaticName() add a name
//   that is listed but not reachable.
//
// Reading a field or property by name does not allocate (for values of the inline kinds).
// This header also brings the by-name access functions (Access.hpp) for use in registrations.

#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dynamic/Access.hpp"
#include "dynamic/ClassInfo.hpp"
#include "dynamic/Convert.hpp"
#include "dynamic/Dynamic.hpp"
#include "dynamic/EnumInfo.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/ListView.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {

// Tag for field(): an object of another class is stored as null instead of failing.
struct NullOnMismatch {};
inline constexpr NullOnMismatch nullOnMismatch{};

// Setter tag for property(): a write by name is accepted and changes nothing (no set_
// method is derived).
struct IgnoreWrites {};
inline constexpr IgnoreWrites ignoreWrites{};

// Default values of a method's or constructor's trailing parameters, declared once at the
// registration: defaults(0.5, 4) for (duration, magnitude). A trailing argument that is
// missing or null takes its default.
struct Defaults {
    std::vector<Dynamic> values;
};
template <class... V>
Defaults defaults(V&&... v) {
    return Defaults{{Dynamic(std::forward<V>(v))...}};
}

namespace detail {

template <class F>
struct MemFn : std::false_type {};
template <class R, class C, class... A>
struct MemFn<R (C::*)(A...)> : std::true_type {
    using Ret = R;
    using ArgTuple = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MemFn<R (C::*)(A...) const> : MemFn<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemFn<R (C::*)(A...) noexcept> : MemFn<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemFn<R (C::*)(A...) const noexcept> : MemFn<R (C::*)(A...)> {};

template <class F>
struct FreeFn : std::false_type {};
template <class R, class... A>
struct FreeFn<R (*)(A...)> : std::true_type {
    using Ret = R;
    using ArgTuple = std::tuple<A...>;
};
template <class R, class... A>
struct FreeFn<R (*)(A...) noexcept> : FreeFn<R (*)(A...)> {};

// The call operator of a lambda or function object (not overloaded, not generic).
template <class F, class = void>
struct CallOp : std::false_type {};
template <class F>
struct CallOp<F, std::void_t<decltype(&F::operator())>> : MemFn<decltype(&F::operator())> {};

// Whether a member type is a std::vector (read by name as a view of the member, ListView.hpp).
template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};

// A tuple without its first element type.
template <class Tuple>
struct TupleTail;
template <class First, class... Rest>
struct TupleTail<std::tuple<First, Rest...>> {
    using type = std::tuple<Rest...>;
};

// Argument i of args converted to A; a failed conversion names the argument and the callee.
template <class A>
std::decay_t<A> convertArg(Args args, std::size_t i, const std::string& callee) {
    try {
        return Convert<std::decay_t<A>>::from(arg(args, i));
    } catch (const Error& e) {
        throw Error("Argument " + std::to_string(i + 1) + " of " + callee + ": " + e.what());
    }
}

// Calls call(converted args...) and converts its result (void gives null).
template <class R, class Tuple, class Call, std::size_t... I>
Dynamic applyConverted(Call&& call, Args args, const std::string& callee,
                       std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        call(convertArg<std::tuple_element_t<I, Tuple>>(args, I, callee)...);
        return {};
    } else if constexpr (std::is_same_v<std::decay_t<R>, Dynamic>) {
        return call(convertArg<std::tuple_element_t<I, Tuple>>(args, I, callee)...);
    } else {
        return Convert<std::decay_t<R>>::to(
            call(convertArg<std::tuple_element_t<I, Tuple>>(args, I, callee)...));
    }
}

template <class V>
Dynamic wrapResult(V&& v) {
    if constexpr (std::is_same_v<std::decay_t<V>, Dynamic>)
        return std::forward<V>(v);
    else
        return Convert<std::decay_t<V>>::to(v);
}

// Calls call(args) with the trailing parameters of an arity-n callee filled from defaults
// where the argument is missing or null.
template <class Call>
Dynamic withDefaults(const Call& call, Args args, std::size_t arity, const Defaults& defs) {
    const std::size_t first = arity - defs.values.size();
    bool fill = false;
    for (std::size_t i = first; i < arity && !fill; ++i) fill = arg(args, i).isNull();
    if (!fill) return call(args);
    std::vector<Dynamic> full(args.begin(), args.end());
    if (full.size() < arity) full.resize(arity);
    for (std::size_t i = first; i < arity; ++i)
        if (full[i].isNull()) full[i] = defs.values[i - first];
    return call(Args(full));
}

// A write failure: "Cannot write \"name\" of Class: <reason>".
[[noreturn]] void writeError(const std::string& className, std::string_view member,
                             const char* reason);

// Runs a property's setter. A value the setter refuses by its object's rules (the engine's
// checked setters throw std::invalid_argument, for C++ callers too) fails the write with
// "Cannot write \"name\" of Class: <reason>".
template <class Write>
void checkedWrite(const std::string& className, std::string_view member, Write&& write) {
    try {
        write();
    } catch (const std::invalid_argument& e) {
        writeError(className, member, e.what());
    }
}

}  // namespace detail

class Registry;

template <class T>
class ClassBuilder {
public:
    ClassBuilder(Registry& registry, ClassInfo& info) : _registry(registry), _info(info) {}

    ClassInfo& info() const noexcept { return _info; }

    ClassBuilder& extends(std::string_view parentName);
    ClassBuilder& implements(std::string_view interfaceName);

    // The factory used by creation by name: (Args) -> shared_ptr of T (or a class derived
    // from it).
    template <class F>
    ClassBuilder& factory(F f) {
        static_assert(!std::is_void_v<T>, "a class without a C++ type has no factory");
        _info._factory = [f = std::move(f)](Args args) -> ObjectPtr { return f(args); };
        return *this;
    }

    // A factory that converts the arguments to A... and calls std::make_shared<T>(...).
    template <class... A>
    ClassBuilder& constructor() {
        static_assert(!std::is_void_v<T>, "a class without a C++ type has no constructor");
        std::string callee = "new " + _info.name();
        _info._factory = [callee](Args args) -> ObjectPtr {
            return make<A...>(args, callee, std::index_sequence_for<A...>{});
        };
        return *this;
    }
    // The same with defaults for the trailing parameters.
    template <class... A>
    ClassBuilder& constructor(Defaults defs) {
        static_assert(!std::is_void_v<T>, "a class without a C++ type has no constructor");
        checkDefaults(defs, sizeof...(A));
        std::string callee = "new " + _info.name();
        _info._factory = [callee, defs = std::move(defs)](Args args) -> ObjectPtr {
            ObjectPtr out;
            detail::withDefaults(
                [&](Args full) {
                    out = make<A...>(full, callee, std::index_sequence_for<A...>{});
                    return Dynamic();
                },
                args, sizeof...(A), defs);
            return out;
        };
        return *this;
    }

    template <class V, class C>
    ClassBuilder& field(std::string_view name, V C::*ptr) {
        // A plain pointer written by name would keep nothing alive: the object written could
        // be freed while the member still points at it. Such members are registered with
        // readonlyField(), or with property() and a setter that owns the lifetime rule.
        static_assert(!std::is_pointer_v<V>,
                      "field() of a plain pointer: use readonlyField() or property() with a setter");
        Member& m = addMember(name, MemberKind::Field, true);
        m.get = fieldReader(name, ptr, false);
        m.set = [ptr, cls = _info.name(), n = std::string(name)](Object& o, const Dynamic& v) {
            V value = convertForWrite<V>(v, cls, n);
            // A list of objects holds objects: its walkers call each element.
            if constexpr (detail::IsVector<V>::value) {
                if constexpr (IsSharedPtr<typename detail::IsVector<V>::Element>::value)
                    for (const auto& e : value)
                        if (!e) detail::writeError(cls, n, "an element of the list must not be null");
            }
            self(o).*ptr = std::move(value);
        };
        return *this;
    }

    template <class V, class C>
    ClassBuilder& field(std::string_view name, V C::*ptr, NullOnMismatch) {
        field(name, ptr);
        Member& m = _info._members.find(name)->second;
        m.set = [ptr](Object& o, const Dynamic& v) {
            self(o).*ptr = Convert<V>::fromOrNull(v);
        };
        return *this;
    }

    template <class V, class C>
    ClassBuilder& readonlyField(std::string_view name, V C::*ptr) {
        Member& m = addMember(name, MemberKind::Field, true);
        m.get = fieldReader(name, ptr, true);
        return *this;
    }

private:
    // A field's reader: its value converted; a list (std::vector) reads as a view of the
    // object's own list, so that a script's change to it lands.
    template <class V, class C>
    std::function<Dynamic(Object&)> fieldReader(std::string_view name, V C::*ptr, bool readOnly) {
        if constexpr (detail::IsVector<V>::value) {
            using E = typename detail::IsVector<V>::Element;
            return [ptr, readOnly, cls = _info.name(), n = std::string(name)](Object& o) -> Dynamic {
                return Dynamic(VectorList<E>::make(
                    &o, [ptr](Object* owner) { return &(self(*owner).*ptr); }, cls, n, readOnly));
            };
        } else {
            (void)name;
            (void)readOnly;
            return [ptr](Object& o) -> Dynamic { return Convert<V>::to(self(o).*ptr); };
        }
    }
    // The same for a static field.
    template <class V>
    std::function<Dynamic()> staticReader(std::string_view name, V* ptr, bool readOnly) {
        using U = std::remove_cv_t<V>;
        if constexpr (detail::IsVector<U>::value) {
            using E = typename detail::IsVector<U>::Element;
            return [ptr, readOnly = readOnly || std::is_const_v<V>, cls = _info.name(), n = std::string(name)]() -> Dynamic {
                return Dynamic(VectorList<E>::make(
                    nullptr, [ptr](Object*) { return const_cast<U*>(ptr); }, cls, n, readOnly));
            };
        } else {
            (void)name;
            (void)readOnly;
            return [ptr]() -> Dynamic { return Convert<U>::to(*ptr); };
        }
    }

public:

    // Also makes get_<name> (with a getter) and set_<name> (with a setter) reachable as
    // methods; set_ returns what the property reads after the write.
    template <class G, class S = std::nullptr_t>
    ClassBuilder& property(std::string_view name, G getter, S setter = nullptr) {
        Member& m = addMember(name, MemberKind::Property, true);
        defineProperty(m, name, getter, setter);
        if constexpr (std::is_same_v<S, IgnoreWrites>) {
            m.set = [](Object&, const Dynamic&) {};
            Member copy = m;
            copy.set = nullptr;
            _info.deriveAccessors(copy);
        } else {
            _info.deriveAccessors(m);
        }
        return *this;
    }

private:
    template <class G, class S>
    void defineProperty(Member& m, std::string_view name, G getter, S setter) {
        if constexpr (!std::is_null_pointer_v<G>) {
            m.get = [getter](Object& o) -> Dynamic {
                return detail::wrapResult(std::invoke(getter, self(o)));
            };
        }
        if constexpr (!std::is_null_pointer_v<S> && !std::is_same_v<S, IgnoreWrites>) {
            if constexpr (detail::MemFn<S>::value) {
                using A = std::tuple_element_t<0, typename detail::MemFn<S>::ArgTuple>;
                m.set = [setter, cls = _info.name(), n = std::string(name)](Object& o,
                                                                           const Dynamic& v) {
                    auto value = convertForWrite<std::decay_t<A>>(v, cls, n);
                    detail::checkedWrite(cls, n, [&] { (self(o).*setter)(std::move(value)); });
                };
            } else if constexpr (std::is_invocable_v<S, Self&, const Dynamic&>) {
                m.set = [setter, cls = _info.name(), n = std::string(name)](Object& o, const Dynamic& v) {
                    detail::checkedWrite(cls, n, [&] { setter(self(o), v); });
                };
            } else {
                static_assert(detail::CallOp<S>::value,
                              "a property setter is a member function or a callable (T&, value)");
                using A = std::tuple_element_t<1, typename detail::CallOp<S>::ArgTuple>;
                m.set = [setter, cls = _info.name(), n = std::string(name)](Object& o,
                                                                           const Dynamic& v) {
                    auto value = convertForWrite<std::decay_t<A>>(v, cls, n);
                    detail::checkedWrite(cls, n, [&] { setter(self(o), std::move(value)); });
                };
            }
        }
    }

public:
    template <class F>
    ClassBuilder& method(std::string_view name, F fn) {
        Member& m = addMember(name, MemberKind::Method, false);
        if constexpr (std::is_invocable_r_v<Dynamic, F, Self&, Args>) {
            m.invoke = [fn](Object& o, Args args) -> Dynamic { return std::invoke(fn, self(o), args); };
        } else if constexpr (!detail::MemFn<F>::value) {
            // A callable taking (T&, typed arguments...): the arguments are converted.
            static_assert(detail::CallOp<F>::value,
                          "method() takes a member function, a callable (T&, Args) -> Dynamic or a "
                          "callable (T&, typed arguments...)");
            using Traits = detail::CallOp<F>;
            using Tuple = typename detail::TupleTail<typename Traits::ArgTuple>::type;
            std::string callee = _info.name() + "." + std::string(name);
            m.invoke = [fn, callee](Object& o, Args args) -> Dynamic {
                Self& t = self(o);
                return detail::applyConverted<typename Traits::Ret, Tuple>(
                    [&](auto&&... a) -> decltype(auto) { return fn(t, std::forward<decltype(a)>(a)...); },
                    args, callee, std::make_index_sequence<std::tuple_size_v<Tuple>>{});
            };
        } else {
            using Traits = detail::MemFn<F>;
            using Tuple = typename Traits::ArgTuple;
            std::string callee = _info.name() + "." + std::string(name);
            m.invoke = [fn, callee](Object& o, Args args) -> Dynamic {
                T& t = self(o);
                return detail::applyConverted<typename Traits::Ret, Tuple>(
                    [&](auto&&... a) -> decltype(auto) {
                        return (t.*fn)(std::forward<decltype(a)>(a)...);
                    },
                    args, callee, std::make_index_sequence<std::tuple_size_v<Tuple>>{});
            };
        }
        return *this;
    }

    // A method with typed parameters whose trailing ones default (see Defaults).
    template <class F>
    ClassBuilder& method(std::string_view name, F fn, Defaults defs) {
        method(name, fn);
        std::size_t arity = methodArity<F>();  // not const: clang then sees the capture as unneeded
        checkDefaults(defs, arity);
        Member& m = _info._members.find(name)->second;
        m.invoke = [inner = std::move(m.invoke), arity, defs = std::move(defs)](Object& o, Args args) {
            return detail::withDefaults([&](Args full) { return inner(o, full); }, args, arity, defs);
        };
        return *this;
    }

    template <class V>
    ClassBuilder& staticField(std::string_view name, V* ptr) {
        StaticMember& m = addStatic(name, MemberKind::Field);
        m.get = staticReader(name, ptr, false);
        if constexpr (!std::is_const_v<V>) {
            m.set = [ptr, cls = _info.name(), n = std::string(name)](const Dynamic& v) {
                *ptr = convertForWrite<V>(v, cls, n);
            };
        }
        return *this;
    }

    template <class V>
    ClassBuilder& staticField(std::string_view name, V* ptr, NullOnMismatch) {
        staticField(name, ptr);
        StaticMember& m = _info._statics.find(name)->second;
        m.set = [ptr](const Dynamic& v) { *ptr = Convert<V>::fromOrNull(v); };
        return *this;
    }

    template <class V>
    ClassBuilder& staticReadonly(std::string_view name, V* ptr) {
        StaticMember& m = addStatic(name, MemberKind::Field);
        m.get = staticReader(name, ptr, true);
        return *this;
    }

    // Also makes the static methods get_<name> and set_<name> reachable, as property().
    template <class G, class S = std::nullptr_t>
    ClassBuilder& staticProperty(std::string_view name, G getter, S setter = nullptr) {
        StaticMember& m = addStatic(name, MemberKind::Property);
        defineStaticProperty(m, getter, setter);
        _info.deriveStaticAccessors(m);
        return *this;
    }

private:
    template <class G, class S>
    void defineStaticProperty(StaticMember& m, G getter, S setter) {
        const std::string_view name = m.name;
        if constexpr (!std::is_null_pointer_v<G>) {
            m.get = [getter]() -> Dynamic { return detail::wrapResult(std::invoke(getter)); };
        }
        if constexpr (!std::is_null_pointer_v<S>) {
            if constexpr (detail::FreeFn<S>::value) {
                using A = std::tuple_element_t<0, typename detail::FreeFn<S>::ArgTuple>;
                m.set = [setter, cls = _info.name(), n = std::string(name)](const Dynamic& v) {
                    auto value = convertForWrite<std::decay_t<A>>(v, cls, n);
                    detail::checkedWrite(cls, n, [&] { setter(std::move(value)); });
                };
            } else if constexpr (std::is_invocable_v<S, const Dynamic&>) {
                m.set = [setter, cls = _info.name(), n = std::string(name)](const Dynamic& v) {
                    detail::checkedWrite(cls, n, [&] { setter(v); });
                };
            } else {
                static_assert(detail::CallOp<S>::value,
                              "a static setter is a function pointer or a callable (value)");
                using A = std::tuple_element_t<0, typename detail::CallOp<S>::ArgTuple>;
                m.set = [setter, cls = _info.name(), n = std::string(name)](const Dynamic& v) {
                    auto value = convertForWrite<std::decay_t<A>>(v, cls, n);
                    detail::checkedWrite(cls, n, [&] { setter(std::move(value)); });
                };
            }
        }
    }

public:
    template <class F>
    ClassBuilder& staticMethod(std::string_view name, F fn) {
        StaticMember& m = addStatic(name, MemberKind::Method);
        std::string callee = _info.shortName().empty() ? std::string(name)
                                                        : std::string(_info.shortName()) + "." +
                                                              std::string(name);
        if constexpr (std::is_invocable_r_v<Dynamic, F, Args>) {
            m.function = makeFunction(callee, [fn](Args args) -> Dynamic { return fn(args); });
        } else {
            // A function pointer or a callable with typed arguments: the arguments are converted.
            static_assert(detail::FreeFn<F>::value || detail::CallOp<F>::value,
                          "staticMethod() takes a function pointer, a callable (Args) -> Dynamic or "
                          "a callable with typed arguments");
            using Traits = std::conditional_t<detail::FreeFn<F>::value, detail::FreeFn<F>, detail::CallOp<F>>;
            using Tuple = typename Traits::ArgTuple;
            m.function = makeFunction(callee, [fn, callee](Args args) -> Dynamic {
                return detail::applyConverted<typename Traits::Ret, Tuple>(
                    fn, args, callee, std::make_index_sequence<std::tuple_size_v<Tuple>>{});
            });
        }
        return *this;
    }

    // A static method with typed parameters whose trailing ones default (see Defaults).
    template <class F>
    ClassBuilder& staticMethod(std::string_view name, F fn, Defaults defs) {
        static_assert(detail::FreeFn<F>::value || detail::CallOp<F>::value,
                      "defaults need a function with typed parameters");
        using Traits = std::conditional_t<detail::FreeFn<F>::value, detail::FreeFn<F>, detail::CallOp<F>>;
        using Tuple = typename Traits::ArgTuple;
        constexpr std::size_t arity = std::tuple_size_v<Tuple>;
        checkDefaults(defs, arity);
        std::string callee = std::string(_info.shortName()) + "." + std::string(name);
        return staticMethod(name, [fn, callee, defs = std::move(defs)](Args args) -> Dynamic {
            return detail::withDefaults(
                [&](Args full) {
                    return detail::applyConverted<typename Traits::Ret, Tuple>(
                        fn, full, callee, std::make_index_sequence<arity>{});
                },
                args, arity, defs);
        });
    }

    // Takes the member registered last out of its name list (it stays reachable).
    ClassBuilder& unlisted() {
        _info.unlist(_info._lastName);
        return *this;
    }
    // Adds a name to the field-name list without making it reachable.
    ClassBuilder& listName(std::string_view name) {
        ClassInfo::addName(_info._fieldNames, name);
        return *this;
    }
    // Adds a name to the static-name list without making it reachable.
    ClassBuilder& listStaticName(std::string_view name) {
        ClassInfo::addName(_info._staticNames, name);
        return *this;
    }

private:
    using Self = std::conditional_t<std::is_void_v<T>, Object, T>;

    template <class F>
    static constexpr std::size_t methodArity() {
        if constexpr (detail::MemFn<F>::value) {
            return std::tuple_size_v<typename detail::MemFn<F>::ArgTuple>;
        } else {
            static_assert(detail::CallOp<F>::value, "defaults need a method with typed parameters");
            return std::tuple_size_v<typename detail::CallOp<F>::ArgTuple> - 1;
        }
    }

    void checkDefaults(const Defaults& defs, std::size_t arity) const {
        if (defs.values.size() > arity)
            throw Error("More defaults than parameters in a registration of " + _info.name());
    }

    static Self& self(Object& o) { return static_cast<Self&>(o); }

    template <class V>
    static V convertForWrite(const Dynamic& v, const std::string& cls, const std::string& name) {
        try {
            return Convert<V>::from(v);
        } catch (const Error& e) {
            detail::writeError(cls, name, e.what());
        }
    }

    template <class... A, std::size_t... I>
    static ObjectPtr make(Args args, const std::string& callee, std::index_sequence<I...>) {
        return std::make_shared<T>(detail::convertArg<A>(args, I, callee)...);
    }

    Member& addMember(std::string_view name, MemberKind kind, bool listed) {
        static_assert(!std::is_void_v<T>, "instance members need a class with a C++ type");
        return _info.addMember(name, kind, listed);
    }
    StaticMember& addStatic(std::string_view name, MemberKind kind) {
        return _info.addStatic(name, kind, true);
    }

    Registry& _registry;
    ClassInfo& _info;
};

class EnumBuilder {
public:
    explicit EnumBuilder(EnumInfo& info) : _info(info) {}
    // Adds a case (index = the number of cases before it) taking arity arguments. A case
    // registered again keeps its place.
    EnumBuilder& value(std::string_view name, std::size_t arity = 0) {
        _info.addCase(name, arity);
        return *this;
    }
    EnumInfo& info() const noexcept { return _info; }

private:
    EnumInfo& _info;
};

class Registry {
public:
    // The program's registry. Made on first use (a function-local static).
    static Registry& global();

    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Registers a class whose objects are T (T derives from Object).
    template <class T>
    ClassBuilder<T> klass(std::string_view fullName) {
        static_assert(std::is_base_of_v<Object, T>, "registered classes derive from dynamic::Object");
        ClassInfo& info = define(fullName);
        info._isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
        _byType[std::type_index(typeid(T))] = &info;
        return ClassBuilder<T>(*this, info);
    }
    // Registers a class that has statics only (no objects, no factory).
    ClassBuilder<void> statics(std::string_view fullName);
    // Registers an interface: a name that classes declare with implements().
    ClassBuilder<void> interfaceType(std::string_view fullName);

    // Registers an enumeration; the C++ enum E then converts to and from its cases.
    template <class E>
    EnumBuilder enumType(std::string_view fullName) {
        static_assert(std::is_enum_v<E>);
        EnumBuilder b = enumType(fullName);
        EnumSlot<E>::info = &b.info();
        return b;
    }
    EnumBuilder enumType(std::string_view fullName);

    // A defined class by full name, or nullptr.
    const ClassInfo* findClass(std::string_view fullName) const noexcept;
    const EnumInfo* findEnum(std::string_view fullName) const noexcept;
    // The class registered for exactly this C++ type, or nullptr.
    const ClassInfo* classOfType(const std::type_info& type) const noexcept;
    // The class of an object: its own type's, else the most derived registered class it is
    // an instance of (remembered per type), else nullptr.
    const ClassInfo* classForObject(const Object& object) const noexcept;

    // Creation by name. Fails with "No class named \"X\" is registered" or
    // "Class X cannot be created by name".
    ObjectPtr create(std::string_view className, Args args) const;
    // An enum case by name. Fails with "No enum named \"X\" is registered", or as
    // EnumInfo::create.
    Dynamic createEnum(std::string_view enumName, std::string_view caseName, Args args) const;

private:
    template <class T>
    friend class ClassBuilder;

    ClassInfo& declare(std::string_view fullName);
    ClassInfo& define(std::string_view fullName);

    std::unordered_map<std::string, std::unique_ptr<ClassInfo>, NameHash, std::equal_to<>> _classes;
    std::unordered_map<std::string, std::unique_ptr<EnumInfo>, NameHash, std::equal_to<>> _enums;
    mutable std::unordered_map<std::type_index, const ClassInfo*> _byType;
};

template <class T>
ClassBuilder<T>& ClassBuilder<T>::extends(std::string_view parentName) {
    _info._parent = &_registry.declare(parentName);
    ClassInfo::membersChanged();
    return *this;
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::implements(std::string_view interfaceName) {
    const ClassInfo* i = &_registry.declare(interfaceName);
    for (auto* existing : _info._interfaces)
        if (existing == i) return *this;
    _info._interfaces.push_back(i);
    return *this;
}

}  // namespace dynamic
