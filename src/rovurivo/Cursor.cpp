#include "rovurivo/Cursor.hpp"

#include "rovurivo/Graphic.hpp"
#include "rovurivo/Scene.hpp"

namespace rovurivo {

Cursor::Cursor(std::shared_ptr<Graphic> image) : Entity(0, 0, image) {
    if (image) image->smooth = true;
    _class = "rovurivo.Cursor";
}

void Cursor::update() {
    Entity::update();
    if (!_scene) return;  // installed during an update: it follows from the next step on
    set_x(_scene->get_mouseX());
    set_y(_scene->get_mouseY());
}

void Cursor::render(Camera& camera) { Entity::render(camera); }

}  // namespace rovurivo
