// Host access: members of host objects, classes, records, arrays, strings and maps by name,
// indexing, and creating objects of registered classes.

#include "dynamic/Access.hpp"
#include "dynamic/ClassInfo.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/ListView.hpp"
#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Runner.hpp"

namespace hscript::detail {

// Charges steps for the size of a value by walking into it. A string pays one step per full 64
// bytes, so 130 bytes cost 2 and 63 cost none; an array of 64 or more elements pays one step per
// element. Depth limits how many levels are entered, which also ends the walk on an array that
// contains itself. At depth 1, an array of 100 strings of 128 bytes costs 100 + 100 * 2 = 300
// steps.
void chargeHeld(const Dynamic& v, int depth) {
    if (const std::string* s = v.stringPtr()) {
        if (s->size() >= 64) chargeSteps(s->size() / 64);
    } else if (const dynamic::Array* a = v.arrayPtr()) {
        if (a->size() >= 64) chargeSteps(a->size());
        // At depth 0 an array still pays for its own length, but its elements are not visited.
        if (depth > 0)
            for (const Dynamic& e : *a) chargeHeld(e, depth - 1);
    } else if (const dynamic::Record* r = v.recordPtr()) {
        // A record pays nothing for its number of fields; what it costs comes from the values
        // inside it.
        if (depth > 0)
            for (const auto& field : r->fields()) chargeHeld(field.second, depth - 1);
    }
}

// Finds a member through a cache slot belonging to the place in the script. The slot is matched on
// class and generation but not on the name, so one site must always ask for the same name.
const dynamic::Member* Runner::member(const Node& at, const dynamic::ClassInfo* cls, const std::string& name) {
    if (!cls) return nullptr;
    GlobalCache& c = *_cache;
    // A node without a valid slot still gets the right answer, through a full look-up each time.
    if (at.site < 0 || static_cast<std::size_t>(at.site) >= c.sites.size()) return cls->findMember(name);
    MemberSite& s = c.sites[static_cast<std::size_t>(at.site)];
    const std::uint64_t generation = dynamic::ClassInfo::memberGeneration();
    // A changed generation discards the stored pointer even for the same class, since it was found
    // under an earlier state of the member tables.
    if (s.cls != cls || s.generation != generation) {
        // A null result is stored too, so a repeated miss on the same class is answered without
        // searching again.
        s.member = cls->findMember(name);
        s.cls = cls;
        s.generation = generation;
    }
    return s.member;
}

// The counterpart of member() for statics. It uses separate fields of the same slot, so a static
// look-up does not overwrite a cached instance member.
const dynamic::StaticMember* Runner::staticMember(const Node& at, const dynamic::ClassInfo& cls, const std::string& name) {
    MemberSite* s = siteOf(at);
    if (!s) return cls.findStatic(name);
    const std::uint64_t generation = dynamic::ClassInfo::memberGeneration();
    if (s->staticClass == &cls && s->staticGeneration == generation) return s->staticMember;
    const dynamic::StaticMember* m = cls.findStatic(name);
    // Only a hit is stored. A missing static is searched for again on each call, and a miss leaves
    // the previous entry as it was.
    if (m) {
        s->staticClass = &cls;
        s->staticMember = m;
        s->staticGeneration = generation;
    }
    return m;
}

// Searches the fields in order and returns a pointer into the record's own storage, or null when
// the name is absent. The pointer must not be kept across a change that adds or removes fields,
// because the vector may move its elements.
Dynamic* Runner::findRecordField(const Node& at, const dynamic::Record& rec, const std::string& name) {
    auto& fields = const_cast<std::vector<dynamic::Record::Field>&>(rec.fields());
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].first == name) {
            // The position is noted at the site, so that a later access there has an index to
            // start from.
            if (MemberSite* site = siteOf(at)) site->field = static_cast<std::uint32_t>(i);
            return &fields[i].second;
        }
    return nullptr;
}

// Evaluates the arguments from left to right before the class is resolved, so their side effects
// and errors come before a complaint about the name. The object and its arguments are charged
// before anything is constructed.
Dynamic Runner::create(const Node& n) {
    std::vector<Dynamic> args;
    for (const auto& k : n.kids) args.push_back(eval(*k));
    chargeObject();
    chargeHostArgs(args);
    const dynamic::ClassInfo* cls = nullptr;
    // A dotted name skips the variables and goes straight to the registry.
    if (n.name.find('.') == std::string::npos) {
        // A local slot wins over a global of the same name; a name found in neither leaves v null
        // and falls through to the registry.
        const Dynamic* v = n.slot >= 0 ? &local(n) : _globals->exists(n.name) ? &_globals->get(n.name) : nullptr;
        if (v) {
            // A variable holding something else is an error here, even if a registered class has
            // the same name.
            if (!v->isClass()) fail(n, "\"" + n.name + "\" is not a class");
            cls = v->asClass();
        }
    }
    auto& registry = dynamic::Registry::global();
    if (!cls) return Dynamic(registry.create(n.name, args));
    // The name alone is not enough: the registry's entry must be this very class before creation
    // goes through the registry.
    if (registry.findClass(cls->name()) == cls) return Dynamic(registry.create(cls->name(), args));
    // A class value that differs from the registry's entry for its name creates the object itself.
    // The object is then tagged with that class, because getField, setField and callMember look
    // members up through dynamicClass().
    dynamic::ObjectPtr o = cls->create(args);
    o->setDynamicClass(cls);
    return Dynamic(std::move(o));
}

namespace {

// A member of a host's list read as a value: its length, or a method to call later, which
// takes the steps and memory of a call made in place.
Dynamic listField(dynamic::ListView& list, const dynamic::Member& m, const std::string& name) {
    // Reading a method does no list work yet. The returned function keeps its own handle on the
    // list and passes the later arguments to listMethod.
    if (m.kind == dynamic::MemberKind::Method)
        return Dynamic(dynamic::makeFunction("Array." + name, [held = list.self<dynamic::ListView>(), name](Args args) {
            return listMethod(*held, name, args);
        }));
    // Charged before the getter runs, so a run out of budget stops before the list is read.
    chargeListUse(list);
    return m.get ? m.get(list) : dynamic::get(list, name);
}

}  // namespace

// Reads a field by the kind of the target. A missing record field gives null, while the other
// kinds fail at the script's line. Methods of arrays, strings and maps come back as functions
// bound to the target, so `var f = a.push` can be called later.
Dynamic Runner::getField(const Node& at, const Dynamic& target, const std::string& name) {
    switch (target.type()) {
        case Dynamic::Type::Record: {
            const Dynamic* v = recordField(at, *target.recordPtr(), name);
            return v ? *v : Dynamic();
        }
        case Dynamic::Type::Object: {
            // One look-up of the member: a readable field or property is read in place.
            dynamic::Object& o = *target.objectPtr();
            const dynamic::Member* m = member(at, o.dynamicClass(), name);
            if (!m) fail(at, describeClass(target) + " has no member \"" + name + "\"");
            // Checked after the member look-up, so a name the list's class lacks has already
            // failed.
            if (dynamic::ListView* list = dynamic::ListView::of(target)) return listField(*list, *m, name);
            if (m->kind != dynamic::MemberKind::Method && m->get) return m->get(o);
            return dynamic::get(o, name);
        }
        case Dynamic::Type::Class:
        case Dynamic::Type::EnumType:
            // Asked first so that a missing name fails with the script's position and the class's
            // description.
            if (!dynamic::has(target, name)) fail(at, describeClass(target) + " has no member \"" + name + "\"");
            return dynamic::get(target, name);
        case Dynamic::Type::Array:
            if (name == "length") return Dynamic(static_cast<std::int32_t>(target.arrayPtr()->size()));
            if (isArrayMethod(name))
                return Dynamic(dynamic::makeFunction("Array." + name, [arr = target.asArray(), name](Args args) {
                    return arrayMethod(arr, name, args);
                }));
            break;
        case Dynamic::Type::String:
            if (name == "length") return Dynamic(static_cast<std::int32_t>(target.stringPtr()->size()));
            // The function captures the whole value, not a pointer to the text, because it may be
            // called after the target variable has changed.
            if (isStringMethod(name))
                return Dynamic(dynamic::makeFunction("String." + name, [text = target, name](Args args) {
                    return stringMethod(*text.stringPtr(), name, args);
                }));
            break;
        case Dynamic::Type::Map:
            // Maps offer methods only: `length` on a map leaves the switch and fails below.
            if (isMapMethod(name))
                return Dynamic(dynamic::makeFunction("Map." + name, [m = target.asMap(), name](Args args) {
                    return mapMethod(m, name, args);
                }));
            break;
        case Dynamic::Type::Null: fail(at, "cannot read field \"" + name + "\" of null");
        default: break;
    }
    fail(at, std::string(target.typeName()) + " has no field \"" + name + "\"");
}

// Writes a field. Arrays, strings, maps and enum types reach the default case, so assigning to an
// array's `length` is an error.
void Runner::setField(const Node& at, const Dynamic& target, const std::string& name, const Dynamic& v) {
    switch (target.type()) {
        case Dynamic::Type::Object: {
            // A writable field or property is written in place; anything else fails in the
            // general write with its reason.
            chargeHostArgs(Args(&v, 1));
            dynamic::Object& o = *target.objectPtr();
            const dynamic::Member* m = member(at, o.dynamicClass(), name);
            if (m && m->kind != dynamic::MemberKind::Method && m->set) {
                m->set(o, v);
                return;
            }
            dynamic::set(target, name, v);
            return;
        }
        case Dynamic::Type::Record:
            // Overwriting an existing field charges no memory, since the record does not grow.
            if (Dynamic* field = recordField(at, *target.recordPtr(), name)) {
                *field = v;
                return;
            }
            // A new field pays for its slot plus the bytes of its name: `r.speed = 1` on a record
            // without it costs sizeof(Field) + 5. The charge comes before the write, so a refused
            // one leaves the record unchanged.
            chargeMemory(sizeof(dynamic::Record::Field) + name.size());
            dynamic::set(target, name, v);
            return;
        case Dynamic::Type::Class:
            chargeHostArgs(Args(&v, 1));
            dynamic::set(target, name, v);
            return;
        case Dynamic::Type::Null: fail(at, "cannot write field \"" + name + "\" of null");
        default: fail(at, "cannot write field \"" + name + "\" of a value of type " + std::string(target.typeName()));
    }
}

// Calls a method in place, without first building the bound function that getField would return
// for an array, string or map.
Dynamic Runner::callMember(const Node& at, const Dynamic& target, const std::string& name, Args args) {
    switch (target.type()) {
        case Dynamic::Type::Array:
            if (isArrayMethod(name)) return arrayMethod(target.asArray(), name, args);
            break;
        case Dynamic::Type::String:
            if (isStringMethod(name)) return stringMethod(*target.stringPtr(), name, args);
            break;
        case Dynamic::Type::Map:
            if (isMapMethod(name)) return mapMethod(target.asMap(), name, args);
            break;
        case Dynamic::Type::Object: {
            // A method is invoked directly; a missing member fails in the general call with
            // "<class> has no member", and a callable field is read and called there.
            chargeHostArgs(args);
            dynamic::Object& o = *target.objectPtr();
            const dynamic::Member* m = member(at, o.dynamicClass(), name);
            if (m && m->invoke) {
                // For a host's list the member found only proves that the method exists;
                // listMethod does the work in place of the member's own invoke.
                if (dynamic::ListView* list = dynamic::ListView::of(target)) return listMethod(*list, name, args);
                return m->invoke(o, args);
            }
            return dynamic::call(target, name, args);
        }
        case Dynamic::Type::Class: {
            // A static function is called directly; anything else as the general call does.
            chargeHostArgs(args);
            const dynamic::StaticMember* m = staticMember(at, *target.asClass(), name);
            // A static without a function, or a missing one, is left to the general call.
            if (m && m->function) return m->function->call(args);
            return dynamic::call(target, name, args);
        }
        case Dynamic::Type::Record:
        case Dynamic::Type::EnumType:
            chargeHostArgs(args);
            return dynamic::call(target, name, args);
        case Dynamic::Type::Null: fail(at, "cannot call \"" + name + "\" of null");
        default: break;
    }
    fail(at, std::string(target.typeName()) + " has no method \"" + name + "\"");
}

// Reads an element. A wrong index type is an error, but an array position outside the range gives
// null: with length 3, both -1 and 3 do.
Dynamic Runner::getIndex(const Node& at, const Dynamic& target, const Dynamic& index) {
    if (const dynamic::Array* arr = target.arrayPtr()) {
        if (!index.isInt()) fail(at, "an array index must be an Int, not " + std::string(index.typeName()));
        std::int32_t i = index.toInt();
        if (i < 0 || static_cast<std::size_t>(i) >= arr->size()) return {};
        return (*arr)[static_cast<std::size_t>(i)];
    }
    if (auto m = target.asMap()) {
        if (!index.isString()) fail(at, "a map key must be a String, not " + std::string(index.typeName()));
        // The key is charged before the look-up.
        chargeKey(*index.stringPtr());
        return m->get(*index.stringPtr());
    }
    if (const dynamic::ListView* list = dynamic::ListView::of(target)) {
        // A host's list: read as an array is.
        if (!index.isInt()) fail(at, "an array index must be an Int, not " + std::string(index.typeName()));
        const std::int32_t i = index.toInt();
        chargeListUse(*list);
        // The negative case is settled before the cast, which would turn -1 into a huge unsigned
        // position.
        return i < 0 ? Dynamic() : list->at(static_cast<std::size_t>(i));
    }
    if (target.isNull()) fail(at, "cannot index null");
    fail(at, "cannot index a value of type " + std::string(target.typeName()));
}

// Writes an element, growing an array when the index lies past its end. Unlike a read, a negative
// index is an error.
void Runner::setIndex(const Node& at, const Dynamic& target, const Dynamic& index, const Dynamic& v) {
    if (dynamic::Array* arr = target.arrayPtr()) {
        if (!index.isInt()) fail(at, "an array index must be an Int, not " + std::string(index.typeName()));
        // Widened to 64 bits so that the distance to the length below is a signed subtraction,
        // negative for an index inside the array.
        std::int64_t i = index.toInt();
        if (i < 0) fail(at, "negative array index " + std::to_string(i));
        if (i - static_cast<std::int64_t>(arr->size()) > kMaxArrayGrowth)
            fail(at, "array index " + std::to_string(i) + " is far beyond the array's length " +
                         std::to_string(arr->size()));
        if (static_cast<std::size_t>(i) >= arr->size()) {
            // Pays for each element added, before resizing. Writing index 5 to an array of length
            // 3 charges 5 + 1 - 3 = 3 elements and leaves 3 and 4 as default values.
            chargeMemory((static_cast<std::size_t>(i) + 1 - arr->size()) * sizeof(Dynamic));
            arr->resize(static_cast<std::size_t>(i) + 1);
        }
        (*arr)[static_cast<std::size_t>(i)] = v;
        return;
    }
    if (auto m = target.asMap()) {
        if (!index.isString()) fail(at, "a map key must be a String, not " + std::string(index.typeName()));
        chargeKey(*index.stringPtr());
        // Charged on each write, including one that replaces the value of an existing key.
        chargeMemory(index.stringPtr()->size() + sizeof(Dynamic));
        m->set(*index.stringPtr(), v);
        return;
    }
    if (dynamic::ListView* list = dynamic::ListView::of(target)) {
        // A host's list: the element goes through the list's own check.
        if (!index.isInt()) fail(at, "an array index must be an Int, not " + std::string(index.typeName()));
        const std::int32_t i = index.toInt();
        if (i < 0) fail(at, "negative array index " + std::to_string(i));
        // Both charges come before the list is touched, so a refused write changes nothing.
        chargeListUse(*list);
        chargeListElement(v);
        list->set(static_cast<std::size_t>(i), v);
        return;
    }
    if (target.isNull()) fail(at, "cannot index null");
    fail(at, "cannot index a value of type " + std::string(target.typeName()));
}

}  // namespace hscript::detail
