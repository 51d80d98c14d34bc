// A canvas: adds, hides, removes and burns its named screen objects.

#include "game/ui/Canvas.hpp"

#include <stdexcept>
#include <vector>

#include "rovurivo/Scene.hpp"

namespace ui {

Canvas::Canvas(double x, double y, std::shared_ptr<rovurivo::Graphic> graphic, std::shared_ptr<rovurivo::Mask> mask)
    : ScreenObject(x, y, std::move(graphic), std::move(mask)) {
    _class = "ui.Canvas";
}

rovurivo::Scene& Canvas::ownScene() const {
    if (!get_scene()) throw std::runtime_error("Null Object Reference");
    return *get_scene();
}

void Canvas::addObject(const std::string& name, const std::shared_ptr<ScreenObject>& obj) {
    if (!obj) throw std::runtime_error("Null Object Reference");
    obj->ref = name;
    obj->setCanvas(self<Canvas>());
    objects[name] = obj;
    ownScene().add(obj);
    obj->set_layer(get_layer());
}

void Canvas::assignObjectUpdate(const std::string& name, ScreenObject::UpdateHook func) {
    const auto it = objects.find(name);
    if (it != objects.end()) it->second->onUpdate = std::move(func);
}

void Canvas::hideObject(const std::string& name) {
    const auto it = objects.find(name);
    if (it != objects.end()) ownScene().remove(it->second);
}

void Canvas::removeObject(const std::string& name) {
    const auto it = objects.find(name);
    if (it == objects.end()) return;
    const auto obj = it->second;  // kept alive while the scene queues it
    ownScene().remove(obj);
    objects.erase(name);
}

void Canvas::burnObjects() {
    std::vector<std::shared_ptr<ScreenObject>> all;
    all.reserve(objects.size());
    for (const auto& [name, obj] : objects) all.push_back(obj);
    for (const auto& obj : all) removeObject(obj->ref);
    // An object stored under a second name answers only to its last one; drop what is left so
    // that the canvas really holds nothing afterwards.
    for (const auto& [name, obj] : objects) ownScene().remove(obj);
    objects.clear();
}

}  // namespace ui
