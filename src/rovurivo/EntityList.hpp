#pragma once
// A group of entities that is itself an entity: members take the group as their parent, its
// type, layer and camera, and follow it into and out of scenes. The group neither updates nor
// draws its members; the scene does, since each member is an ordinary entity of the scene.

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "num/Numbers.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"

namespace rovurivo {

template <class T = Entity>
class EntityList : public Entity {
public:
    using Member = std::shared_ptr<T>;

    EntityList() : Entity(0, 0) { _class = "rovurivo.EntityList"; }

    ~EntityList() override {
        for (auto& e : entities)
            if (e && e->get_parent().get() == this) e->set_parent(nullptr);
    }

    std::vector<Member> entities;
    std::deque<Member> _recycled;

    std::int32_t get_count() const { return static_cast<std::int32_t>(entities.size()); }

    Member add(Member entity, std::int32_t index = -1) {
        if (index < 0 || static_cast<std::size_t>(index) >= entities.size())
            entities.push_back(entity);
        else
            entities.insert(entities.begin() + index, entity);
        if (!_type.empty()) entity->set_type(_type);
        if (get_scene()) get_scene()->add(entity);
        entity->set_parent(self<Entity>());
        entity->set_layer(_layer);
        entity->set_camera(get_camera());
        return entity;
    }

    // Takes the entity out of the group when it is a member, then, member or not, out of the
    // group's scene, and clears its parent.
    Member remove(Member entity) {
        auto it = std::find(entities.begin(), entities.end(), entity);
        if (it != entities.end()) entities.erase(it);
        if (get_scene()) get_scene()->remove(entity);
        entity->set_parent(nullptr);
        return entity;
    }

    Member pop() {
        if (entities.empty()) return nullptr;
        Member entity = entities.back();
        entities.pop_back();
        if (get_scene()) get_scene()->remove(entity);
        entity->set_parent(nullptr);
        return entity;
    }

    // Reuses the oldest recycled member that has left its scene, or makes a new one.
    Member create(const std::function<Member()>& factory) {
        Member entity;
        if (!_recycled.empty()) {
            entity = _recycled.front();
            _recycled.pop_front();
        }
        if (!entity || entity->get_scene()) {
            if (entity) recycle(entity);
            entity = factory();
        }
        entity->set_active(true);
        return add(entity);
    }

    Member recycle(Member entity) {
        remove(entity);
        entity->set_active(false);
        _recycled.push_back(entity);
        return entity;
    }

    void clearRecycled() { _recycled.clear(); }

    void apply(const std::function<void(const Member&)>& f) {
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const Member e = entities[i];
            f(e);
        }
    }

    template <class R>
    std::vector<R> map(const std::function<R(const Member&)>& f) {
        std::vector<R> out;
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const Member e = entities[i];
            out.push_back(f(e));
        }
        return out;
    }

    void added() override {
        Entity::added();
        if (get_scene())
            for (std::size_t i = 0; i < entities.size(); ++i) get_scene()->add(entities[i]);
    }

    void removed() override {
        if (get_scene())
            for (std::size_t i = 0; i < entities.size(); ++i) get_scene()->remove(entities[i]);
        Entity::removed();
    }

    std::shared_ptr<Camera> set_camera(std::shared_ptr<Camera> value) override {
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const Member e = entities[i];
            e->set_camera(value);
        }
        return Entity::set_camera(std::move(value));
    }

    std::int32_t set_layer(std::int32_t value) override {
        const std::int32_t old = _layer;
        Entity::set_layer(value);
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const Member e = entities[i];
            e->set_layer(num::add(num::sub(e->_layer, old), _layer));
        }
        return _layer;
    }

    // Gives every member the type; the group's own type is stored as well. While the group is
    // in a scene its own entry in the scene's type index follows the change, so a group that
    // leaves the scene leaves no entry behind.
    const std::string& set_type(const std::string& value) override {
        if (!value.empty())
            for (std::size_t i = 0; i < entities.size(); ++i) {
                const Member e = entities[i];
                e->set_type(value);
            }
        if (value != _type && get_scene()) {
            auto me = self<Entity>();
            if (!_type.empty()) get_scene()->removeType(me);
            _type = value;
            if (!_type.empty()) get_scene()->addType(me);
        } else {
            _type = value;
        }
        return _type;
    }
};

}  // namespace rovurivo
