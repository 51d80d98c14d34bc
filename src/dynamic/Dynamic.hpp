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

#include <concepts>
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

// An argument list. A missing argument counts as null: read arguments with arg(args, i).
using Args = std::span<const Dynamic>;

// Every failure of by-name access, conversion and creation.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Dynamic {
public:
    enum class Type : std::uint8_t {
        Null, Bool, Int, Float, String, Object, Function, Array, Record, Map, Class, Enum, EnumType
    };

    Dynamic() noexcept = default;
    Dynamic(std::nullptr_t) noexcept {}
    // Only a real bool makes a Bool: pointers and integers never turn into one by accident.
    template <class B>
        requires std::same_as<B, bool>
    Dynamic(B b) noexcept : _v(std::in_place_index<1>, b) {}
    Dynamic(std::int32_t i) noexcept : _v(std::in_place_index<2>, i) {}
    // An unsigned 32-bit value (a colour such as 0xFFFFFFFF) keeps its bits as an Int.
    Dynamic(std::uint32_t u) noexcept : _v(std::in_place_index<2>, static_cast<std::int32_t>(u)) {}
    Dynamic(double d) noexcept : _v(std::in_place_index<3>, d) {}
    Dynamic(float f) noexcept : _v(std::in_place_index<3>, static_cast<double>(f)) {}
    Dynamic(std::string s) : _v(std::in_place_index<4>, std::move(s)) {}
    Dynamic(std::string_view s) : _v(std::in_place_index<4>, std::string(s)) {}
    Dynamic(const char* s) : _v(std::in_place_index<4>, std::string(s)) {}
    // The kinds with constructors of their own are ruled out first, so the base test never
    // looks at a type that is only declared here.
    template <class T>
        requires(!std::is_same_v<std::remove_cv_t<T>, Record>) && (!std::is_same_v<std::remove_cv_t<T>, StringMap>) &&
                (!std::is_same_v<std::remove_cv_t<T>, Function>) && (!std::is_same_v<std::remove_cv_t<T>, EnumValue>) &&
                std::is_base_of_v<Object, T>
    Dynamic(std::shared_ptr<T> o) noexcept {
        if (o) _v.emplace<5>(std::move(o));
    }
    Dynamic(FunctionPtr f) noexcept {
        if (f) _v.emplace<6>(std::move(f));
    }
    Dynamic(ArrayPtr a) noexcept {
        if (a) _v.emplace<7>(std::move(a));
    }
    Dynamic(RecordPtr r) noexcept {
        if (r) _v.emplace<8>(std::move(r));
    }
    Dynamic(MapPtr m) noexcept {
        if (m) _v.emplace<9>(std::move(m));
    }
    Dynamic(const ClassInfo* c) noexcept {
        if (c) _v.emplace<10>(c);
    }
    Dynamic(EnumValuePtr e) noexcept {
        if (e) _v.emplace<11>(std::move(e));
    }
    Dynamic(const EnumInfo* e) noexcept {
        if (e) _v.emplace<12>(e);
    }

    // A new shared array / record / map.
    static Dynamic array(std::vector<Dynamic> items = {});
    static Dynamic array(std::initializer_list<Dynamic> items);
    static Dynamic record();
    static Dynamic record(std::initializer_list<std::pair<std::string, Dynamic>> fields);
    static Dynamic map();

    Type type() const noexcept { return static_cast<Type>(_v.index()); }
    // "Null", "Bool", "Int", "Float", "String", "Object", "Function", "Array", "Record",
    // "Map", "Class", "Enum", "EnumType".
    std::string_view typeName() const noexcept;

    bool isNull() const noexcept { return _v.index() == 0; }
    bool isBool() const noexcept { return _v.index() == 1; }
    bool isInt() const noexcept { return _v.index() == 2; }
    bool isFloat() const noexcept { return _v.index() == 3; }
    bool isNumber() const noexcept { return isInt() || isFloat(); }
    bool isString() const noexcept { return _v.index() == 4; }
    bool isObject() const noexcept { return _v.index() == 5; }
    bool isFunction() const noexcept { return _v.index() == 6; }
    bool isArray() const noexcept { return _v.index() == 7; }
    bool isRecord() const noexcept { return _v.index() == 8; }
    bool isMap() const noexcept { return _v.index() == 9; }
    bool isClass() const noexcept { return _v.index() == 10; }
    bool isEnum() const noexcept { return _v.index() == 11; }
    bool isEnumType() const noexcept { return _v.index() == 12; }

    bool toBool() const noexcept;
    std::int32_t toInt() const noexcept;
    double toFloat() const noexcept;
    std::string toString() const;

    // Typed views: the held value when it is of that kind, else null / nullptr / empty.
    const std::string* stringPtr() const noexcept { return std::get_if<4>(&_v); }
    const std::int32_t* intPtr() const noexcept { return std::get_if<2>(&_v); }
    const double* floatPtr() const noexcept { return std::get_if<3>(&_v); }
    Object* objectPtr() const noexcept;
    ObjectPtr asObject() const noexcept;
    // The held object as a T (dynamic_pointer_cast), null when it is no T.
    template <class T>
    std::shared_ptr<T> asObject() const noexcept {
        if (auto p = std::get_if<5>(&_v)) return std::dynamic_pointer_cast<T>(*p);
        return nullptr;
    }
    FunctionPtr asFunction() const noexcept;
    // The held function itself (no shared count taken), null when it is no Function.
    Function* functionPtr() const noexcept {
        auto p = std::get_if<6>(&_v);
        return p ? p->get() : nullptr;
    }
    ArrayPtr asArray() const noexcept;
    RecordPtr asRecord() const noexcept;
    MapPtr asMap() const noexcept;
    const ClassInfo* asClass() const noexcept;
    EnumValuePtr asEnum() const noexcept;
    const EnumInfo* asEnumType() const noexcept;

    // Calls a Function value; anything else fails with an Error naming the kind.
    Dynamic call(Args args) const;
    Dynamic call(std::initializer_list<Dynamic> args) const;

    friend bool operator==(const Dynamic& a, const Dynamic& b) noexcept;

private:
    std::variant<std::monostate, bool, std::int32_t, double, std::string, ObjectPtr, FunctionPtr,
                 ArrayPtr, RecordPtr, MapPtr, const ClassInfo*, EnumValuePtr, const EnumInfo*>
        _v;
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
