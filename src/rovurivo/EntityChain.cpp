/*
 * Keeps entities in one array of slots and lets registered walks go on while that array changes.
 * Appending and prepending become a push at the back or an insert at the front, depending on which
 * end holds the head. Unlinking empties a slot and closes the holes once they outnumber the
 * entities. Each entity stores its slot number for the chain's kind, so code that moves entities
 * must update both those numbers and the walks.
 */
#include "rovurivo/EntityChain.hpp"

#include <algorithm>
#include <cassert>

#include "rovurivo/Entity.hpp"

namespace rovurivo {

EntityChain::Walk::Walk(EntityChain& chain) : _chain(chain) {
    // Only chains kept oldest first are walked: their chain order is their storage order.
    assert(!chain.newestFirst());
    const std::ptrdiff_t first = chain.nextLive(0);
    _at = first == kEnd ? kDone : static_cast<std::size_t>(first);
    _chain._walks.push_back(this);
}

EntityChain::Walk::~Walk() {
    auto& walks = _chain._walks;
    walks.erase(std::find(walks.begin(), walks.end(), this));
}

// Entities keep their old slot numbers; unlink recognises a stale one by comparing the slot's
// content with the entity.
void EntityChain::reset(Kind kind) {
    _slots.clear();
    _live = 0;
    _kind = kind;
}

std::int32_t& EntityChain::slotNumber(Entity& e) const {
    switch (_kind) {
        case Kind::Update: return e._updateSlot;
        case Kind::Layer: return e._layerSlot;
        case Kind::Type: break;
    }
    return e._typeSlot;
}

std::int32_t EntityChain::slotNumber(const Entity& e) const { return slotNumber(const_cast<Entity&>(e)); }

std::ptrdiff_t EntityChain::nextLive(std::ptrdiff_t p) const {
    const auto n = static_cast<std::ptrdiff_t>(_slots.size());
    for (; p < n; ++p)
        if (_slots[slotOf(p)]) return p;
    return kEnd;
}

std::ptrdiff_t EntityChain::lastLive() const {
    for (auto p = static_cast<std::ptrdiff_t>(_slots.size()) - 1; p >= 0; --p)
        if (_slots[slotOf(p)]) return p;
    return kEnd;
}

void EntityChain::append(const std::shared_ptr<Entity>& e) {
    if (newestFirst())
        insertFirstSlot(e);
    else
        pushSlot(e);
}

void EntityChain::prepend(const std::shared_ptr<Entity>& e) {
    if (newestFirst())
        pushSlot(e);
    else
        insertFirstSlot(e);
}

void EntityChain::pushSlot(const std::shared_ptr<Entity>& e) {
    slotNumber(*e) = static_cast<std::int32_t>(_slots.size());
    _slots.push_back(e);
    ++_live;
}

// Every entity shifts by one, so all are renumbered. A walk at slot 2 goes to 3 and stays on its
// entity; an ended walk is skipped, since adding 1 to kDone would wrap to 0 and restart it.
void EntityChain::insertFirstSlot(const std::shared_ptr<Entity>& e) {
    _slots.insert(_slots.begin(), e);
    ++_live;
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i]) slotNumber(*_slots[i]) = static_cast<std::int32_t>(i);
    for (Walk* w : _walks)
        if (w->_at != kDone) ++w->_at;
}

bool EntityChain::unlink(const Entity& e) {
    const auto slot = static_cast<std::size_t>(slotNumber(e));
    // A negative number becomes a huge size_t and fails the bounds test.
    if (slot >= _slots.size() || _slots[slot].get() != &e) return false;
    for (Walk* w : _walks)
        if (w->_at == slot) {
            const std::ptrdiff_t after = nextLive(static_cast<std::ptrdiff_t>(slot) + 1);
            w->_at = after == kEnd ? kDone : static_cast<std::size_t>(after);
        }
    // Released last: the entity may hold the last reference to something that changes the chain.
    const std::shared_ptr<Entity> held = std::move(_slots[slot]);
    // With 5 slots and 2 entities left, 3 holes exceed 2 and squeeze runs; with 4 slots, 2 against
    // 2 does not.
    --_live;
    if (_live == 0)
        _slots.clear();  // every walk has ended: it stood on no other entity
    else if (_slots.size() - _live > _live)
        squeeze();
    return true;
}

void EntityChain::squeeze() {
    std::size_t to = 0;
    for (std::size_t from = 0; from < _slots.size(); ++from) {
        if (!_slots[from]) continue;
        // For slots A, hole, hole, B, a walk at 3 moves to 1 with B. As to never passes from, no
        // walk is moved twice.
        for (Walk* w : _walks)
            if (w->_at == from) w->_at = to;
        if (to != from) _slots[to] = std::move(_slots[from]);
        slotNumber(*_slots[to]) = static_cast<std::int32_t>(to);
        ++to;
    }
    _slots.resize(to);
}

}  // namespace rovurivo
