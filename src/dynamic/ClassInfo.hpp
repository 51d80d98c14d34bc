#pragma once
// ClassInfo: the registry's record of one class: its full dotted name, its parent, the
// interfaces it implements, its factory, its instance members and its statics.
//
// Instance members are found along the parent chain (a class's own member hides its parent's).
// Statics belong to their class alone. The list of field names is the class's own listed
// names in declaration order, followed by its parent's list.
//
// Records are made through Registry (see Registry.hpp) and live as long as the program.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "dynamic/StringMap.hpp"

namespace dynamic {

enum class MemberKind : std::uint8_t { Field, Property, Method };

// An instance member. A missing accessor means the member cannot be read (get), written
// (set) or called (invoke).
struct Member {
    std::string name;
    MemberKind kind = MemberKind::Field;
    const ClassInfo* owner = nullptr;
    std::function<Dynamic(Object&)> get;
    std::function<void(Object&, const Dynamic&)> set;
    std::function<Dynamic(Object&, Args)> invoke;
    // A get_/set_ method made by the registry from a property (an explicit registration of
    // that name replaces it; it never replaces an explicit one).
    bool derived = false;
};

// A static member. A static method keeps one function value, made at registration, which is
// what reading it returns.
struct StaticMember {
    std::string name;
    MemberKind kind = MemberKind::Field;
    const ClassInfo* owner = nullptr;
    std::function<Dynamic()> get;
    std::function<void(const Dynamic&)> set;
    FunctionPtr function;
    bool derived = false;  // as Member::derived
};

class ClassInfo {
public:
    explicit ClassInfo(std::string name);
    ~ClassInfo();
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const std::string& name() const noexcept { return _name; }
    // The name after the last dot ("Hitbox" for "rovurivo.masks.Hitbox").
    std::string_view shortName() const noexcept;
    // Whether a registration defined this class (a class only named as a parent is not).
    bool defined() const noexcept { return _defined; }
    bool isInterface() const noexcept { return _interface; }
    const ClassInfo* parent() const noexcept { return _parent; }
    const std::vector<const ClassInfo*>& interfaces() const noexcept { return _interfaces; }

    // This class, one of its ancestors, or an interface that it or an ancestor implements.
    bool isSubclassOf(const ClassInfo& other) const noexcept;

    bool canCreate() const noexcept { return static_cast<bool>(_factory); }
    // A new object from an argument list (a missing argument counts as null). Fails with
    // "Class <name> cannot be created by name" when the class has no factory.
    ObjectPtr create(Args args) const;

    // The member of that name, looked up along the parent chain; nullptr when none.
    const Member* findMember(std::string_view name) const noexcept;
    // Changes whenever any class gains an instance member or a parent, or goes: a member found
    // for a class under one generation is still the one findMember gives under the same one.
    static std::uint64_t memberGeneration() noexcept;
    // The class's own static of that name; nullptr when none.
    const StaticMember* findStatic(std::string_view name) const noexcept;

    // Listed instance names: own, in declaration order, then the parent's.
    std::vector<std::string> fieldNames() const;
    // The class's own listed static names in declaration order.
    const std::vector<std::string>& staticNames() const noexcept { return _staticNames; }

    // Every instance member an object of the class answers to (methods, derived accessors and
    // unlisted members included; one hidden by a member of a subclass is left out), by name;
    // and the class's own statics likewise. For tools and checks that walk a class whole.
    std::vector<const Member*> allMembers() const;
    std::vector<const StaticMember*> allStatics() const;

private:
    friend class Registry;
    template <class T>
    friend class ClassBuilder;

    Member& addMember(std::string_view name, MemberKind kind, bool listed);
    StaticMember& addStatic(std::string_view name, MemberKind kind, bool listed);
    void unlist(std::string_view name);
    // The accessor methods a property makes: get_<name> and set_<name>, unlisted, unless a
    // method of that name was registered explicitly.
    void deriveAccessors(const Member& property);
    void deriveStaticAccessors(const StaticMember& property);
    static void addName(std::vector<std::string>& names, std::string_view name);
    static void membersChanged() noexcept;

    std::string _name;
    bool _defined = false;
    bool _interface = false;
    const ClassInfo* _parent = nullptr;
    std::vector<const ClassInfo*> _interfaces;
    std::function<ObjectPtr(Args)> _factory;
    std::function<bool(const Object&)> _isInstance;  // for classes with a C++ type
    std::unordered_map<std::string, Member, NameHash, std::equal_to<>> _members;
    std::unordered_map<std::string, StaticMember, NameHash, std::equal_to<>> _statics;
    std::vector<std::string> _fieldNames;
    std::vector<std::string> _staticNames;
    std::string _lastName;    // the member the builder's unlisted() refers to
    bool _lastStatic = false;
};

}  // namespace dynamic
