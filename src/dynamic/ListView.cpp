// Live views of a host's lists: reads, writes, insertions and removals on the owner's own
// list, refused once the owner is gone; the list methods by name.

#include "dynamic/ListView.hpp"

#include <algorithm>
#include <cstdint>

#include "dynamic/Registry.hpp"

namespace dynamic {

namespace {

// Gives scripts array-like access to a list that a host object holds. listClass registers the
// named methods, which call ListView's public reads and writes. Writes pass through checked, which
// refuses them on a read-only list and puts the member's name into errors, and then reach the
// virtual doSet, doInsert and doErase. AccessorList implements these by reading the whole list,
// editing that copy and writing it back; it locks its weak owner reference at each use and fails
// once the owner is gone.
std::int32_t intArg(Args args, std::size_t i, const char* fn) {
    const Dynamic& v = arg(args, i);
    if (!v.isNumber()) throw Error(std::string(fn) + " expects an Int, got " + std::string(v.typeName()));
    return v.toInt();
}

Dynamic length(const ListView& l) { return Dynamic(static_cast<std::int32_t>(l.size())); }

// Searches a snapshot of the elements. Without a match it returns the snapshot's length, which
// callers recognise by comparing with size().
std::size_t find(const ListView& l, const Dynamic& v) {
    const std::vector<Dynamic> items = l.items();
    return static_cast<std::size_t>(std::find(items.begin(), items.end(), v) - items.begin());
}

// The members of a list view, as a script's array has them. The class lives in a registry of
// its own: it is the dynamic layer's, reached only through the views it makes.
const ClassInfo* listClass() {
    // Static, because cls points to a class made by this registry and ListView::of compares
    // against that pointer for the rest of the program.
    static Registry registry;
    static const ClassInfo* cls = [] {
        using L = ListView;
        return &registry.klass<ListView>("Array")
                    .property("length", [](L& l) { return length(l); })
                    .unlisted()
                    .method("push", [](L& l, Args a) -> Dynamic {
                        l.insert(l.size(), arg(a, 0));
                        return length(l);
                    })
                    .method("pop", [](L& l, Args) -> Dynamic {
                        const std::size_t n = l.size();
                        // An empty list gives null without reaching erase; n - 1 would wrap around
                        // for n = 0.
                        return n ? l.erase(n - 1) : Dynamic();
                    })
                    .method("shift", [](L& l, Args) -> Dynamic { return l.size() ? l.erase(0) : Dynamic(); })
                    .method("unshift", [](L& l, Args a) -> Dynamic {
                        l.insert(0, arg(a, 0));
                        return {};
                    })
                    .method("insert", [](L& l, Args a) -> Dynamic {
                        // Held in 64 bits so that adding the size to a negative position cannot
                        // overflow.
                        std::int64_t pos = intArg(a, 0, "Array.insert");
                        const auto size = static_cast<std::int64_t>(l.size());
                        // A negative position counts from the end: with 3 elements, -1 becomes 2,
                        // and -5 becomes -2 and then 0.
                        if (pos < 0) pos = std::max<std::int64_t>(0, size + pos);
                        // A position past the end is cut to the size, so 10 in a list of 3
                        // appends.
                        l.insert(static_cast<std::size_t>(std::min(pos, size)), arg(a, 1));
                        return {};
                    })
                    .method("remove", [](L& l, Args a) -> Dynamic {
                        const std::size_t i = find(l, arg(a, 0));
                        if (i >= l.size()) return Dynamic(false);
                        l.erase(i);
                        return Dynamic(true);
                    })
                    .method("indexOf", [](L& l, Args a) -> Dynamic {
                        const std::size_t i = find(l, arg(a, 0));
                        return Dynamic(i >= l.size() ? -1 : static_cast<std::int32_t>(i));
                    })
                    .method("copy", [](L& l, Args) -> Dynamic { return Dynamic::array(l.items()); })
                    .method("concat", [](L& l, Args a) -> Dynamic {
                        std::vector<Dynamic> other;
                        // Accepts a plain array or another list view.
                        if (!listItems(arg(a, 0), other))
                            throw Error("Array.concat expects an Array, got " + std::string(arg(a, 0).typeName()));
                        std::vector<Dynamic> out = l.items();
                        out.insert(out.end(), other.begin(), other.end());
                        // The result is a separate array; the host's list stays as it was.
                        return Dynamic::array(std::move(out));
                    })
                    .method("join", [](L& l, Args a) -> Dynamic {
                        const Dynamic& s = arg(a, 0);
                        if (!s.isNull() && !s.isString())
                            throw Error("Array.join expects a String, got " + std::string(s.typeName()));
                        // A missing or null separator means a comma; an empty string is kept and
                        // joins without one.
                        const std::string sep = s.isNull() ? std::string(",") : *s.stringPtr();
                        std::string out;
                        const std::vector<Dynamic> items = l.items();
                        for (std::size_t i = 0; i < items.size(); ++i) out += (i ? sep : std::string()) + items[i].toString();
                        return Dynamic(std::move(out));
                    })
                    // The text form of the elements, as an array prints.
                    .method("toString", [](L& l, Args) -> Dynamic { return Dynamic(Dynamic::array(l.items()).toString()); })
                    .info();
    }();
    return cls;
}

}  // namespace

ListView::ListView(std::string ownerClass, std::string member, bool readOnly)
    : _class(std::move(ownerClass)), _member(std::move(member)), _readOnly(readOnly) {
    // Marks the object as a list view, which is what ListView::of looks for before its cast.
    setDynamicClass(listClass());
}

void ListView::refuse(const std::string& reason) const {
    throw Error("Cannot write \"" + _member + "\" of " + _class + ": " + reason);
}

void ListView::gone() const {
    throw Error("The list \"" + _member + "\" of " + _class + " is gone: the object that held it no longer exists");
}

// A write: refused on a read-only list; an element the list refuses names the member.
template <class F>
auto ListView::checked(F&& f) const -> decltype(f()) {
    // Tested before f runs, so a read-only list is refused before any element is converted or the
    // owner is looked up.
    if (_readOnly) refuse("the list is read-only");
    try {
        return f();
    } catch (const std::invalid_argument& e) {
        refuse(e.what());
    } catch (const Error& e) {
        const std::string what = e.what();
        // Errors from refuse and gone are already complete and pass unchanged. Other reasons get
        // the member's name: "bad value" becomes "Cannot write "member" of Class: bad value". The
        // two prefixes must match the texts that refuse and gone produce.
        if (what.rfind("Cannot write ", 0) == 0 || what.rfind("The list ", 0) == 0) throw;
        refuse(what);
    }
}

std::size_t ListView::size() const { return doSize(); }

Dynamic ListView::at(std::size_t i) const { return doAt(i); }

std::vector<Dynamic> ListView::items() const {
    std::vector<Dynamic> out;
    // The length is read once, while each doAt looks the list up again.
    const std::size_t n = doSize();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(doAt(i));
    return out;
}

void ListView::set(std::size_t i, const Dynamic& v) {
    checked([&] {
        const std::size_t n = doSize();
        // i equal to n is let through, and doSet then appends. With 3 elements, 3 appends and 4 is
        // refused.
        if (i > n)
            refuse("index " + std::to_string(i) + " is beyond the end of the list (length " + std::to_string(n) + ")");
        doSet(i, v);
    });
}

void ListView::insert(std::size_t i, const Dynamic& v) {
    checked([&] { doInsert(std::min(i, doSize()), v); });
}

Dynamic ListView::erase(std::size_t i) {
    return checked([&] {
        // Read before the removal, because the element is the return value. Beyond the end this is
        // null and nothing is removed.
        Dynamic old = doAt(i);
        if (i < doSize()) doErase(i);
        return old;
    });
}

ListView* ListView::of(const Dynamic& v) noexcept {
    Object* o = v.objectPtr();
    // The class pointer is compared before the cast, so other objects and values that hold no
    // object give null.
    return o && o->dynamicClass() == listClass() ? static_cast<ListView*>(o) : nullptr;
}

// Replaces the contents of out on success and leaves it untouched when v is neither an array nor a
// list view.
bool listItems(const Dynamic& v, std::vector<Dynamic>& out) {
    if (const Array* a = v.arrayPtr()) {
        out.assign(a->begin(), a->end());
        return true;
    }
    if (const ListView* l = ListView::of(v)) {
        out = l->items();
        return true;
    }
    return false;
}

// ------------------------------------------------------------------ AccessorList

std::shared_ptr<AccessorList> AccessorList::make(Object& owner, std::shared_ptr<const Access> access,
                                                 std::string ownerClass, std::string member) {
    return std::shared_ptr<AccessorList>(
        new AccessorList(owner, std::move(access), std::move(ownerClass), std::move(member)));
}

// A missing writer makes the view read-only. The base is initialised before the members, so
// access->write is tested before access is moved into _access.
AccessorList::AccessorList(Object& owner, std::shared_ptr<const Access> access, std::string cls, std::string member)
    : ListView(std::move(cls), std::move(member), !access->write),
      _owner(owner.weakSelf()),
      _access(std::move(access)) {}

// The returned pointer keeps the owner alive, so callers must hold it for as long as they use the
// object.
ObjectPtr AccessorList::lock() const {
    ObjectPtr o = _owner.lock();
    if (!o) gone();
    return o;
}

// Runs one read, edit and write-back with the owner held throughout. The edit touches only the
// copy, so if it throws, write is not called. write is called unchecked and must be set;
// ListView::checked ensures that by refusing read-only lists first.
void AccessorList::change(const std::function<void(std::vector<Dynamic>&)>& edit) {
    const ObjectPtr o = lock();
    std::vector<Dynamic> items = read(*o);
    edit(items);
    _access->write(*o, std::move(items));
}

// The temporary pointer from lock lives to the end of the full expression, so the owner stays
// alive during the read.
std::size_t AccessorList::doSize() const { return read(*lock()).size(); }

Dynamic AccessorList::doAt(std::size_t i) const {
    const std::vector<Dynamic> items = read(*lock());
    // The bounds are checked against this fresh read, not against a size the caller took earlier.
    return i < items.size() ? items[i] : Dynamic();
}

void AccessorList::doSet(std::size_t i, const Dynamic& v) {
    change([&](std::vector<Dynamic>& items) {
        if (i < items.size())
            items[i] = v;
        else
            items.push_back(v);
    });
}

void AccessorList::doInsert(std::size_t i, const Dynamic& v) {
    change([&](std::vector<Dynamic>& items) {
        // Limits i again because change has re-read the list, which may be shorter than when
        // ListView::insert measured it.
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(i, items.size())), v);
    });
}

void AccessorList::doErase(std::size_t i) {
    change([&](std::vector<Dynamic>& items) {
        // An index beyond the re-read list removes nothing, though change still writes the list
        // back.
        if (i < items.size()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    });
}

}  // namespace dynamic
