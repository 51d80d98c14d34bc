#pragma once
// A graphic made of an ordered list of child graphics, updated, drawn, tinted, faded and
// destroyed as one. The list's position and origin offset its relative children, and its
// scroll factors scale the camera for all of them. A list can be a child of another list.
//
// Walks over the children hold the array they started with and each child while it is
// called, so a child that changes the list (or drops the last reference to itself) during
// update or render is safe; children added during a walk are visited in the same walk.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/ZAZ.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics {

template <class T>
class BaseGraphicList : public Graphic {
public:
    using Ptr = std::shared_ptr<T>;
    using Array = std::vector<Ptr>;

    explicit BaseGraphicList(const Array& graphic = {},
                             std::string className = "rovurivo.graphics.BaseGraphicList_rovurivo_Graphic")
        : Graphic(std::move(className)) {
        for (const auto& g : graphic) add(g);
    }
    // The initial tint reaches the list before its children join, so they keep their own.
    static std::shared_ptr<BaseGraphicList> create(const Array& graphic = {}) {
        auto list = Graphic::make<BaseGraphicList>();
        for (const auto& g : graphic) list->add(g);
        return list;
    }

    // The children in drawing order (the list's own array). Change it only through add,
    // remove, removeAt and removeAll.
    const Array& get_children() const { return *_graphics; }
    std::int32_t get_count() const { return _count; }

    // Appends a child (null is ignored and returned). The list becomes active when the child is.
    // A list cannot hold itself, directly or within a list it holds: its update, drawing and
    // tint would never end.
    Ptr add(const Ptr& graphic) {
        if (!graphic) return nullptr;
        if (heldWithin(*graphic))
            throw std::invalid_argument("A graphic list cannot hold itself, directly or within another list.");
        _graphics->push_back(graphic);
        ++_count;
        if (!active) active = graphic->active;
        return graphic;
    }

    // Removes every occurrence of the graphic.
    Ptr remove(const Ptr& graphic) {
        const Ptr held = graphic;
        bool found = false;
        for (const auto& g : *_graphics)
            if (g == held) found = true;
        if (!found) return held;
        ZAZ::clear(*_temp);
        const std::shared_ptr<Array> walked = _graphics;
        for (std::size_t i = 0; i < walked->size(); ++i) {
            if ((*walked)[i] == held)
                --_count;
            else
                _temp->push_back((*walked)[i]);
        }
        std::swap(_graphics, _temp);
        updateCheck();
        return held;
    }

    // Removes the child at index rem count; a negative position (the remainder keeps the
    // sign of index) removes nothing.
    void removeAt(std::int32_t index = 0) {
        if (_graphics->empty()) return;
        const std::int32_t i = num::mod(index, static_cast<std::int32_t>(_graphics->size()));
        if (i >= 0) remove(Ptr((*_graphics)[static_cast<std::size_t>(i)]));
        updateCheck();
    }

    // Empties the list; the children are not destroyed.
    void removeAll() {
        ZAZ::clear(*_graphics);
        ZAZ::clear(*_temp);
        _count = 0;
        active = false;
    }

    // Fails with "Index out of bounds." outside 0 .. count - 1.
    const Ptr& get(std::int32_t i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= _graphics->size()) throw std::runtime_error("Index out of bounds.");
        return (*_graphics)[static_cast<std::size_t>(i)];
    }

    // Active while at least one child is active.
    void updateCheck() {
        active = false;
        const std::shared_ptr<Array> walked = _graphics;
        for (std::size_t i = 0; i < walked->size(); ++i) {
            if ((*walked)[i]->active) {
                active = true;
                return;
            }
        }
    }

    void update() override {
        const std::shared_ptr<Array> walked = _graphics;
        for (std::size_t i = 0; i < walked->size(); ++i) {
            const Ptr g = (*walked)[i];
            if (g->active) g->update();
        }
    }

    // Draws the visible children in order with the camera moved by the list's scroll factors;
    // the camera's position is put back afterwards, also when a child fails.
    void render(const math::Vector2& point, Camera& camera) override {
        const double cx = camera.x, cy = camera.y;
        struct Restore {
            Camera& camera;
            double x, y;
            ~Restore() {
                camera.x = x;
                camera.y = y;
            }
        } restore{camera, cx, cy};
        // The same as moving the camera to (cx * scrollX, cy * scrollY) with no anchor
        // offset, without dividing by a zoom that may be 0.
        camera.x = cx * scrollX;
        camera.y = cy * scrollY;
        const std::shared_ptr<Array> walked = _graphics;
        for (std::size_t i = 0; i < walked->size(); ++i) {
            const Ptr g = (*walked)[i];
            if (!g->get_visible()) continue;
            if (g->relative) {
                _point.x = floorX(camera, point.x) + floorX(camera, x) - floorX(camera, originX);
                _point.y = floorY(camera, point.y) + floorY(camera, y) - floorY(camera, originY);
            } else {
                _point.x = 0;
                _point.y = 0;
            }
            g->doRender(_point, camera);
        }
    }

    // Gives every current child the alpha, then stores it (clamped) on the list itself.
    double set_alpha(double v) override {
        const std::shared_ptr<Array> walked = _graphics;
        for (std::size_t i = 0; i < walked->size(); ++i) {
            const Ptr g = (*walked)[i];
            g->set_alpha(v);
        }
        return Graphic::set_alpha(v);
    }
    std::int32_t set_color(std::int32_t v) override {
        const std::shared_ptr<Array> walked = _graphics;
        for (std::size_t i = 0; i < walked->size(); ++i) {
            const Ptr g = (*walked)[i];
            g->set_color(v);
        }
        return Graphic::set_color(v);
    }

    // Destroys every child once per occurrence; the children stay in the list.
    void destroy() override {
        const std::shared_ptr<Array> walked = _graphics;
        for (std::size_t i = 0; i < walked->size(); ++i) {
            const Ptr g = (*walked)[i];
            g->destroy();
        }
    }

    std::shared_ptr<Array> _graphics = std::make_shared<Array>();
    std::shared_ptr<Array> _temp = std::make_shared<Array>();

private:
    // Whether this list is graphic or is held within it (a walk of the lists below graphic,
    // each list once); a graphic that is no list is settled at once.
    bool heldWithin(const Graphic& graphic) const {
        const auto* list = dynamic_cast<const BaseGraphicList<Graphic>*>(&graphic);
        if (!list) return false;
        std::vector<const BaseGraphicList<Graphic>*> pending{list}, seen;
        while (!pending.empty()) {
            const auto* at = pending.back();
            pending.pop_back();
            if (static_cast<const void*>(at) == static_cast<const void*>(this)) return true;
            bool walked = false;
            for (const auto* s : seen) walked = walked || s == at;
            if (walked) continue;
            seen.push_back(at);
            for (const auto& child : *at->_graphics)
                if (const auto* inner = dynamic_cast<const BaseGraphicList<Graphic>*>(child.get()))
                    pending.push_back(inner);
        }
        return false;
    }

    std::int32_t _count = 0;
};

using Graphiclist = BaseGraphicList<Graphic>;

// Makes Graphiclist reachable by name.
void registerGraphiclist(dynamic::Registry& registry);

}  // namespace rovurivo::graphics
