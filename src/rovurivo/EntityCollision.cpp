// Collision queries of an entity against the entities of one or several types and against one
// given entity. The entity is placed at the test position for the length of the query (so
// masks see it there) and put back before the query returns, also when a mask test throws.

#include "rovurivo/Entity.hpp"
#include "rovurivo/EntityBox.hpp"
#include "rovurivo/EntityPlacedAt.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Scene.hpp"

namespace rovurivo {

namespace {

// The strict box test of `self` at (px, py) against e where it stands: touching edges do not
// overlap.
bool boxesOverlap(const Entity& self, double px, double py, const Entity& e) {
    using entitybox::high;
    using entitybox::low;
    const double ex = e.get_x(), ey = e.get_y();
    return high(px, self.originX, self.width) > low(ex, e.originX) &&
           high(py, self.originY, self.height) > low(ey, e.originY) &&
           high(ex, e.originX, e.width) > low(px, self.originX) && high(ey, e.originY, e.height) > low(py, self.originY);
}

// The mask of an entity's own box for one test: its HITBOX when it has one, else a plain mask
// lent for the test with the entity as its parent, which is what its HITBOX would be. One test
// holds the lent mask at a time; a test started inside another (from a mask's handler) makes
// the entity's own HITBOX instead.
class BoxMask {
public:
    explicit BoxMask(Entity& e) {
        if (Mask* made = e.madeHITBOX()) {
            _mask = made;
            return;
        }
        static const std::shared_ptr<Mask> lent = std::make_shared<Mask>();
        if (_lentInUse) {
            _mask = e.get_HITBOX().get();
            return;
        }
        _lentInUse = _lending = true;
        _mask = lent.get();
        _mask->set_parent(&e);
    }
    ~BoxMask() {
        if (!_lending) return;
        _mask->set_parent(nullptr);
        _lentInUse = false;
    }
    BoxMask(const BoxMask&) = delete;
    BoxMask& operator=(const BoxMask&) = delete;
    Mask& operator*() const { return *_mask; }

private:
    static inline bool _lentInUse = false;
    Mask* _mask = nullptr;
    bool _lending = false;
};

// The exact test once the boxes overlap; `self` is already placed.
bool masksOverlap(Entity& self, Entity& e) {
    Mask* const mine = self.get_mask().get();
    Mask* const theirs = e.get_mask().get();
    if (!mine) return !theirs || theirs->collide(*BoxMask(self));
    if (theirs) return mine->collide(*theirs);
    return mine->collide(*BoxMask(e));
}

}  // namespace

std::shared_ptr<Entity> Entity::collide(const std::string& type, double px, double py) {
    if (!_scene || !get_collidable()) return nullptr;
    // Held for the walk: a mask handler that changes the scene's lists cannot free it.
    const std::shared_ptr<EntityChain> list = _scene->entitiesForType(type);
    if (!list) return nullptr;
    EntityPlacedAt placed(*this, px, py);
    for (auto it = list->begin(); it != list->end(); ++it) {
        const std::shared_ptr<Entity> e = *it;
        if (e.get() == this || !e->get_collidable()) continue;
        if (boxesOverlap(*this, px, py, *e) && masksOverlap(*this, *e)) return e;
    }
    return nullptr;
}

std::shared_ptr<Entity> Entity::collideTypes(const SolidType& types, double px, double py) {
    if (types.isNull()) return nullptr;
    const SolidType::Types& t = types.types();
    if (t.isL()) return collide(t.left(), px, py);
    for (const std::string& name : t.right())
        if (auto e = collide(name, px, py)) return e;
    return nullptr;
}

void Entity::collideInto(const std::string& type, double px, double py, std::vector<std::shared_ptr<Entity>>& array) {
    if (!_scene || !get_collidable()) return;
    const std::shared_ptr<EntityChain> list = _scene->entitiesForType(type);
    if (!list) return;
    EntityPlacedAt placed(*this, px, py);
    for (auto it = list->begin(); it != list->end(); ++it) {
        const std::shared_ptr<Entity> e = *it;
        if (e.get() == this || !e->get_collidable()) continue;
        if (boxesOverlap(*this, px, py, *e) && masksOverlap(*this, *e)) array.push_back(e);
    }
}

void Entity::collideTypesInto(const std::vector<std::string>& types, double px, double py,
                              std::vector<std::shared_ptr<Entity>>& array) {
    if (!_scene) return;
    for (const std::string& name : types) collideInto(name, px, py, array);
}

std::shared_ptr<Entity> Entity::collideWith(const std::shared_ptr<Entity>& e, double px, double py) {
    EntityPlacedAt placed(*this, px, py);
    if (e && get_collidable() && e->get_collidable() && boxesOverlap(*this, px, py, *e) && masksOverlap(*this, *e))
        return e;
    return nullptr;
}

}  // namespace rovurivo
