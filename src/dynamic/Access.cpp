// By-name reads, writes and calls on objects and any value, field lists, and creation of
// classes and enum cases by name.

#include "dynamic/Access.hpp"

#include "dynamic/EnumInfo.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"

namespace dynamic {

namespace {

// Fills the owner slot of an error message, so the fallback reads as a sentence: an object of an
// unregistered class has no member "speed".
std::string className(const Object& o) {
    const ClassInfo* cls = o.dynamicClass();
    return cls ? cls->name() : std::string("an object of an unregistered class");
}

// The owner text opens the message, which is why a record is passed as "The record" with a
// capital. Being noreturn, it lets callers use the looked-up pointer right after their null test.
[[noreturn]] void noMember(const std::string& owner, std::string_view name) {
    throw Error(owner + " has no member \"" + std::string(name) + "\"");
}

// Calls a value that was read from a member. The owner stands in mid-sentence here, hence the
// lower-case "the record". A null value fails the same test as a number does, and the message
// gives its type.
Dynamic callValue(const Dynamic& fn, const std::string& owner, std::string_view name, Args args) {
    if (!fn.isFunction())
        throw Error("Member \"" + std::string(name) + "\" of " + owner + " is not a function (it is " +
                    std::string(fn.typeName()) + ")");
    return fn.asFunction()->call(args);
}

// A missing static reads as null, while one that exists without a getter is an error. The function
// is tested first because a static method is stored there and not behind a getter.
Dynamic readStatic(const ClassInfo& cls, std::string_view name) {
    const StaticMember* m = cls.findStatic(name);
    if (!m) return {};
    if (m->function) return Dynamic(m->function);
    if (!m->get) throw Error("Member \"" + std::string(name) + "\" of " + cls.name() + " cannot be read");
    return m->get();
}

}  // namespace

// An object without a class record has no members, so it returns null before cls is used; past the
// null test of m, cls is known to be set.
Dynamic get(Object& target, std::string_view name) {
    const ClassInfo* cls = target.dynamicClass();
    const Member* m = cls ? cls->findMember(name) : nullptr;
    if (!m) return {};
    // Each read of a method builds a new BoundMethod for this object, so two reads give two
    // function objects. A static method instead gives back its one stored function.
    if (m->kind == MemberKind::Method) return Dynamic(FunctionPtr(std::make_shared<BoundMethod>(target.self(), *m)));
    if (!m->get) throw Error("Member \"" + std::string(name) + "\" of " + cls->name() + " cannot be read");
    return m->get(target);
}

Dynamic get(const Dynamic& target, std::string_view name) {
    switch (target.type()) {
        // An Object value is dereferenced directly, so this case relies on objectPtr() being
        // non-null whenever type() is Object.
        case Dynamic::Type::Object: return get(*target.objectPtr(), name);
        case Dynamic::Type::Record: return target.asRecord()->get(name);
        case Dynamic::Type::Class: return readStatic(*target.asClass(), name);
        case Dynamic::Type::EnumType: return target.asEnumType()->caseByName(name);
        default: return {};
    }
}

// Tests that the name exists, not that it can be read: a write-only property answers true here
// although get() throws for it. A member whose value is null also answers true, which get() alone
// cannot show.
bool has(const Dynamic& target, std::string_view name) {
    switch (target.type()) {
        case Dynamic::Type::Object: {
            const ClassInfo* cls = target.objectPtr()->dynamicClass();
            return cls && cls->findMember(name);
        }
        case Dynamic::Type::Record: return target.asRecord()->has(name);
        case Dynamic::Type::Class: return target.asClass()->findStatic(name) != nullptr;
        // findCase() gives an index, and 0 is a valid case, so the test is for a non-negative
        // result.
        case Dynamic::Type::EnumType: return target.asEnumType()->findCase(name) >= 0;
        default: return false;
    }
}

void set(Object& target, std::string_view name, const Dynamic& value) {
    const ClassInfo* cls = target.dynamicClass();
    const Member* m = cls ? cls->findMember(name) : nullptr;
    if (!m) noMember(className(target), name);
    // Tested before the setter so that a method gets its own message. Derived get_ and set_
    // accessors have the Method kind too, so writing to "get_x" ends here.
    if (m->kind == MemberKind::Method)
        throw Error("Member \"" + std::string(name) + "\" of " + cls->name() +
                    " is a method and cannot be written");
    if (!m->set) throw Error("Member \"" + std::string(name) + "\" of " + cls->name() + " cannot be written");
    m->set(target, value);
}

// Objects and records pass the write on; a class value repeats the object checks on its statics,
// in the same order and with the same messages. Statics are looked up on that class alone, so
// naming a parent's static through a subclass fails.
void set(const Dynamic& target, std::string_view name, const Dynamic& value) {
    switch (target.type()) {
        case Dynamic::Type::Object: set(*target.objectPtr(), name, value); return;
        case Dynamic::Type::Record: target.asRecord()->set(name, value); return;
        case Dynamic::Type::Class: {
            const ClassInfo& cls = *target.asClass();
            const StaticMember* m = cls.findStatic(name);
            if (!m) noMember(cls.name(), name);
            if (m->kind == MemberKind::Method)
                throw Error("Member \"" + std::string(name) + "\" of " + cls.name() +
                            " is a method and cannot be written");
            if (!m->set) throw Error("Member \"" + std::string(name) + "\" of " + cls.name() + " cannot be written");
            m->set(value);
            return;
        }
        default:
            // Enumeration values also end here, since their cases can be read and called but not
            // written. Null is worded apart from the typed values.
            throw Error("Cannot write \"" + std::string(name) + "\" of " +
                        (target.isNull() ? std::string("null") : "a value of type " + std::string(target.typeName())));
    }
}

Dynamic call(Object& target, std::string_view name, Args args) {
    const ClassInfo* cls = target.dynamicClass();
    const Member* m = cls ? cls->findMember(name) : nullptr;
    if (!m) noMember(className(target), name);
    // A method is invoked directly, without the BoundMethod that reading it would create.
    if (m->invoke) return m->invoke(target, args);
    if (!m->get) throw Error("Member \"" + std::string(name) + "\" of " + cls->name() + " cannot be read");
    // A field or property can hold a function: calling "onDone" reads the member and calls what it
    // holds. If it holds null, the error says it is not a function, not that the member is
    // missing.
    return callValue(m->get(target), cls->name(), name, args);
}

Dynamic call(const Dynamic& target, std::string_view name, Args args) {
    switch (target.type()) {
        case Dynamic::Type::Object: return call(*target.objectPtr(), name, args);
        case Dynamic::Type::Record: {
            // Uses find() and not get() so that an absent field is reported as a missing member,
            // while a field holding null goes on to the "not a function" error.
            const Dynamic* v = target.asRecord()->find(name);
            if (!v) noMember("The record", name);
            return callValue(*v, "the record", name, args);
        }
        case Dynamic::Type::Class: {
            const ClassInfo& cls = *target.asClass();
            const StaticMember* m = cls.findStatic(name);
            if (!m) noMember(cls.name(), name);
            // A static method runs its stored function; any other static is read first, and that
            // read throws when there is no getter.
            if (m->function) return m->function->call(args);
            return callValue(readStatic(cls, name), cls.name(), name, args);
        }
        case Dynamic::Type::EnumType: return target.asEnumType()->create(name, args);
        default:
            throw Error("Cannot call \"" + std::string(name) + "\" on " +
                        (target.isNull() ? std::string("null") : "a value of type " + std::string(target.typeName())));
    }
}

// Hands over the list's own array as pointer and length. That array lasts until the end of the
// caller's full expression, so it outlives the call.
Dynamic call(const Dynamic& target, std::string_view name, std::initializer_list<Dynamic> args) {
    return call(target, name, Args(args.begin(), args.size()));
}
Dynamic call(Object& target, std::string_view name, std::initializer_list<Dynamic> args) {
    return call(target, name, Args(args.begin(), args.size()));
}

// For an object these are the names of its class record, so an object without one gives an empty
// list. A class value lists its statics, not the fields its instances have.
std::vector<std::string> fieldNames(const Dynamic& target) {
    switch (target.type()) {
        case Dynamic::Type::Object: {
            const ClassInfo* cls = target.objectPtr()->dynamicClass();
            return cls ? cls->fieldNames() : std::vector<std::string>{};
        }
        case Dynamic::Type::Record: return target.asRecord()->fieldNames();
        case Dynamic::Type::Class: return target.asClass()->staticNames();
        case Dynamic::Type::EnumType: return target.asEnumType()->caseNames();
        default: return {};
    }
}

// Wider than what the other functions can look into: arrays, maps and strings count as objects,
// yet get(), has() and fieldNames() treat them as having no members.
bool isObject(const Dynamic& value) noexcept {
    switch (value.type()) {
        case Dynamic::Type::Object:
        case Dynamic::Type::Record:
        case Dynamic::Type::Array:
        case Dynamic::Type::Map:
        case Dynamic::Type::String:
        case Dynamic::Type::Class:
        case Dynamic::Type::EnumType: return true;
        default: return false;
    }
}

// Relies on objectPtr() being null for values that are not objects, which spares a test of the
// type.
bool instanceOf(const Dynamic& value, const ClassInfo& cls) noexcept {
    Object* o = value.objectPtr();
    if (!o) return false;
    const ClassInfo* own = o->dynamicClass();
    return own && own->isSubclassOf(cls);
}

bool instanceOf(const Dynamic& value, std::string_view name) noexcept {
    // An unknown name gives false and not an error, so a caller cannot tell it from a known class
    // that does not match.
    const ClassInfo* cls = Registry::global().findClass(name);
    return cls && instanceOf(value, *cls);
}

// The parameter hides the helper className() inside this function.
Dynamic create(std::string_view className, Args args) {
    return Dynamic(Registry::global().create(className, args));
}
Dynamic create(std::string_view className, std::initializer_list<Dynamic> args) {
    return create(className, Args(args.begin(), args.size()));
}
Dynamic createEnum(std::string_view enumName, std::string_view caseName, Args args) {
    return Registry::global().createEnum(enumName, caseName, args);
}

}  // namespace dynamic
