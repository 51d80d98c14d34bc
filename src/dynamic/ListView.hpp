#pragma once
// ListView: a host's list reached by name. Reading a list member of an engine or game object
// gives a view of the object's own list, not a copy: `length`, an index read and write,
// `push`, `pop`, `shift`, `unshift`, `insert`, `remove`, `indexOf`, `copy`, `concat`, `join`
// and a walk (`for (x in list)`) work as on a script's array, and every change lands on the
// host's list at once.
//
// Every change goes through the list's own check: an element the list cannot hold fails with
// "Cannot write \"member\" of Class: <reason>", and so does any change to a read-only list.
// The view keeps no strong reference to the object that holds the list: once that object is
// gone, every use of the view fails with an error naming the member.
//
// Lists that the program walks while a script may change them (the player's watchers, the
// level's triggers) are walked on a copy by their owners, so a change made from a callback
// takes effect from the next walk.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "dynamic/Convert.hpp"
#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {

class ListView : public Object {
public:
    // The number of elements.
    std::size_t size() const;
    // Element i; null beyond the end.
    Dynamic at(std::size_t i) const;
    // All elements, in order.
    std::vector<Dynamic> items() const;
    // Replaces element i; i equal to the length appends. Beyond that fails.
    void set(std::size_t i, const Dynamic& v);
    // Inserts before element i (i at most the length).
    void insert(std::size_t i, const Dynamic& v);
    // Removes element i and returns it.
    Dynamic erase(std::size_t i);

    bool readOnly() const noexcept { return _readOnly; }
    // The class and member that errors name ("entities.Player", "damageWatchers").
    const std::string& ownerClass() const noexcept { return _class; }
    const std::string& member() const noexcept { return _member; }
    // Fails with "Cannot write \"member\" of Class: reason".
    [[noreturn]] void refuse(const std::string& reason) const;

    // The list a value stands for: the view itself, or null when the value is no list view.
    static ListView* of(const Dynamic& v) noexcept;

protected:
    ListView(std::string ownerClass, std::string member, bool readOnly);

    virtual std::size_t doSize() const = 0;
    virtual Dynamic doAt(std::size_t i) const = 0;
    // The writes. Refusing an element: throw dynamic::Error or std::invalid_argument with the
    // reason.
    virtual void doSet(std::size_t i, const Dynamic& v) = 0;
    virtual void doInsert(std::size_t i, const Dynamic& v) = 0;
    virtual void doErase(std::size_t i) = 0;

    // Fails when the list is gone (its owner freed): reads and writes alike.
    [[noreturn]] void gone() const;

private:
    template <class F>
    auto checked(F&& f) const -> decltype(f());
    std::string _class;
    std::string _member;
    bool _readOnly;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// A view of a std::vector<E> that belongs to an object (or to a class: no owner). `locate`
// finds the vector in its owner at each use (null when the owner no longer has one); the
// element conversions default to the member type's (Convert.hpp).
template <class E>
class VectorList final : public ListView {
public:
    using Locate = std::function<std::vector<E>*(Object* owner)>;
    using To = std::function<Dynamic(const E&)>;
    using From = std::function<E(const Dynamic&)>;

    // An element of a list of objects is an object: the lists' walkers call each one.
    struct Elements {
        To to = [](const E& e) { return Convert<E>::to(e); };
        From from = [](const Dynamic& v) {
            if constexpr (IsSharedPtr<E>::value)
                if (v.isNull()) throw std::invalid_argument("an element of the list must not be null");
            return Convert<E>::from(v);
        };
    };

    // A list of the object `owner` (null for a list of a class, which lives as long as the
    // program).
    static std::shared_ptr<VectorList> make(Object* owner, Locate locate, std::string ownerClass, std::string member,
                                            bool readOnly, std::shared_ptr<const Elements> elements = defaultElements()) {
        return std::shared_ptr<VectorList>(new VectorList(owner, std::move(locate), std::move(ownerClass),
                                                          std::move(member), readOnly, std::move(elements)));
    }

    static const std::shared_ptr<const Elements>& defaultElements() {
        static const std::shared_ptr<const Elements> e = std::make_shared<const Elements>();
        return e;
    }

private:
    VectorList(Object* owner, Locate locate, std::string cls, std::string member, bool readOnly,
               std::shared_ptr<const Elements> elements)
        : ListView(std::move(cls), std::move(member), readOnly),
          _owner(owner ? owner->weakSelf() : std::weak_ptr<Object>()),
          _hasOwner(owner != nullptr),
          _locate(std::move(locate)),
          _elements(std::move(elements)) {}

    // The vector, with its owner held for the duration of the use.
    struct Held {
        ObjectPtr owner;
        std::vector<E>* list;
    };
    Held hold() const {
        Held h{_hasOwner ? _owner.lock() : nullptr, nullptr};
        if (_hasOwner && !h.owner) gone();
        h.list = _locate(h.owner.get());
        if (!h.list) gone();
        return h;
    }

    std::size_t doSize() const override { return hold().list->size(); }
    Dynamic doAt(std::size_t i) const override {
        Held h = hold();
        return i < h.list->size() ? _elements->to((*h.list)[i]) : Dynamic();
    }
    void doSet(std::size_t i, const Dynamic& v) override {
        E e = _elements->from(v);
        Held h = hold();
        if (i < h.list->size())
            (*h.list)[i] = std::move(e);
        else
            h.list->push_back(std::move(e));
    }
    void doInsert(std::size_t i, const Dynamic& v) override {
        E e = _elements->from(v);
        Held h = hold();
        h.list->insert(h.list->begin() + static_cast<std::ptrdiff_t>(std::min(i, h.list->size())), std::move(e));
    }
    void doErase(std::size_t i) override {
        Held h = hold();
        if (i < h.list->size()) h.list->erase(h.list->begin() + static_cast<std::ptrdiff_t>(i));
    }

    std::weak_ptr<Object> _owner;
    bool _hasOwner;
    Locate _locate;
    std::shared_ptr<const Elements> _elements;
};

// A view of a list that its owner hands out and takes back whole, through its own checked
// reader and writer (a property whose stored form is not a vector of elements). Each change
// reads the list, changes it and writes it back; without a writer the list is read only.
class AccessorList final : public ListView {
public:
    using Read = std::function<std::vector<Dynamic>(Object& owner)>;
    using Write = std::function<void(Object& owner, std::vector<Dynamic> items)>;
    struct Access {
        Read read;
        Write write;  // empty: read only
    };
    static std::shared_ptr<AccessorList> make(Object& owner, std::shared_ptr<const Access> access, std::string ownerClass,
                                              std::string member);

private:
    AccessorList(Object& owner, std::shared_ptr<const Access> access, std::string cls, std::string member);
    ObjectPtr lock() const;
    std::vector<Dynamic> read(Object& o) const { return _access->read(o); }
    void change(const std::function<void(std::vector<Dynamic>&)>& edit);

    std::size_t doSize() const override;
    Dynamic doAt(std::size_t i) const override;
    void doSet(std::size_t i, const Dynamic& v) override;
    void doInsert(std::size_t i, const Dynamic& v) override;
    void doErase(std::size_t i) override;

    std::weak_ptr<Object> _owner;
    std::shared_ptr<const Access> _access;
};

// A view of a list property of a T (AccessorList): read(T&) gives the list's elements, and
// write(T&, Dynamic array) stores a changed list through the property's own checked setter;
// without a writer the list is read only. Each distinct reader makes one shared Access.
template <class T, class Read, class Write = std::nullptr_t>
Dynamic listProperty(T& owner, const char* ownerClass, const char* member, Read read, Write write = nullptr) {
    static const auto access = [&] {
        AccessorList::Access a;
        a.read = [read](Object& o) -> std::vector<Dynamic> { return read(static_cast<T&>(o)); };
        if constexpr (!std::is_null_pointer_v<Write>)
            a.write = [write](Object& o, std::vector<Dynamic> items) {
                write(static_cast<T&>(o), Dynamic::array(std::move(items)));
            };
        return std::make_shared<const AccessorList::Access>(std::move(a));
    }();
    return Dynamic(AccessorList::make(owner, access, ownerClass, member));
}

}  // namespace dynamic
