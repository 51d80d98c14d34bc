#pragma once
// Dynamic: the one value type of by-name access. Scripts, tweens that work on any object, and
// creation of classes from their names all exchange values of this type.
//
// Kinds: Null, Bool (distinct from Int), Int (32-bit), Float (64-bit), String, Object (a shared
// reference to a dynamic::Object), Function (native, bound method, or any later Function
// subclass such as a script closure), Array (shared), Record (anonymous, fields in insertion
// order, shared), Map (string-keyed, shared), Class (a registered class: its statics),
// Enum (a case of a registered enumeration, with its arguments) and EnumType (the enumeration
// itself: its cases by name).
//
// Null, Bool, Int, Float and Class values live inline: making or copying one never allocates.
// A String's text is shared, immutable, by every copy of the value: copying or passing one
// never copies the text. mutableString() gives a value a text of its own to change in place.
//
// Conversions:
// - toBool: the truth rule. False for null; for Bool its value; for Int and Float whether the
//   integer value (num::toInt for a Float) is not 0, so 0.5 is false; every other
//   non-null value (strings included) is true.
// - toFloat: null 0, Bool 0 or 1, Int widened, Float itself; anything else is not a number
//   (NaN).
// - toInt: null 0, Bool 0 or 1, Int itself, Float by num::toInt; anything else 0.
// - toString: the text form. Int in plain decimal, Float by the number-to-text rule
//   (num::toString: 60, 59.99, 1e-05, 1e+15, NaN, Infinity), null "null", Bool
//   "true"/"false", an enum case "EnumType.CASE" (with arguments "EnumType.CASE(a,b)"), an
//   array "[a,b]", a record "{x: 1, y: 2}", a class its full name, an object its toString
//   member when its class has one, else its class's full name.
// - operator==: numbers by value across Int and Float (NaN equals nothing), strings by value,
//   Bool with Bool, null with null; every other kind by identity (a method read twice from
//   the same object gives two equal bound functions).

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace dynamic {

class Object;
class Function;
class Record;
class StringMap;
class ClassInfo;
class EnumInfo;
struct EnumValue;
class Dynamic;

using ObjectPtr = std::shared_ptr<Object>;
using FunctionPtr = std::shared_ptr<Function>;
using Array = std::vector<Dynamic>;
using ArrayPtr = std::shared_ptr<Array>;
using RecordPtr = std::shared_ptr<Record>;
using MapPtr = std::shared_ptr<StringMap>;
using EnumValuePtr = std::shared_ptr<const EnumValue>;
// The text of a String, shared by the values that hold it. An empty text is held as none.
using TextPtr = std::shared_ptr<std::string>;

// An argument list. A missing argument counts as null: read arguments with arg(args, i).
using Args = std::span<const Dynamic>;

// Every failure of by-name access, conversion and creation.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// While one lives on a thread, a text form made there (toString) of an array, record or map stops
// with TextTooLong once it passes `maxLength` characters or walks more than `maxElements`
// elements: an array that holds itself twice, thirty levels deep, takes a few hundred bytes and
// prints to billions of characters.
class TextTooLong : public Error {
public:
    TextTooLong(const std::string& what, bool walkedTooMany) : Error(what), _walked(walkedTooMany) {}
    // Whether it stopped on the elements walked rather than on the length.
    bool walkedTooMany() const noexcept { return _walked; }

private:
    bool _walked;
};
class TextLimit {
public:
    TextLimit(std::size_t maxLength, std::size_t maxElements);
    ~TextLimit();
    TextLimit(const TextLimit&) = delete;
    TextLimit& operator=(const TextLimit&) = delete;
    // The elements walked so far under this limit.
    std::size_t elements() const noexcept;

private:
    std::size_t _outerLength, _outerElements, _outerWalked;
};

class Dynamic {
public:
    enum class Type : std::uint8_t {
        Null, Bool, Int, Float, String, Object, Function, Array, Record, Map, Class, Enum, EnumType
    };

    Dynamic() noexcept = default;
    Dynamic(std::nullptr_t) noexcept {}
    [[gnu::always_inline]] Dynamic(const Dynamic& o) : _t(o._t) {
        if (inlineKind(_t))
            _u.bits = o._u.bits;
        else
            copyFrom(o);
    }
    [[gnu::always_inline]] Dynamic(Dynamic&& o) noexcept : _t(o._t) {
        if (inlineKind(_t))
            _u.bits = o._u.bits;
        else
            moveFrom(std::move(o));
    }
    [[gnu::always_inline]] Dynamic& operator=(const Dynamic& o) {
        if (inlineKind(_t) && inlineKind(o._t)) {
            _t = o._t;
            _u.bits = o._u.bits;
        } else {
            assignSlow(o);
        }
        return *this;
    }
    [[gnu::always_inline]] Dynamic& operator=(Dynamic&& o) noexcept {
        if (inlineKind(_t) && inlineKind(o._t)) {
            _t = o._t;
            _u.bits = o._u.bits;
        } else {
            moveAssignSlow(std::move(o));
        }
        return *this;
    }
    [[gnu::always_inline]] ~Dynamic() {
        if (!inlineKind(_t)) destroy();
    }
    // Only a real bool makes a Bool: pointers and integers never turn into one by accident.
    template <class B>
        requires std::same_as<B, bool>
    Dynamic(B b) noexcept : _t(Type::Bool) { setLow(b ? 1u : 0u, b); }
    Dynamic(std::int32_t i) noexcept : _t(Type::Int) { setLow(static_cast<std::uint32_t>(i), i); }
    // An unsigned 32-bit value (a colour such as 0xFFFFFFFF) keeps its bits as an Int.
    Dynamic(std::uint32_t u) noexcept : _t(Type::Int) { setLow(u, static_cast<std::int32_t>(u)); }
    Dynamic(double d) noexcept : _t(Type::Float) { _u.d = d; }
    Dynamic(float f) noexcept : _t(Type::Float) { _u.d = static_cast<double>(f); }
    Dynamic(std::string s) { emplaceText(std::move(s)); }
    Dynamic(std::string_view s) { emplaceText(std::string(s)); }
    Dynamic(const char* s) { emplaceText(std::string(s)); }
    // The kinds with constructors of their own are ruled out first, so the base test never
    // looks at a type that is only declared here.
    template <class T>
        requires(!std::is_same_v<std::remove_cv_t<T>, Record>) && (!std::is_same_v<std::remove_cv_t<T>, StringMap>) &&
                (!std::is_same_v<std::remove_cv_t<T>, Function>) && (!std::is_same_v<std::remove_cv_t<T>, EnumValue>) &&
                std::is_base_of_v<Object, T>
    Dynamic(std::shared_ptr<T> o) noexcept {
        if (o) emplace<Type::Object>(ObjectPtr(std::move(o)));
    }
    Dynamic(FunctionPtr f) noexcept {
        if (f) emplace<Type::Function>(std::move(f));
    }
    Dynamic(ArrayPtr a) noexcept {
        if (a) emplace<Type::Array>(std::move(a));
    }
    Dynamic(RecordPtr r) noexcept {
        if (r) emplace<Type::Record>(std::move(r));
    }
    Dynamic(MapPtr m) noexcept {
        if (m) emplace<Type::Map>(std::move(m));
    }
    Dynamic(const ClassInfo* c) noexcept {
        if (c) {
            _t = Type::Class;
            _u.c = c;
        }
    }
    Dynamic(EnumValuePtr e) noexcept {
        if (e) emplace<Type::Enum>(std::move(e));
    }
    Dynamic(const EnumInfo* e) noexcept {
        if (e) {
            _t = Type::EnumType;
            _u.et = e;
        }
    }

    // A new shared array / record / map.
    static Dynamic array(std::vector<Dynamic> items = {});
    static Dynamic array(std::initializer_list<Dynamic> items);
    static Dynamic record();
    static Dynamic record(std::initializer_list<std::pair<std::string, Dynamic>> fields);
    static Dynamic map();

    Type type() const noexcept { return _t; }
    // "Null", "Bool", "Int", "Float", "String", "Object", "Function", "Array", "Record",
    // "Map", "Class", "Enum", "EnumType".
    std::string_view typeName() const noexcept;

    bool isNull() const noexcept { return _t == Type::Null; }
    bool isBool() const noexcept { return _t == Type::Bool; }
    bool isInt() const noexcept { return _t == Type::Int; }
    bool isFloat() const noexcept { return _t == Type::Float; }
    bool isNumber() const noexcept { return isInt() || isFloat(); }
    bool isString() const noexcept { return _t == Type::String; }
    bool isObject() const noexcept { return _t == Type::Object; }
    bool isFunction() const noexcept { return _t == Type::Function; }
    bool isArray() const noexcept { return _t == Type::Array; }
    bool isRecord() const noexcept { return _t == Type::Record; }
    bool isMap() const noexcept { return _t == Type::Map; }
    bool isClass() const noexcept { return _t == Type::Class; }
    bool isEnum() const noexcept { return _t == Type::Enum; }
    bool isEnumType() const noexcept { return _t == Type::EnumType; }

    bool toBool() const noexcept {
        if (_t == Type::Bool) return _u.b;
        if (_t == Type::Int) return _u.i != 0;
        return toBoolSlow();
    }
    std::int32_t toInt() const noexcept;
    double toFloat() const noexcept;
    std::string toString() const;

    // Typed views: the held value when it is of that kind, else null / nullptr / empty.
    const std::string* stringPtr() const noexcept {
        if (_t != Type::String) return nullptr;
        return _u.s ? _u.s.get() : &emptyText();
    }
    // A String's text to change in place: made this value's own first (copied) when another
    // value shares it. Null when the value is no String.
    std::string* mutableString();
    const std::int32_t* intPtr() const noexcept { return _t == Type::Int ? &_u.i : nullptr; }
    const double* floatPtr() const noexcept { return _t == Type::Float ? &_u.d : nullptr; }
    Object* objectPtr() const noexcept;
    ObjectPtr asObject() const noexcept;
    // The held object as a T (dynamic_pointer_cast), null when it is no T.
    template <class T>
    std::shared_ptr<T> asObject() const noexcept {
        if (_t == Type::Object) return std::dynamic_pointer_cast<T>(_u.o);
        return nullptr;
    }
    FunctionPtr asFunction() const noexcept;
    // The held function itself (no shared count taken), null when it is no Function.
    Function* functionPtr() const noexcept {
        return _t == Type::Function ? _u.f.get() : nullptr;
    }
    ArrayPtr asArray() const noexcept;
    RecordPtr asRecord() const noexcept;
    // The held array or record itself (no shared count taken), null when it is none.
    Array* arrayPtr() const noexcept { return _t == Type::Array ? _u.a.get() : nullptr; }
    Record* recordPtr() const noexcept { return _t == Type::Record ? _u.r.get() : nullptr; }
    MapPtr asMap() const noexcept;
    const ClassInfo* asClass() const noexcept;
    EnumValuePtr asEnum() const noexcept;
    const EnumInfo* asEnumType() const noexcept;

    // Calls a Function value; anything else fails with an Error naming the kind.
    Dynamic call(Args args) const;
    Dynamic call(std::initializer_list<Dynamic> args) const;

    friend bool operator==(const Dynamic& a, const Dynamic& b) noexcept;

private:
    // A tagged union. Null, Bool, Int, Float, Class and EnumType are held inline and copied as
    // plain bits; the other kinds own a shared reference (to a text, an object, ...), built and
    // destroyed in place. Copying, moving and destroying an inline kind dispatch on nothing but the tag.
    static constexpr std::uint32_t kInlineKinds =
        1u << static_cast<unsigned>(Type::Null) | 1u << static_cast<unsigned>(Type::Bool) |
        1u << static_cast<unsigned>(Type::Int) | 1u << static_cast<unsigned>(Type::Float) |
        1u << static_cast<unsigned>(Type::Class) | 1u << static_cast<unsigned>(Type::EnumType);
    [[gnu::always_inline]] static constexpr bool inlineKind(Type t) noexcept {
        return ((kInlineKinds >> static_cast<unsigned>(t)) & 1u) != 0;
    }
    template <Type T, class V>
    void emplace(V&& v) {
        if constexpr (T == Type::String)
            ::new (static_cast<void*>(&_u.s)) TextPtr(std::forward<V>(v));
        else if constexpr (T == Type::Object)
            ::new (static_cast<void*>(&_u.o)) ObjectPtr(std::forward<V>(v));
        else if constexpr (T == Type::Function)
            ::new (static_cast<void*>(&_u.f)) FunctionPtr(std::forward<V>(v));
        else if constexpr (T == Type::Array)
            ::new (static_cast<void*>(&_u.a)) ArrayPtr(std::forward<V>(v));
        else if constexpr (T == Type::Record)
            ::new (static_cast<void*>(&_u.r)) RecordPtr(std::forward<V>(v));
        else if constexpr (T == Type::Map)
            ::new (static_cast<void*>(&_u.m)) MapPtr(std::forward<V>(v));
        else
            ::new (static_cast<void*>(&_u.e)) EnumValuePtr(std::forward<V>(v));
        _t = T;
    }
    void emplaceText(std::string&& text) {
        emplace<Type::String>(text.empty() ? TextPtr() : std::make_shared<std::string>(std::move(text)));
    }
    static const std::string& emptyText() noexcept;
    // Stores a Bool or an Int with the rest of the inline bits zero. On a little-endian
    // machine the value's bits are the low bits of the whole, stored at once, so that a copy
    // made right after (which moves the whole) reads what one store wrote.
    template <class V>
    [[gnu::always_inline]] void setLow(std::uint32_t low, V v) noexcept {
        if constexpr (std::endian::native == std::endian::little) {
            _u.bits = low;
        } else if constexpr (std::is_same_v<V, bool>) {
            _u.b = v;
        } else {
            _u.i = v;
        }
    }
    // The out-of-line halves of copying, moving and destroying an owning kind.
    void copyFrom(const Dynamic& o);
    void moveFrom(Dynamic&& o) noexcept;
    void assignSlow(const Dynamic& o);
    void moveAssignSlow(Dynamic&& o) noexcept;
    void destroy() noexcept;
    bool toBoolSlow() const noexcept;

    union Storage {
        Storage() noexcept : bits(0) {}
        ~Storage() {}
        Storage(const Storage&) = delete;
        Storage& operator=(const Storage&) = delete;
        std::uint64_t bits;  // every inline kind fits in these
        bool b;
        std::int32_t i;
        double d;
        const ClassInfo* c;
        const EnumInfo* et;
        TextPtr s;
        ObjectPtr o;
        FunctionPtr f;
        ArrayPtr a;
        RecordPtr r;
        MapPtr m;
        EnumValuePtr e;
    } _u;
    Type _t = Type::Null;
};

// Prints the kind and the text form ("Int 3", "String abc"), for test failure messages.
std::ostream& operator<<(std::ostream& out, const Dynamic& v);

// The shared null value (for references to a missing argument).
const Dynamic& null() noexcept;

// Argument i of args, or null when the list is shorter.
inline const Dynamic& arg(Args args, std::size_t i) noexcept {
    return i < args.size() ? args[i] : null();
}

}  // namespace dynamic
