#pragma once
// An ordered list of entities (a scene's update list, one of its layers or one of its types):
// append, prepend, unlink by identity, walk head to tail. Others read it; only the scene
// changes it.
//
// The entities sit in one array, so that a walk reads consecutive memory. Unlinking leaves a
// hole (a null slot) where the entity was, so that nothing moves; each entity knows its slot in
// each of its chains, so unlinking finds it at once. The holes are squeezed out when they
// outnumber the entities, and the array is emptied with its last entity. A chain whose head is
// its newest entity (a type's list, where each new entity goes first) keeps its array in the
// opposite order, so that prepending is appending there.
//
// Walks under way (Walk) follow every change: a walk always stands on the next entity it
// visits, or has ended. Unlinking that entity moves the walk on to the one after it; prepending
// and squeezing keep it on the same entity; an entity appended before the walk ends is visited.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "rovurivo/Entity.hpp"

namespace rovurivo {

// Which of the entity's slot numbers a chain keeps (an entity is in one chain of each).
enum class EntityChainKind : std::uint8_t { Update, Layer, Type };

// The scene's update list owns its entities (Slot = std::shared_ptr<Entity>); a layer's or a
// type's list (Slot = Entity*) names entities the update list owns, so that a place in it is
// one pointer. Reading an entity of a list of pointers gives a strong reference to it, made
// from the entity's own.
template <class Slot>
class BasicEntityChain {
public:
    static constexpr bool kOwning = std::is_same_v<Slot, std::shared_ptr<Entity>>;
    static_assert(kOwning || std::is_same_v<Slot, Entity*>);
    using value_type = std::shared_ptr<Entity>;
    // What reading an entity gives: the owning list's own reference, or a new one.
    using reference = std::conditional_t<kOwning, const value_type&, value_type>;
    using Kind = EntityChainKind;
    // The end of the chain, for a place in chain order and for a walk's slot.
    static constexpr std::ptrdiff_t kEnd = -1;
    static constexpr std::size_t kDone = static_cast<std::size_t>(-1);

    static Entity* entityOf(const Slot& slot) noexcept {
        if constexpr (kOwning)
            return slot.get();
        else
            return slot;
    }
    static reference referenceOf(const Slot& slot) {
        if constexpr (kOwning)
            return slot;
        else
            return slot->template self<Entity>();
    }

    // Reads the slots by number, so that a change of the chain during the walk (a mask's handler
    // that applies the scene's lists) cannot leave it on freed storage.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<Entity>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = BasicEntityChain::reference;

        const_iterator() = default;
        reference operator*() const { return referenceOf(_chain->_slots[_chain->slotOf(_at)]); }
        const_iterator& operator++() {
            _at = _chain->nextLive(_at + 1);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator& o) const { return _at == o._at; }
        bool operator!=(const const_iterator& o) const { return _at != o._at; }

    private:
        friend class BasicEntityChain;
        const_iterator(const BasicEntityChain* chain, std::ptrdiff_t at) : _chain(chain), _at(at) {}
        const BasicEntityChain* _chain = nullptr;
        std::ptrdiff_t _at = kEnd;  // the place in chain order (see slotOf), or kEnd
    };
    using iterator = const_iterator;

    // A walk under way over the chain, head to tail: `at` is the slot of the next entity, or
    // kDone. It registers with the chain for its lifetime (one walk per scope).
    class Walk {
    public:
        explicit Walk(BasicEntityChain& chain) : _chain(chain) {
            // Only chains kept oldest first are walked: their chain order is their storage order.
            assert(!chain.newestFirst());
            const std::ptrdiff_t first = chain.nextLive(0);
            _at = first == kEnd ? kDone : static_cast<std::size_t>(first);
            _chain._walks.push_back(this);
        }
        ~Walk() {
            auto& walks = _chain._walks;
            walks.erase(std::find(walks.begin(), walks.end(), this));
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        // The next entity, or null at the end; the walk then stands on the one after it.
        // The scene's walks take one step per entity. A walked chain is kept oldest first (the
        // constructor checks), so its storage order is its chain order.
        Entity* next() {
            return _at == kDone ? nullptr : step([](const Slot*, std::size_t, std::size_t) {});
        }
        // The next entity of a walk that has not ended (at() is not kDone), after which the
        // walk stands on the one after it; `ahead` is then handed the slots, the slot the walk
        // stands on (the slot count at the end) and the slot count, so that it can ask for what
        // lies ahead while they are at hand.
        template <class Ahead>
        [[gnu::always_inline]] Entity* step(Ahead&& ahead) {
            const Slot* const slots = _chain._slots.data();
            const std::size_t n = _chain._slots.size();
            Entity* const e = entityOf(slots[_at]);
            std::size_t p = _at + 1;
            if (p < n && slots[p]) {
                _at = p;  // the common case: no hole after the entity
            } else {
                while (p < n && !slots[p]) ++p;
                _at = p < n ? p : kDone;
            }
            ahead(slots, p, n);
            return e;
        }
        // Visits the entities from the one the walk stands on to the end, handing each to
        // `visit` after `ahead` has been handed what step hands it. The array's place, its size
        // and the walk's slot are kept at hand between visits and read again from the chain
        // only when a visit has changed the chain (which marks the walks under way), so a
        // plain step reads nothing of the chain.
        template <class Ahead, class Visit>
        [[gnu::always_inline]] void run(Ahead&& ahead, Visit&& visit) {
            const Slot* slots = _chain._slots.data();
            std::size_t n = _chain._slots.size();
            _moved = false;
            if (_at >= n) return;  // kDone is past any slot count
            Entity* e = entityOf(slots[_at]);
            for (std::size_t p = _at + 1;; ++p) {
                // The next entity after e and its slot (the slot count at the end).
                Entity* next = nullptr;
                for (; p < n; ++p)
                    if ((next = entityOf(slots[p]))) [[likely]]
                        break;
                _at = next ? p : kDone;  // where the chain finds the walk while e is visited
                ahead(slots, p, n);
                visit(e);
                if (_moved) [[unlikely]] {
                    _moved = false;
                    slots = _chain._slots.data();
                    n = _chain._slots.size();
                    p = _at;
                    next = p < n ? entityOf(slots[p]) : nullptr;
                }
                if (!next) return;
                e = next;
            }
        }
        // The slot of the entity the walk visits next, or kDone.
        std::size_t at() const { return _at; }

    private:
        friend class BasicEntityChain;
        BasicEntityChain& _chain;
        std::size_t _at;
        bool _moved = false;  // the chain has changed since run last read it
    };

    explicit BasicEntityChain(Kind kind) : _kind(kind) {}
    BasicEntityChain(const BasicEntityChain&) = delete;
    BasicEntityChain& operator=(const BasicEntityChain&) = delete;

    const_iterator begin() const { return {this, nextLive(0)}; }
    const_iterator end() const { return {this, kEnd}; }
    std::size_t size() const noexcept { return _live; }
    bool empty() const noexcept { return _live == 0; }
    reference front() const { return *begin(); }
    reference back() const { return referenceOf(_slots[slotOf(lastLive())]); }

    // The slots in storage order, holes included (the walks' read-ahead reads them).
    const Slot* slots() const noexcept { return _slots.data(); }
    std::size_t slotCount() const noexcept { return _slots.size(); }

private:
    friend class Scene;
    // Only the scene changes a chain. `kind` is set when a pooled chain is taken for a use.
    void reset(Kind kind) {
        changed();
        _slots.clear();
        _live = 0;
        _kind = kind;
    }
    void append(const std::shared_ptr<Entity>& e) {
        if (newestFirst())
            insertFirstSlot(e);
        else
            pushSlot(e);
    }
    void prepend(const std::shared_ptr<Entity>& e) {
        if (newestFirst())
            pushSlot(e);
        else
            insertFirstSlot(e);
    }
    // Unlinks e when it is in this chain; says whether it was.
    bool unlink(const Entity& e);
    // Makes room for k more entities: exactly, when that is more than doubling would give.
    void reserveMore(std::size_t k) {
        const std::size_t need = _slots.size() + k;
        if (need > _slots.capacity()) {
            changed();
            _slots.reserve(std::max(need, 2 * _slots.capacity()));
        }
    }

    std::int32_t& slotNumber(Entity& e) const {
        switch (_kind) {
            case Kind::Update: return e._updateSlot;
            case Kind::Layer: return e._layerSlot;
            case Kind::Type: break;
        }
        return e._typeSlot;
    }
    std::int32_t slotNumber(const Entity& e) const { return slotNumber(const_cast<Entity&>(e)); }
    bool newestFirst() const { return _kind == Kind::Type; }
    // Slot of place `p` in chain order, and back.
    std::size_t slotOf(std::ptrdiff_t p) const {
        return newestFirst() ? _slots.size() - 1 - static_cast<std::size_t>(p) : static_cast<std::size_t>(p);
    }
    // The first place at or after `p` in chain order that holds an entity, or kEnd.
    std::ptrdiff_t nextLive(std::ptrdiff_t p) const {
        const auto n = static_cast<std::ptrdiff_t>(_slots.size());
        for (; p < n; ++p)
            if (_slots[slotOf(p)]) return p;
        return kEnd;
    }
    std::ptrdiff_t lastLive() const {
        for (auto p = static_cast<std::ptrdiff_t>(_slots.size()) - 1; p >= 0; --p)
            if (_slots[slotOf(p)]) return p;
        return kEnd;
    }
    static Slot slotFor(const std::shared_ptr<Entity>& e) {
        if constexpr (kOwning)
            return e;
        else
            return e.get();
    }
    void pushSlot(const std::shared_ptr<Entity>& e) {
        changed();
        slotNumber(*e) = static_cast<std::int32_t>(_slots.size());
        _slots.push_back(slotFor(e));
        ++_live;
    }
    void insertFirstSlot(const std::shared_ptr<Entity>& e) {
        changed();
        _slots.insert(_slots.begin(), slotFor(e));
        ++_live;
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i]) slotNumber(*entityOf(_slots[i])) = static_cast<std::int32_t>(i);
        for (Walk* w : _walks)
            if (w->_at != kDone) ++w->_at;
    }
    // Marks the walks under way: the array, its size or their slot may be about to change.
    void changed() {
        for (Walk* w : _walks) w->_moved = true;
    }
    // Removes the holes; the walks and the entities' slot numbers follow.
    void squeeze();

    std::vector<Slot> _slots;
    std::size_t _live = 0;
    Kind _kind;
    std::vector<Walk*> _walks;
};

template <class Slot>
bool BasicEntityChain<Slot>::unlink(const Entity& e) {
    const auto slot = static_cast<std::size_t>(slotNumber(e));
    if (slot >= _slots.size() || entityOf(_slots[slot]) != &e) return false;
    changed();  // squeeze, called from here only, changes the array too
    for (Walk* w : _walks)
        if (w->_at == slot) {
            const std::ptrdiff_t after = nextLive(static_cast<std::ptrdiff_t>(slot) + 1);
            w->_at = after == kEnd ? kDone : static_cast<std::size_t>(after);
        }
    // Released last: the entity may hold the last reference to something that changes the chain.
    [[maybe_unused]] const Slot held = std::move(_slots[slot]);
    _slots[slot] = Slot();
    --_live;
    if (_live == 0)
        _slots.clear();  // every walk has ended: it stood on no other entity
    else if (_slots.size() - _live > _live)
        squeeze();
    return true;
}

template <class Slot>
void BasicEntityChain<Slot>::squeeze() {
    std::size_t to = 0;
    for (std::size_t from = 0; from < _slots.size(); ++from) {
        if (!_slots[from]) continue;
        for (Walk* w : _walks)
            if (w->_at == from) w->_at = to;
        if (to != from) {
            _slots[to] = std::move(_slots[from]);
            _slots[from] = Slot();
        }
        slotNumber(*entityOf(_slots[to])) = static_cast<std::int32_t>(to);
        ++to;
    }
    _slots.resize(to);
}

// The scene's update list, and a layer's or a type's list.
using UpdateChain = BasicEntityChain<std::shared_ptr<Entity>>;
using EntityChain = BasicEntityChain<Entity*>;

}  // namespace rovurivo
