// The mask list: its members, its bounding box, collisions through any member, and its members
// by name.

#include "rovurivo/masks/Masklist.hpp"

#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/masks/Polygon.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "dynamic/Access.hpp"

namespace rovurivo::masks {

// Keeps a group of masks acting as one: a collision with the group is a collision with the first
// member that reports one. Members are held by shared pointer, while each member's list pointer
// leads back to the group without owning it. Adding or removing changes _masks, _count and that
// back pointer together, then update() refits the bounding box around the members and passes it to
// Hitbox::update(). A change of entity goes to the members before the list itself. The last part
// exposes the same operations to scripts, with checks on the argument types.
Masklist::Masklist(const std::vector<MaskPtr>& masks) : Hitbox("rovurivo.masks.Masklist", 1, 1, 0, 0) {
    for (const auto& m : masks) add(m);
}

// Only members still pointing at this list are released. A member that was later added to another
// list already points there, and that link must survive.
Masklist::~Masklist() {
    for (const auto& m : _masks)
        if (m && m->list == this) m->list = nullptr;
}

// Both ways leave the vector empty with its capacity kept, so _temp can be refilled by the next
// removal without growing again.
void Masklist::clearArray(std::vector<MaskPtr>& array) {
    if (array.size() > 256) {
        array.clear();
        return;
    }
    while (!array.empty()) array.pop_back();
}

Masklist::MaskPtr Masklist::add(MaskPtr mask) {
    if (!mask) throw std::invalid_argument("Masklist.add: the mask is null");
    // The bounds are those of box masks and their kinds; a plain mask is refused before the list
    // changes, not left inside it where every later update would fail.
    if (!dynamic_cast<Hitbox*>(mask.get())) throw std::runtime_error("Invalid Cast");
    // A list inside itself would update and dispatch in an endless circle.
    for (const Mask* p = this; p; p = p->list)
        if (p == mask.get()) throw std::invalid_argument("Masklist.add: a mask list cannot contain itself");
    // Remembered so that a refused mask gets back the list it belonged to before the call, which
    // may be another one.
    Mask* const listBefore = mask->list;
    _masks.push_back(mask);
    ++_count;
    // Set before the entity is handed over: a polygon that updates itself while it has a list
    // reports to that list instead of writing its own box to the entity. The mask is already in
    // _masks by then, so such an update counts it.
    mask->list = this;
    try {
        mask->set_parent(get_parent());
    } catch (...) {
        // A mask that refuses the list's entity (an image mask whose bounds it cannot hold) is
        // not taken in.
        _masks.pop_back();
        --_count;
        mask->list = listBefore;
        throw;
    }
    update();
    return mask;
}

// Matches by pointer and drops every occurrence, lowering _count once for each, so a mask added
// twice leaves entirely. A mask that is not a member is returned untouched, keeping its own list
// and entity.
Masklist::MaskPtr Masklist::remove(const MaskPtr& mask) {
    bool found = false;
    for (const auto& m : _masks) found = found || m == mask;
    if (!found) return mask;
    clearArray(_temp);
    for (const auto& m : _masks) {
        if (m == mask) {
            // The link is cut before the entity is taken away, so an update run by the departing
            // mask no longer reaches this list.
            mask->list = nullptr;
            mask->set_parent(nullptr);
            --_count;
        } else {
            _temp.push_back(m);
        }
    }
    // The survivors, still in their old order, become the member array; the old array lands in
    // _temp and is emptied there, which drops the list's reference to the removed mask.
    std::swap(_masks, _temp);
    clearArray(_temp);
    // The bounds are recomputed from the members that remain.
    update();
    return mask;
}

void Masklist::removeAt(std::int32_t index) {
    const auto n = std::int32_t(_masks.size());
    // Leaves before the modulo, which has no meaning for a count of zero.
    if (n == 0) return;
    // With 3 members, index 7 takes out member 1 and index -3 takes out member 0, while -1 leaves
    // the remainder -1 and nothing is removed.
    index = num::mod(index, n);
    if (index < 0) return;
    clearArray(_temp);
    for (std::int32_t i = 0; i < n; ++i) {
        if (i == index) {
            _masks[std::size_t(i)]->list = nullptr;
            _masks[std::size_t(i)]->set_parent(nullptr);
            --_count;
        } else {
            _temp.push_back(_masks[std::size_t(i)]);
        }
    }
    std::swap(_masks, _temp);
    clearArray(_temp);
    update();
}

void Masklist::removeAll() {
    // The copy keeps the members alive and the walk steady while each one is detached; the list's
    // own arrays are emptied only afterwards.
    const auto members = _masks;
    for (const auto& m : members) {
        m->list = nullptr;
        m->set_parent(nullptr);
    }
    _count = 0;
    clearArray(_masks);
    clearArray(_temp);
    update();
}

Masklist::MaskPtr Masklist::getMask(std::int32_t index) const {
    const auto n = std::int32_t(_masks.size());
    if (n == 0) return nullptr;
    index = num::mod(index, n);
    if (index < 0) return nullptr;
    return _masks[std::size_t(index)];
}

Entity* Masklist::set_parent(Entity* value) {
    const auto members = _masks;  // a member's update may not change the walk
    Entity* const before = get_parent();
    // Counts the members that have accepted the new entity. If the third of three refuses, moved
    // is 2 and members 0 and 1 are given the former entity back.
    std::size_t moved = 0;
    try {
        for (; moved < members.size(); ++moved) members[moved]->set_parent(value);
        Mask::set_parent(value);
    } catch (...) {
        // A member that refuses the entity (an image mask whose bounds it cannot hold) keeps the
        // whole list with the entity it had.
        for (std::size_t i = 0; i < moved; ++i) {
            // A failure while restoring is swallowed so that the remaining members are still
            // restored and the caller receives the original exception.
            try {
                members[i]->set_parent(before);
            } catch (...) {
            }
        }
        throw;
    }
    return value;
}

bool Masklist::collide(Mask& mask) {
    for (std::size_t i = 0; i < _masks.size(); ++i) {
        // Holding a shared pointer keeps the member alive during its test, and walking by index
        // with the size read anew tolerates a change of _masks meanwhile.
        const MaskPtr m = _masks[i];
        if (m->collide(mask)) return true;
    }
    return false;
}

bool Masklist::collideMasklist(Mask& other) {
    auto* list = dynamic_cast<Masklist*>(&other);
    // Against anything but a list the roles are swapped, and the other mask runs the test with
    // this list as its argument.
    if (!list) return other.collide(*this);
    for (std::size_t i = 0; i < _masks.size(); ++i) {
        const MaskPtr a = _masks[i];
        for (std::size_t j = 0; j < list->_masks.size(); ++j) {
            const MaskPtr b = list->_masks[j];
            // Each pair goes through the member's own collide, so nested lists unfold by
            // themselves. Lists of 3 and 4 members need at most 12 tests.
            if (a->collide(*b)) return true;
        }
    }
    return false;
}

void Masklist::debugDraw(Camera& camera) {
    const auto members = _masks;
    for (const auto& m : members) m->debugDraw(camera);
}

void Masklist::update() {
    // The extremes are reversed so that the first member replaces them wherever it lies.
    std::int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const auto& m : _masks) {
        if (!m) continue;
        std::int32_t l, t, r, b;
        // Polygon has to be asked first because it is a Hitbox too, and its _x is only an offset
        // to its points. With _x at 10 and points from 5 to 25 it covers 15 to 35, which minX and
        // maxX hold; the box branch would give 10 to 30.
        if (auto* poly = dynamic_cast<Polygon*>(m.get())) {
            l = poly->minX;
            t = poly->minY;
            r = poly->maxX;
            b = poly->maxY;
        } else if (auto* box = dynamic_cast<Hitbox*>(m.get())) {
            l = box->get_x();
            t = box->get_y();
            r = num::add(l, box->_width);
            b = num::add(t, box->_height);
        } else {
            throw std::runtime_error("Invalid Cast");
        }
        if (l < left) left = l;
        if (t < top) top = t;
        if (r > right) right = r;
        if (b > bottom) bottom = b;
    }
    _x = left;
    _y = top;
    // Members covering 0 to 16 and 10 to 40 give _x 0 and width 40.
    _width = num::sub(right, left);
    _height = num::sub(bottom, top);
    Hitbox::update();
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::objectArg;
}  // namespace

void Masklist::registerClass(dynamic::Registry& r) {
    r.klass<Masklist>("rovurivo.masks.Masklist")
        .extends("rovurivo.masks.Hitbox")
        .factory([](Args a) {
            std::vector<std::shared_ptr<Mask>> masks;
            // Null stands for an empty list; any other value that is not an array is refused.
            if (!arg(a, 0).isNull() && !arg(a, 0).asArray())
                throw dynamic::Error("new rovurivo.masks.Masklist: the masks are not an array");
            if (auto arr = arg(a, 0).asArray())
                for (const auto& v : *arr) {
                    auto m = v.asObject<Mask>();
                    if (!m) throw dynamic::Error("new rovurivo.masks.Masklist: an element is not a mask");
                    masks.push_back(m);
                }
            return std::make_shared<Masklist>(masks);
        })
        .property("count", &Masklist::get_count)
        .readonlyField("_count", &Masklist::_count)
        .method("add", [](Masklist& l, Args a) -> Dynamic {
            // Null passes this check on purpose of the condition, and Masklist::add then raises
            // its own error for it.
            if (!arg(a, 0).isNull() && !arg(a, 0).asObject<Mask>())
                throw dynamic::Error("Masklist.add: argument 1 is not a mask");
            return Dynamic(l.add(arg(a, 0).asObject<Mask>()));
        })
        .method("remove", [](Masklist& l, Args a) -> Dynamic {
            if (!arg(a, 0).isNull() && !arg(a, 0).asObject<Mask>())
                throw dynamic::Error("Masklist.remove: argument 1 is not a mask");
            return Dynamic(l.remove(arg(a, 0).asObject<Mask>()));
        })
        .method("removeAt", &Masklist::removeAt)
        .method("removeAll", &Masklist::removeAll)
        .method("getMask", &Masklist::getMask);
}

}  // namespace rovurivo::masks
