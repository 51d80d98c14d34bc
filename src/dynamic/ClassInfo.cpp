// A class record: its members and statics by name, accessors derived from get_/set_ methods,
// members inherited from the parents, and the subclass test.

#include "dynamic/ClassInfo.hpp"

#include <algorithm>
#include <atomic>

#include "dynamic/Function.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {

namespace {
// One count for all classes, because a member found for a class may belong to any of its
// ancestors. Relaxed order keeps the count itself atomic but orders no other memory, so it does
// not publish changes of the member maps to another thread.
std::atomic<std::uint64_t> gMemberGeneration{0};
}  // namespace

ClassInfo::ClassInfo(std::string name) : _name(std::move(name)) {}

// The members go with their record, so pointers that findMember() gave into it end here; the new
// generation tells holders to look up again.
ClassInfo::~ClassInfo() { membersChanged(); }

std::uint64_t ClassInfo::memberGeneration() noexcept { return gMemberGeneration.load(std::memory_order_relaxed); }

void ClassInfo::membersChanged() noexcept { gMemberGeneration.fetch_add(1, std::memory_order_relaxed); }

// The view points into _name and is valid only as long as the record. For "rovurivo.masks.Hitbox"
// the last dot is at 14, so the result starts at 15; a name without a dot is returned whole.
std::string_view ClassInfo::shortName() const noexcept {
    std::string_view n = _name;
    auto dot = n.rfind('.');
    return dot == std::string_view::npos ? n : n.substr(dot + 1);
}

namespace {
// Parent chains and interface lists come from registrations; the walks are depth-limited so
// that a cycle made by a mistaken registration cannot hang or overflow the stack.
constexpr int kMaxDepth = 256;

// budget: the number of classes the walk may still visit.
bool derivesFrom(const ClassInfo* cls, const ClassInfo& other, int depth, int& budget) noexcept {
    // The loop climbs the parents and recursion follows the interfaces. Depth is passed by value
    // and limits one path; budget is shared by reference and limits the whole walk, which depth
    // alone would not do once interfaces branch. Running out of either counts as not derived.
    for (const ClassInfo* c = cls; c && depth < kMaxDepth && budget > 0; c = c->parent(), ++depth) {
        --budget;
        // Records are compared by address, not by name. The first pass compares the class with
        // itself, so a class counts as its own subclass.
        if (c == &other) return true;
        for (const ClassInfo* i : c->interfaces())
            if (derivesFrom(i, other, depth + 1, budget)) return true;
    }
    return false;
}
}  // namespace

bool ClassInfo::isSubclassOf(const ClassInfo& other) const noexcept {
    // A record reached by two paths is paid for twice. With two interfaces on every record, levels
    // 0 to 10 already take 1 + 2 + ... + 1024 = 2047 visits.
    int budget = 4096;
    return derivesFrom(this, other, 0, budget);
}

ObjectPtr ClassInfo::create(Args args) const {
    if (!_factory) throw Error("Class " + _name + " cannot be created by name");
    ObjectPtr o = _factory(args);
    // Ties the new object to this record. A null result from the factory is passed on as it is.
    if (o) o->setDynamicClass(this);
    return o;
}

// The nearest class wins with its whole entry: accessors are not merged, so a subclass member
// without a getter hides a readable one of the parent. Interfaces are not searched. The map keeps
// its entries in place when it grows, so the pointer survives later registrations, though the
// entry may be rewritten.
const Member* ClassInfo::findMember(std::string_view name) const noexcept {
    int depth = 0;
    for (const ClassInfo* c = this; c && depth < kMaxDepth; c = c->_parent, ++depth) {
        auto it = c->_members.find(name);
        if (it != c->_members.end()) return &it->second;
    }
    return nullptr;
}

const StaticMember* ClassInfo::findStatic(std::string_view name) const noexcept {
    auto it = _statics.find(name);
    return it == _statics.end() ? nullptr : &it->second;
}

// Names are joined without a check across classes, so a field listed by both a class and its
// parent appears twice.
std::vector<std::string> ClassInfo::fieldNames() const {
    std::vector<std::string> out;
    int depth = 0;
    for (const ClassInfo* c = this; c && depth < kMaxDepth; c = c->_parent, ++depth)
        out.insert(out.end(), c->_fieldNames.begin(), c->_fieldNames.end());
    return out;
}

std::vector<const Member*> ClassInfo::allMembers() const {
    std::vector<const Member*> out;
    int depth = 0;
    // Keeps an entry only if a lookup from this class ends at that same entry. When this class and
    // its parent both have "update", the parent's has another address and is left out.
    for (const ClassInfo* c = this; c && depth < kMaxDepth; c = c->_parent, ++depth)
        for (const auto& [name, m] : c->_members)
            if (findMember(name) == &m) out.push_back(&m);
    // The hash map has no defined order, so sorting by name is what makes the listing repeatable.
    std::sort(out.begin(), out.end(), [](const Member* a, const Member* b) { return a->name < b->name; });
    return out;
}

std::vector<const StaticMember*> ClassInfo::allStatics() const {
    std::vector<const StaticMember*> out;
    for (const auto& [name, m] : _statics) out.push_back(&m);
    std::sort(out.begin(), out.end(),
              [](const StaticMember* a, const StaticMember* b) { return a->name < b->name; });
    return out;
}

// A name registered again keeps its first position and is not listed twice.
void ClassInfo::addName(std::vector<std::string>& names, std::string_view name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

// Removes the name from the listing only; the member can still be found and used. The list is the
// one the latest addMember() or addStatic() worked on.
void ClassInfo::unlist(std::string_view name) {
    auto& names = _lastStatic ? _staticNames : _fieldNames;
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) names.erase(it);
}

Member& ClassInfo::addMember(std::string_view name, MemberKind kind, bool listed) {
    // Needed even when the name exists already: the entry keeps its address, but its contents are
    // about to change.
    membersChanged();
    auto it = _members.find(name);
    if (it == _members.end()) it = _members.emplace(std::string(name), Member{}).first;
    Member& m = it->second;
    // Starts from a blank entry, so accessors of an earlier registration do not linger. This also
    // clears the derived mark, which is how an explicit method takes over a derived accessor's
    // name.
    m = Member{};
    m.name = std::string(name);
    m.kind = kind;
    m.owner = this;
    // Registering a name again as unlisted does not remove it from the list; unlist() does that.
    if (listed) addName(_fieldNames, name);
    _lastName = std::string(name);
    _lastStatic = false;
    return m;
}

// Works as addMember() does, but leaves the generation alone, since that covers instance members
// only.
StaticMember& ClassInfo::addStatic(std::string_view name, MemberKind kind, bool listed) {
    auto it = _statics.find(name);
    if (it == _statics.end()) it = _statics.emplace(std::string(name), StaticMember{}).first;
    StaticMember& m = it->second;
    m = StaticMember{};
    m.name = std::string(name);
    m.kind = kind;
    m.owner = this;
    if (listed) addName(_staticNames, name);
    _lastName = std::string(name);
    _lastStatic = true;
    return m;
}

namespace {
// The slot for a derived accessor, or nullptr when an explicit method holds the name.
template <class Map>
auto* derivedSlot(Map& map, const std::string& name) {
    // An entry that is itself derived is handed out again, so deriving a second time refreshes it.
    // The cast gives both returns the same pointer type, which the deduced return type requires.
    auto it = map.find(name);
    if (it != map.end() && !it->second.derived) return static_cast<decltype(&it->second)>(nullptr);
    if (it == map.end()) it = map.emplace(name, typename Map::mapped_type{}).first;
    return &it->second;
}

// Storage members (a leading underscore) have no accessors of their own.
bool hasAccessors(const std::string& name) { return !name.empty() && name[0] != '_'; }
}  // namespace

// The property is an entry of the map that gains accessors here; the reference stays good because
// an unordered_map does not move its entries when it grows.
void ClassInfo::deriveAccessors(const Member& property) {
    membersChanged();
    if (!hasAccessors(property.name)) return;
    if (property.get) {
        if (Member* m = derivedSlot(_members, "get_" + property.name)) {
            *m = Member{};
            m->name = "get_" + property.name;
            m->kind = MemberKind::Method;
            m->owner = this;
            m->derived = true;
            // The accessor holds its own copy of the getter, so it does not depend on the
            // property's entry afterwards.
            m->invoke = [get = property.get](Object& o, Args) { return get(o); };
        }
    }
    if (property.set) {
        if (Member* m = derivedSlot(_members, "set_" + property.name)) {
            *m = Member{};
            m->name = "set_" + property.name;
            m->kind = MemberKind::Method;
            m->owner = this;
            m->derived = true;
            // A setter returns the value the property reads after the write.
            m->invoke = [get = property.get, set = property.set](Object& o, Args a) -> Dynamic {
                const Dynamic& v = arg(a, 0);
                set(o, v);
                // Reading back matters when the setter adjusts the value: if it limits 12 to 10,
                // the call returns 10. Without a getter the argument itself is returned.
                return get ? get(o) : v;
            };
        }
    }
}

void ClassInfo::deriveStaticAccessors(const StaticMember& property) {
    if (!hasAccessors(property.name)) return;
    // Static accessors are function values with a name of their own: property "count" of
    // "rovurivo.masks.Hitbox" gives "Hitbox.get_count".
    const std::string prefix = std::string(shortName()) + ".";
    if (property.get) {
        if (StaticMember* m = derivedSlot(_statics, "get_" + property.name)) {
            *m = StaticMember{};
            m->name = "get_" + property.name;
            m->kind = MemberKind::Method;
            m->owner = this;
            m->derived = true;
            // m->name must be set before this, as the function's name is built from it. The
            // function is made once and stored, so every read of the accessor gives the same one.
            m->function = makeFunction(prefix + m->name, [get = property.get](Args) { return get(); });
        }
    }
    if (property.set) {
        if (StaticMember* m = derivedSlot(_statics, "set_" + property.name)) {
            *m = StaticMember{};
            m->name = "set_" + property.name;
            m->kind = MemberKind::Method;
            m->owner = this;
            m->derived = true;
            m->function = makeFunction(prefix + m->name,
                                       [get = property.get, set = property.set](Args a) -> Dynamic {
                                           const Dynamic& v = arg(a, 0);
                                           set(v);
                                           return get ? get() : v;
                                       });
        }
    }
}

}  // namespace dynamic
