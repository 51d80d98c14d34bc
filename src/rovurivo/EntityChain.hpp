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
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace rovurivo {

class Entity;

class EntityChain {
public:
    using value_type = std::shared_ptr<Entity>;
    // Which of the entity's slot numbers this chain keeps (an entity is in one chain of each).
    enum class Kind : std::uint8_t { Update, Layer, Type };
    // The end of the chain, for a place in chain order and for a walk's slot.
    static constexpr std::ptrdiff_t kEnd = -1;
    static constexpr std::size_t kDone = static_cast<std::size_t>(-1);

    // Reads the slots by number, so that a change of the chain during the walk (a mask's handler
    // that applies the scene's lists) cannot leave it on freed storage.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<Entity>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const { return _chain->_slots[_chain->slotOf(_at)]; }
        pointer operator->() const { return &**this; }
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
        friend class EntityChain;
        const_iterator(const EntityChain* chain, std::ptrdiff_t at) : _chain(chain), _at(at) {}
        const EntityChain* _chain = nullptr;
        std::ptrdiff_t _at = kEnd;  // the place in chain order (see slotOf), or kEnd
    };
    using iterator = const_iterator;

    // A walk under way over the chain, head to tail: `at` is the slot of the next entity, or
    // kDone. It registers with the chain for its lifetime (one walk per scope).
    class Walk {
    public:
        explicit Walk(EntityChain& chain);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        // The next entity, or null at the end; the walk then stands on the one after it.
        // Defined here: the scene's walks take one step per entity. A walked chain is kept
        // oldest first (the constructor checks), so its storage order is its chain order.
        Entity* next() {
            if (_at == kDone) return nullptr;
            const std::shared_ptr<Entity>* const slots = _chain._slots.data();
            const std::size_t n = _chain._slots.size();
            Entity* const e = slots[_at].get();
            std::size_t p = _at + 1;
            while (p < n && !slots[p]) ++p;
            _at = p < n ? p : kDone;
            return e;
        }
        // The slot of the entity the walk visits next, or kDone.
        std::size_t at() const { return _at; }

    private:
        friend class EntityChain;
        EntityChain& _chain;
        std::size_t _at;
    };

    explicit EntityChain(Kind kind) : _kind(kind) {}
    EntityChain(const EntityChain&) = delete;
    EntityChain& operator=(const EntityChain&) = delete;

    const_iterator begin() const { return {this, nextLive(0)}; }
    const_iterator end() const { return {this, kEnd}; }
    std::size_t size() const noexcept { return _live; }
    bool empty() const noexcept { return _live == 0; }
    const std::shared_ptr<Entity>& front() const { return *begin(); }
    const std::shared_ptr<Entity>& back() const { return _slots[slotOf(lastLive())]; }

    // The slots in storage order, holes included (the walks' read-ahead reads them).
    const std::shared_ptr<Entity>* slots() const noexcept { return _slots.data(); }
    std::size_t slotCount() const noexcept { return _slots.size(); }

private:
    friend class Scene;
    // Only the scene changes a chain. `kind` is set when a pooled chain is taken for a use.
    void reset(Kind kind);
    void append(const std::shared_ptr<Entity>& e);
    void prepend(const std::shared_ptr<Entity>& e);
    // Unlinks e when it is in this chain; says whether it was.
    bool unlink(const Entity& e);
    // Makes room for k more entities: exactly, when that is more than doubling would give.
    void reserveMore(std::size_t k) {
        const std::size_t need = _slots.size() + k;
        if (need > _slots.capacity()) _slots.reserve(std::max(need, 2 * _slots.capacity()));
    }

    std::int32_t& slotNumber(Entity& e) const;
    std::int32_t slotNumber(const Entity& e) const;
    bool newestFirst() const { return _kind == Kind::Type; }
    // Slot of place `p` in chain order, and back.
    std::size_t slotOf(std::ptrdiff_t p) const {
        return newestFirst() ? _slots.size() - 1 - static_cast<std::size_t>(p) : static_cast<std::size_t>(p);
    }
    // The first place at or after `p` in chain order that holds an entity, or kEnd.
    std::ptrdiff_t nextLive(std::ptrdiff_t p) const;
    std::ptrdiff_t lastLive() const;
    void pushSlot(const std::shared_ptr<Entity>& e);
    void insertFirstSlot(const std::shared_ptr<Entity>& e);
    // Removes the holes; the walks and the entities' slot numbers follow.
    void squeeze();

    std::vector<std::shared_ptr<Entity>> _slots;
    std::size_t _live = 0;
    Kind _kind;
    std::vector<Walk*> _walks;
};

}  // namespace rovurivo
