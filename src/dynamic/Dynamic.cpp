// The dynamic value: its copies and moves, conversions to bool, numbers and text, the typed
// reads of what it holds, and calls.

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

// Builds, replaces and releases the shared reference or inline bits behind a tag, and reads them
// back as bools, numbers, text or typed pointers. The inline constructors and assignments in the
// class come here for owning kinds; copyFrom and moveFrom build into storage that must hold no
// live reference, so assignment runs destroy first when the old kind owns one. Text forms recurse
// through nested values and share per-thread counters for depth, length and elements walked, which
// TextLimit tightens for its scope. Calls and equality work on the tag and, for most owning kinds,
// on the identity of the reference.
void Dynamic::copyFrom(const Dynamic& o) {
    switch (o._t) {
        case Type::String: ::new (static_cast<void*>(&_u.s)) TextPtr(o._u.s); break;
        case Type::Object: ::new (static_cast<void*>(&_u.o)) ObjectPtr(o._u.o); break;
        case Type::Function: ::new (static_cast<void*>(&_u.f)) FunctionPtr(o._u.f); break;
        case Type::Array: ::new (static_cast<void*>(&_u.a)) ArrayPtr(o._u.a); break;
        case Type::Record: ::new (static_cast<void*>(&_u.r)) RecordPtr(o._u.r); break;
        case Type::Map: ::new (static_cast<void*>(&_u.m)) MapPtr(o._u.m); break;
        case Type::Enum: ::new (static_cast<void*>(&_u.e)) EnumValuePtr(o._u.e); break;
        default: _u.bits = o._u.bits; break;
    }
    _t = o._t;
}

// The target's storage is treated as raw, as in copyFrom. The source still has to be destroyed
// afterwards, since its emptied pointer remains a live object in the union.
void Dynamic::moveFrom(Dynamic&& o) noexcept {
    // A moved-from value keeps its kind with an empty text or reference.
    switch (o._t) {
        case Type::String: ::new (static_cast<void*>(&_u.s)) TextPtr(std::move(o._u.s)); break;
        case Type::Object: ::new (static_cast<void*>(&_u.o)) ObjectPtr(std::move(o._u.o)); break;
        case Type::Function: ::new (static_cast<void*>(&_u.f)) FunctionPtr(std::move(o._u.f)); break;
        case Type::Array: ::new (static_cast<void*>(&_u.a)) ArrayPtr(std::move(o._u.a)); break;
        case Type::Record: ::new (static_cast<void*>(&_u.r)) RecordPtr(std::move(o._u.r)); break;
        case Type::Map: ::new (static_cast<void*>(&_u.m)) MapPtr(std::move(o._u.m)); break;
        case Type::Enum: ::new (static_cast<void*>(&_u.e)) EnumValuePtr(std::move(o._u.e)); break;
        // assignSlow and moveAssignSlow get here when an inline value replaces an owning one, such
        // as Int 3 over a String.
        default: _u.bits = o._u.bits; break;
    }
    _t = o._t;
}

namespace {
// Ends an owned reference: it is moved out and the value made Null before the reference is
// released, since what the release frees may look at or write this same value again.
template <class P>
void release(P& held, Dynamic::Type& type, std::uint64_t& bits) noexcept {
    P old(std::move(held));
    // Ends the lifetime of the emptied pointer before bits is written, because both occupy the
    // same union storage. The reference itself is dropped when old leaves scope, after the value
    // has become Null.
    held.~P();
    type = Dynamic::Type::Null;
    bits = 0;
}
}  // namespace

void Dynamic::destroy() noexcept {
    switch (_t) {
        // Freeing a text runs no code that could reach this value again, so it is released in
        // place and the tag is reset below.
        case Type::String: _u.s.~TextPtr(); break;
        // Returns instead of breaking: release has already set Null, and whatever it freed may
        // have stored a new value here, which the resets below would wipe without releasing.
        case Type::Object: release(_u.o, _t, _u.bits); return;
        case Type::Function: release(_u.f, _t, _u.bits); return;
        case Type::Array: release(_u.a, _t, _u.bits); return;
        case Type::Record: release(_u.r, _t, _u.bits); return;
        case Type::Map: release(_u.m, _t, _u.bits); return;
        case Type::Enum: release(_u.e, _t, _u.bits); return;
        default: break;
    }
    _t = Type::Null;
    _u.bits = 0;
}

// Entered from operator= when at least one side is an owning kind; two inline kinds are copied
// there directly.
void Dynamic::assignSlow(const Dynamic& o) {
    if (this == &o) return;
    // With equal kinds the pointer's own assignment is enough: it takes the new reference and
    // drops the old one, so the tag and the storage stay as they are.
    if (_t == o._t) {
        switch (_t) {
            case Type::String: _u.s = o._u.s; return;
            case Type::Object: _u.o = o._u.o; return;
            case Type::Function: _u.f = o._u.f; return;
            case Type::Array: _u.a = o._u.a; return;
            case Type::Record: _u.r = o._u.r; return;
            case Type::Map: _u.m = o._u.m; return;
            case Type::Enum: _u.e = o._u.e; return;
            default: break;
        }
    }
    // Copied first, so that a failed copy leaves this value as it was, and so that releasing
    // the old value cannot free what is being copied.
    Dynamic copy(o);
    // An inline kind owns nothing, so its bits can simply be overwritten. An owning kind must be
    // destroyed first, or moveFrom would build over a live pointer and its count would never drop.
    if (!inlineKind(_t)) destroy();
    moveFrom(std::move(copy));
}

void Dynamic::moveAssignSlow(Dynamic&& o) noexcept {
    if (this == &o) return;
    if (_t == o._t) {
        switch (_t) {
            case Type::String: _u.s = std::move(o._u.s); return;
            case Type::Object: _u.o = std::move(o._u.o); return;
            case Type::Function: _u.f = std::move(o._u.f); return;
            case Type::Array: _u.a = std::move(o._u.a); return;
            case Type::Record: _u.r = std::move(o._u.r); return;
            case Type::Map: _u.m = std::move(o._u.m); return;
            case Type::Enum: _u.e = std::move(o._u.e); return;
            default: break;
        }
    }
    // Taken first: the value being moved in may be reached only through the old one.
    Dynamic taken(std::move(o));
    if (!inlineKind(_t)) destroy();
    moveFrom(std::move(taken));
}

// Stands in for the text of a String whose pointer is empty, so that stringPtr gives a readable
// text for every String, including one made from "" or moved from.
const std::string& Dynamic::emptyText() noexcept {
    static const std::string text;
    return text;
}

std::string* Dynamic::mutableString() {
    if (_t != Type::String) return nullptr;
    // An empty text has no allocation, so one is made to write into. A count of 1 means no other
    // value sees the text; otherwise it is cloned: if a and b share "abc", changing a leaves b at
    // "abc". Ask for the pointer again after copying the value, because the copy shares the text
    // the old pointer refers to.
    if (!_u.s)
        _u.s = std::make_shared<std::string>();
    else if (_u.s.use_count() != 1)
        _u.s = std::make_shared<std::string>(*_u.s);
    return _u.s.get();
}

// One object for the whole program, so arg can return a reference to it for an index past the end
// of the list.
const Dynamic& null() noexcept {
    static const Dynamic value;
    return value;
}

std::ostream& operator<<(std::ostream& out, const Dynamic& v) {
    return out << v.typeName() << ' ' << v.toString();
}

// Copies of the resulting value refer to the same elements, so a change made through one shows in
// the others.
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
    // Indexed by the number of the kind, so the order must match Type: Float is 3 and finds
    // "Float". A new kind needs its name at the same position.
    static constexpr std::string_view names[] = {"Null",     "Bool",   "Int",   "Float", "String",
                                                 "Object",   "Function", "Array", "Record",
                                                 "Map",      "Class",  "Enum",  "EnumType"};
    return names[static_cast<std::size_t>(_t)];
}

bool Dynamic::toBoolSlow() const noexcept {
    switch (type()) {
        case Type::Null: return false;
        case Type::Bool: return _u.b;
        case Type::Int: return _u.i != 0;
        case Type::Float: return num::toInt(_u.d) != 0;
        default: return true;
    }
}

std::int32_t Dynamic::toInt() const noexcept {
    switch (type()) {
        case Type::Bool: return _u.b ? 1 : 0;
        case Type::Int: return _u.i;
        case Type::Float: return num::toInt(_u.d);
        // Text is not parsed: the String "12" gives 0. Convert's integer forms reject such kinds
        // before they call toInt, so there a mismatch is an Error and not a silent 0.
        default: return 0;
    }
}

double Dynamic::toFloat() const noexcept {
    switch (type()) {
        case Type::Null: return 0.0;
        case Type::Bool: return _u.b ? 1.0 : 0.0;
        case Type::Int: return static_cast<double>(_u.i);
        case Type::Float: return _u.d;
        // Unlike toInt, a kind without a number stays recognisable here, which is why Null needs
        // its own case above.
        default: return std::numeric_limits<double>::quiet_NaN();
    }
}

namespace {

std::string objectText(Object& o) {
    const ClassInfo* cls = o.dynamicClass();
    if (!cls) return "Object";
    const Member* m = cls->findMember("toString");
    // A member called toString that cannot be invoked is passed over. The result is turned into
    // text in its turn while the caller's depth guard is still alive, so a member that returns its
    // own object ends in "..." at the depth limit.
    if (m && m->invoke) return m->invoke(o, {}).toString();
    return cls->name();
}

}  // namespace

namespace {
// Nesting depth of the text form being built: an array, record or map that holds itself
// (directly or through others) prints "..." at the limit instead of recursing without end.
thread_local int textDepth = 0;
// The outermost container is tested at depth 0, so 32 levels print and the 33rd becomes "...". An
// array holding only itself gives 32 opening brackets, the dots and 32 closing ones.
constexpr int kMaxTextDepth = 32;

// The longest text form allowed on this thread, and the most elements its making may walk, with
// the elements walked (see TextLimit).
thread_local std::size_t textLimit = std::numeric_limits<std::size_t>::max();
thread_local std::size_t textElementLimit = std::numeric_limits<std::size_t>::max();
thread_local std::size_t textElements = 0;

// Called after each element of an array, record or map is written into `text`.
void checkTextLength(const std::string& text) {
    // The text is that of the container being written, not of everything around it; an outer
    // container tests the joined text once the inner one returns. The test follows the append, so
    // a text may pass the limit by a whole element before this throws.
    if (text.size() > textLimit)
        throw TextTooLong("the text form passes " + std::to_string(textLimit) + " characters", false);
    // Nested elements count as well as their container: [[1,2],3] walks 4, namely 1, 2, the inner
    // array and 3.
    if (++textElements > textElementLimit)
        throw TextTooLong("the text form walks more than " + std::to_string(textElementLimit) + " elements", true);
}

// The destructor also runs when TextTooLong or a failing toString member unwinds the recursion, so
// the thread's depth returns to its earlier value.
struct TextDepthGuard {
    TextDepthGuard() { ++textDepth; }
    ~TextDepthGuard() { --textDepth; }
    TextDepthGuard(const TextDepthGuard&) = delete;
    TextDepthGuard& operator=(const TextDepthGuard&) = delete;
};
}  // namespace

// The initialisers save the enclosing state before the body replaces it. Limits on one thread must
// end in the reverse order of their creation, as scoped variables do.
TextLimit::TextLimit(std::size_t maxLength, std::size_t maxElements)
    : _outerLength(textLimit), _outerElements(textElementLimit), _outerWalked(textElements) {
    // A nested limit can tighten the enclosing one but not loosen it.
    textLimit = std::min(maxLength, _outerLength);
    // What an enclosing limit still allows counts here too.
    const std::size_t outerLeft = _outerElements - std::min(_outerElements, _outerWalked);
    // With 40 of 100 elements walked outside, a nested limit asking for 80 gets 60. The inner min
    // above keeps the unsigned subtraction from wrapping when the count has already passed its
    // limit, as it has after a throw.
    textElementLimit = std::min(maxElements, outerLeft);
    textElements = 0;
}
TextLimit::~TextLimit() {
    textLimit = _outerLength;
    textElementLimit = _outerElements;
    // Adds instead of restoring: 40 walked before and 25 under this limit leave the enclosing one
    // at 65.
    textElements += _outerWalked;  // the enclosing limit counts what was walked under this one
}
// Reads the thread's counter, so it describes the innermost live limit; ask an outer one only
// after the nested ones have ended.
std::size_t TextLimit::elements() const noexcept { return textElements; }

std::string Dynamic::toString() const {
    // Objects count as containers because their toString member may lead back to the value being
    // printed.
    const bool container = isArray() || isRecord() || isMap() || isObject();
    if (container && textDepth >= kMaxTextDepth) return "...";
    TextDepthGuard guard;
    switch (type()) {
        case Type::Null: return "null";
        case Type::Bool: return _u.b ? "true" : "false";
        case Type::Int: return num::toString(_u.i);
        case Type::Float: return num::toString(_u.d);
        case Type::String: return *stringPtr();
        case Type::Object: return objectText(*_u.o);
        case Type::Function: return _u.f->describe();
        case Type::Array: {
            std::string s = "[";
            bool first = true;
            for (const auto& e : *_u.a) {
                if (!first) s += ',';
                first = false;
                // Strings inside a container are written without quotes, so an array of the one
                // text "a,b" prints like an array of two.
                s += e.toString();
                checkTextLength(s);
            }
            return s + "]";
        }
        case Type::Record: {
            const auto& fields = _u.r->fields();
            if (fields.empty()) return "{}";
            std::string s = "{";
            bool first = true;
            for (const auto& [k, v] : fields) {
                s += first ? "" : ", ";
                first = false;
                s += k + ": " + v.toString();
                checkTextLength(s);
            }
            return s + "}";
        }
        case Type::Map: {
            std::string s = "{";
            bool first = true;
            auto keys = _u.m->keys();
            // Sorting makes the text independent of the map's own key order. Keys compare as text,
            // so "10" comes before "9".
            std::sort(keys.begin(), keys.end());
            for (const auto& k : keys) {
                s += first ? "" : ", ";
                first = false;
                s += k + " => " + _u.m->get(k).toString();
                checkTextLength(s);
            }
            return s + "}";
        }
        case Type::Class: return _u.c->name();
        case Type::Enum: return _u.e->toString();
        case Type::EnumType: return _u.et->name();
    }
    return {};
}

// Takes no shared count: the pointer is good only while this value or another owner holds the
// object. asObject returns a reference that keeps it alive.
Object* Dynamic::objectPtr() const noexcept {
    return _t == Type::Object ? _u.o.get() : nullptr;
}
ObjectPtr Dynamic::asObject() const noexcept {
    return _t == Type::Object ? _u.o : nullptr;
}
FunctionPtr Dynamic::asFunction() const noexcept {
    return _t == Type::Function ? _u.f : nullptr;
}
ArrayPtr Dynamic::asArray() const noexcept {
    return _t == Type::Array ? _u.a : nullptr;
}
RecordPtr Dynamic::asRecord() const noexcept {
    return _t == Type::Record ? _u.r : nullptr;
}
MapPtr Dynamic::asMap() const noexcept {
    return _t == Type::Map ? _u.m : nullptr;
}
const ClassInfo* Dynamic::asClass() const noexcept {
    return _t == Type::Class ? _u.c : nullptr;
}
EnumValuePtr Dynamic::asEnum() const noexcept {
    return _t == Type::Enum ? _u.e : nullptr;
}
const EnumInfo* Dynamic::asEnumType() const noexcept {
    return _t == Type::EnumType ? _u.et : nullptr;
}

Dynamic Dynamic::call(Args args) const {
    // The function is held for the call: the call may overwrite the value it was reached through.
    if (_t == Type::Function) {
        const FunctionPtr held = _u.f;
        return held->call(args);
    }
    // The message includes the value's text form, so under a TextLimit a large container can raise
    // TextTooLong here instead; that is an Error too.
    throw Error("Cannot call a value of type " + std::string(typeName()) + " (" + toString() + ")");
}
Dynamic Dynamic::call(std::initializer_list<Dynamic> args) const {
    // The span refers to the caller's temporary list, which lasts for the call; a function that
    // needs an argument later must copy it.
    return call(Args(args.begin(), args.size()));
}

bool operator==(const Dynamic& a, const Dynamic& b) noexcept {
    // Numbers are handled before the tags are compared, so Int 3 equals Float 3.0. A Bool is no
    // number: true and Int 1 differ at the tag test below.
    if (a.isNumber() && b.isNumber()) {
        if (a.isInt() && b.isInt()) return a._u.i == b._u.i;
        return a.toFloat() == b.toFloat();
    }
    if (a._t != b._t) return false;
    switch (a.type()) {
        case Dynamic::Type::Null: return true;
        case Dynamic::Type::Bool: return a._u.b == b._u.b;
        // The pointer test settles shared texts and two empty ones without reading characters;
        // stringPtr covers the case where one side has no allocation.
        case Dynamic::Type::String: return a._u.s == b._u.s || *a.stringPtr() == *b.stringPtr();
        case Dynamic::Type::Object: return a._u.o == b._u.o;
        case Dynamic::Type::Function: {
            const auto& f = a._u.f;
            const auto& g = b._u.f;
            if (f == g) return true;
            // Each read of a method may build a new function object, so two bound methods also
            // match when they have the same receiver and the very same member entry. Other
            // functions match by identity alone.
            auto bf = dynamic_cast<const BoundMethod*>(f.get());
            auto bg = dynamic_cast<const BoundMethod*>(g.get());
            return bf && bg && bf->self() == bg->self() && &bf->member() == &bg->member();
        }
        case Dynamic::Type::Array: return a._u.a == b._u.a;
        case Dynamic::Type::Record: return a._u.r == b._u.r;
        case Dynamic::Type::Map: return a._u.m == b._u.m;
        case Dynamic::Type::Class: return a._u.c == b._u.c;
        // Compares the reference, so two separately allocated values of one case differ even with
        // equal arguments.
        case Dynamic::Type::Enum: return a._u.e == b._u.e;
        case Dynamic::Type::EnumType: return a._u.et == b._u.et;
        default: return false;
    }
}

}  // namespace dynamic
