#include "dynamic/Dynamic.hpp"

#include <algorithm>
#include <limits>
#include <ostream>

#include "dynamic/ClassInfo.hpp"
#include "dynamic/EnumInfo.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Object.hpp"
#include "dynamic/Record.hpp"
#include "dynamic/StringMap.hpp"
#include "num/Numbers.hpp"

namespace dynamic {

const Dynamic& null() noexcept {
    static const Dynamic value;
    return value;
}

std::ostream& operator<<(std::ostream& out, const Dynamic& v) {
    return out << v.typeName() << ' ' << v.toString();
}

Dynamic Dynamic::array(std::vector<Dynamic> items) {
    return Dynamic(std::make_shared<Array>(std::move(items)));
}
Dynamic Dynamic::array(std::initializer_list<Dynamic> items) {
    return Dynamic(std::make_shared<Array>(items));
}
Dynamic Dynamic::record() { return Dynamic(std::make_shared<Record>()); }
Dynamic Dynamic::record(std::initializer_list<std::pair<std::string, Dynamic>> fields) {
    auto r = std::make_shared<Record>();
    for (const auto& [k, v] : fields) r->set(k, v);
    return Dynamic(std::move(r));
}
Dynamic Dynamic::map() { return Dynamic(std::make_shared<StringMap>()); }

std::string_view Dynamic::typeName() const noexcept {
    static constexpr std::string_view names[] = {"Null",     "Bool",   "Int",   "Float", "String",
                                                 "Object",   "Function", "Array", "Record",
                                                 "Map",      "Class",  "Enum",  "EnumType"};
    return names[_v.index()];
}

bool Dynamic::toBool() const noexcept {
    switch (type()) {
        case Type::Null: return false;
        case Type::Bool: return std::get<1>(_v);
        case Type::Int: return std::get<2>(_v) != 0;
        case Type::Float: return num::toInt(std::get<3>(_v)) != 0;
        default: return true;
    }
}

std::int32_t Dynamic::toInt() const noexcept {
    switch (type()) {
        case Type::Bool: return std::get<1>(_v) ? 1 : 0;
        case Type::Int: return std::get<2>(_v);
        case Type::Float: return num::toInt(std::get<3>(_v));
        default: return 0;
    }
}

double Dynamic::toFloat() const noexcept {
    switch (type()) {
        case Type::Null: return 0.0;
        case Type::Bool: return std::get<1>(_v) ? 1.0 : 0.0;
        case Type::Int: return static_cast<double>(std::get<2>(_v));
        case Type::Float: return std::get<3>(_v);
        default: return std::numeric_limits<double>::quiet_NaN();
    }
}

namespace {

std::string objectText(Object& o) {
    const ClassInfo* cls = o.dynamicClass();
    if (!cls) return "Object";
    const Member* m = cls->findMember("toString");
    if (m && m->invoke) return m->invoke(o, {}).toString();
    return cls->name();
}

}  // namespace

namespace {
// Nesting depth of the text form being built: an array, record or map that holds itself
// (directly or through others) prints "..." at the limit instead of recursing without end.
thread_local int textDepth = 0;
constexpr int kMaxTextDepth = 32;

struct TextDepthGuard {
    TextDepthGuard() { ++textDepth; }
    ~TextDepthGuard() { --textDepth; }
    TextDepthGuard(const TextDepthGuard&) = delete;
    TextDepthGuard& operator=(const TextDepthGuard&) = delete;
};
}  // namespace

std::string Dynamic::toString() const {
    const bool container = isArray() || isRecord() || isMap() || isObject();
    if (container && textDepth >= kMaxTextDepth) return "...";
    TextDepthGuard guard;
    switch (type()) {
        case Type::Null: return "null";
        case Type::Bool: return std::get<1>(_v) ? "true" : "false";
        case Type::Int: return num::toString(std::get<2>(_v));
        case Type::Float: return num::toString(std::get<3>(_v));
        case Type::String: return std::get<4>(_v);
        case Type::Object: return objectText(*std::get<5>(_v));
        case Type::Function: return std::get<6>(_v)->describe();
        case Type::Array: {
            std::string s = "[";
            bool first = true;
            for (const auto& e : *std::get<7>(_v)) {
                if (!first) s += ',';
                first = false;
                s += e.toString();
            }
            return s + "]";
        }
        case Type::Record: {
            const auto& fields = std::get<8>(_v)->fields();
            if (fields.empty()) return "{}";
            std::string s = "{";
            bool first = true;
            for (const auto& [k, v] : fields) {
                s += first ? "" : ", ";
                first = false;
                s += k + ": " + v.toString();
            }
            return s + "}";
        }
        case Type::Map: {
            std::string s = "{";
            bool first = true;
            auto keys = std::get<9>(_v)->keys();
            std::sort(keys.begin(), keys.end());
            for (const auto& k : keys) {
                s += first ? "" : ", ";
                first = false;
                s += k + " => " + std::get<9>(_v)->get(k).toString();
            }
            return s + "}";
        }
        case Type::Class: return std::get<10>(_v)->name();
        case Type::Enum: return std::get<11>(_v)->toString();
        case Type::EnumType: return std::get<12>(_v)->name();
    }
    return {};
}

Object* Dynamic::objectPtr() const noexcept {
    auto p = std::get_if<5>(&_v);
    return p ? p->get() : nullptr;
}
ObjectPtr Dynamic::asObject() const noexcept {
    auto p = std::get_if<5>(&_v);
    return p ? *p : nullptr;
}
FunctionPtr Dynamic::asFunction() const noexcept {
    auto p = std::get_if<6>(&_v);
    return p ? *p : nullptr;
}
ArrayPtr Dynamic::asArray() const noexcept {
    auto p = std::get_if<7>(&_v);
    return p ? *p : nullptr;
}
RecordPtr Dynamic::asRecord() const noexcept {
    auto p = std::get_if<8>(&_v);
    return p ? *p : nullptr;
}
MapPtr Dynamic::asMap() const noexcept {
    auto p = std::get_if<9>(&_v);
    return p ? *p : nullptr;
}
const ClassInfo* Dynamic::asClass() const noexcept {
    auto p = std::get_if<10>(&_v);
    return p ? *p : nullptr;
}
EnumValuePtr Dynamic::asEnum() const noexcept {
    auto p = std::get_if<11>(&_v);
    return p ? *p : nullptr;
}
const EnumInfo* Dynamic::asEnumType() const noexcept {
    auto p = std::get_if<12>(&_v);
    return p ? *p : nullptr;
}

Dynamic Dynamic::call(Args args) const {
    // The function is held for the call: the call may overwrite the value it was reached through.
    if (auto f = std::get_if<6>(&_v)) {
        const FunctionPtr held = *f;
        return held->call(args);
    }
    throw Error("Cannot call a value of type " + std::string(typeName()) + " (" + toString() + ")");
}
Dynamic Dynamic::call(std::initializer_list<Dynamic> args) const {
    return call(Args(args.begin(), args.size()));
}

bool operator==(const Dynamic& a, const Dynamic& b) noexcept {
    if (a.isNumber() && b.isNumber()) {
        if (a.isInt() && b.isInt()) return std::get<2>(a._v) == std::get<2>(b._v);
        return a.toFloat() == b.toFloat();
    }
    if (a._v.index() != b._v.index()) return false;
    switch (a.type()) {
        case Dynamic::Type::Null: return true;
        case Dynamic::Type::Bool: return std::get<1>(a._v) == std::get<1>(b._v);
        case Dynamic::Type::String: return std::get<4>(a._v) == std::get<4>(b._v);
        case Dynamic::Type::Object: return std::get<5>(a._v) == std::get<5>(b._v);
        case Dynamic::Type::Function: {
            const auto& f = std::get<6>(a._v);
            const auto& g = std::get<6>(b._v);
            if (f == g) return true;
            auto bf = dynamic_cast<const BoundMethod*>(f.get());
            auto bg = dynamic_cast<const BoundMethod*>(g.get());
            return bf && bg && bf->self() == bg->self() && &bf->member() == &bg->member();
        }
        case Dynamic::Type::Array: return std::get<7>(a._v) == std::get<7>(b._v);
        case Dynamic::Type::Record: return std::get<8>(a._v) == std::get<8>(b._v);
        case Dynamic::Type::Map: return std::get<9>(a._v) == std::get<9>(b._v);
        case Dynamic::Type::Class: return std::get<10>(a._v) == std::get<10>(b._v);
        case Dynamic::Type::Enum: return std::get<11>(a._v) == std::get<11>(b._v);
        case Dynamic::Type::EnumType: return std::get<12>(a._v) == std::get<12>(b._v);
        default: return false;
    }
}

}  // namespace dynamic
