// The class registry: declaring and defining classes and enumerations, finding them by name or
// C++ type, and creating objects by class name.

#include "dynamic/Registry.hpp"

namespace dynamic {

Registry& Registry::global() {
    static Registry registry;
    return registry;
}

// Finds or makes the record without marking it defined, which lets extends() and implements() name
// a class before its registration. The map holds each record by unique_ptr, so its address
// survives a rehash; parent links, _byType and each object's stored class pointer depend on that.
ClassInfo& Registry::declare(std::string_view fullName) {
    auto it = _classes.find(fullName);
    if (it == _classes.end())
        it = _classes.emplace(std::string(fullName), std::make_unique<ClassInfo>(std::string(fullName)))
                 .first;
    return *it->second;
}

ClassInfo& Registry::define(std::string_view fullName) {
    if (fullName.empty()) throw Error("A registered class needs a name");
    ClassInfo& info = declare(fullName);
    // Turns a placeholder left by declare() into a class that findClass() returns. A repeated
    // definition gets the same record back, with the members it already has.
    info._defined = true;
    return info;
}

ClassBuilder<void> Registry::statics(std::string_view fullName) {
    return ClassBuilder<void>(*this, define(fullName));
}

ClassBuilder<void> Registry::interfaceType(std::string_view fullName) {
    ClassInfo& info = define(fullName);
    info._interface = true;
    return ClassBuilder<void>(*this, info);
}

EnumBuilder Registry::enumType(std::string_view fullName) {
    if (fullName.empty()) throw Error("A registered enum needs a name");
    auto it = _enums.find(fullName);
    // An existing record is reused with its cases, and its address stays the same, because
    // EnumSlot<E>::info keeps a pointer to it.
    if (it == _enums.end())
        it = _enums.emplace(std::string(fullName), std::make_unique<EnumInfo>(std::string(fullName)))
                 .first;
    return EnumBuilder(*it->second);
}

const ClassInfo* Registry::findClass(std::string_view fullName) const noexcept {
    auto it = _classes.find(fullName);
    return it != _classes.end() && it->second->defined() ? it->second.get() : nullptr;
}

const EnumInfo* Registry::findEnum(std::string_view fullName) const noexcept {
    auto it = _enums.find(fullName);
    return it == _enums.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::classOfType(const std::type_info& type) const noexcept {
    auto it = _byType.find(std::type_index(type));
    return it == _byType.end() ? nullptr : it->second;
}

const ClassInfo* Registry::classForObject(const Object& object) const noexcept {
    // Object has a virtual destructor, so typeid gives the object's actual type, not Object.
    const std::type_index type(typeid(object));
    auto it = _byType.find(type);
    if (it != _byType.end()) return it->second;
    // A type registered by none: the most derived registered class the object belongs to.
    const ClassInfo* best = nullptr;
    // Starts below zero so that a class without a parent, at depth 0, can still be chosen.
    int bestDepth = -1;
    for (const auto& [name, info] : _classes) {
        // Only klass<T>() sets _isInstance, so placeholders, interfaces and statics-only classes
        // are passed over here.
        if (!info->_isInstance || !info->_isInstance(object)) continue;
        int depth = 0;
        // Depth counts the extends() links above a class, not its C++ bases. With A registered and
        // B extending A, an unregistered type derived from B matches A at 0 and B at 1, so B wins.
        // The limit of 256 ends the walk if the parent links form a loop.
        for (const ClassInfo* c = info->parent(); c && depth < 256; c = c->parent()) ++depth;
        if (depth > bestDepth) {
            best = info.get();
            bestDepth = depth;
        }
    }
    // Only a match is remembered; a type without one is searched for again at the next call. If
    // the type is registered later, klass<T>() overwrites the entry. The catch is needed because
    // an exception leaving this noexcept function would end the program.
    if (best) {
        try {
            _byType.emplace(type, best);
        } catch (...) {
            // Remembering is an optimisation only.
        }
    }
    return best;
}

ObjectPtr Registry::create(std::string_view className, Args args) const {
    // A class that was only named as a parent or interface is still undefined, so it fails here
    // like an unknown name.
    const ClassInfo* info = findClass(className);
    if (!info) throw Error("No class named \"" + std::string(className) + "\" is registered");
    return info->create(args);
}

Dynamic Registry::createEnum(std::string_view enumName, std::string_view caseName,
                             Args args) const {
    const EnumInfo* info = findEnum(enumName);
    if (!info) throw Error("No enum named \"" + std::string(enumName) + "\" is registered");
    return info->create(caseName, args);
}

// Conversion failures (declared in Convert.hpp and Registry.hpp).

namespace {
std::string describe(const Dynamic& v) {
    // Objects are tested first so the message can name their class; an enum value shows its case,
    // and the rest show their type name.
    if (Object* o = v.objectPtr()) {
        const ClassInfo* cls = o->dynamicClass();
        return cls ? "an object of " + cls->name() : std::string("an object");
    }
    if (auto e = v.asEnum()) return e->toString();
    return std::string(v.typeName());
}
}  // namespace

void conversionError(std::string_view expected, const Dynamic& got) {
    throw Error("expected " + std::string(expected) + ", got " + describe(got));
}

std::string expectedClassName(const std::type_info& type) {
    // Looks up the exact C++ type only, so an unregistered member type gets the general wording
    // even when a base of it is registered.
    const ClassInfo* cls = Registry::global().classOfType(type);
    return cls ? "an object of " + cls->name() : std::string("an object of the member's class");
}

void unregisteredEnum(const std::type_info& type) {
    throw Error(std::string("The enum type ") + type.name() + " is not registered");
}

namespace detail {
void writeError(const std::string& className, std::string_view member, const char* reason) {
    // The reason may point into an exception still being handled by the caller, so its text is
    // copied into the new message before the throw.
    throw Error("Cannot write \"" + std::string(member) + "\" of " + className + ": " + reason);
}
}  // namespace detail

}  // namespace dynamic
