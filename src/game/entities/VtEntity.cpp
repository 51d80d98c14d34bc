#include "game/entities/VtEntity.hpp"

#include "game/renderFunctions/IRenderFunc.hpp"
#include "rovurivo/Graphic.hpp"

namespace entities {

VtEntity::VtEntity(double x, double y, std::shared_ptr<rovurivo::Graphic> graphic)
    : rovurivo::Entity(x, y, std::move(graphic)) {
    _class = "entities.VtEntity";
}

void VtEntity::render(rovurivo::Camera& camera) {
    if (!renderFunc) {
        renderHook(camera);
        rovurivo::Entity::render(camera);
        return;
    }
    // Keep the function alive for the whole draw even if a hook replaces it.
    const std::shared_ptr<renderFunctions::IRenderFunc> f = renderFunc;
    f->preRender(*this);
    try {
        renderHook(camera);
        rovurivo::Entity::render(camera);
    } catch (...) {
        f->postRender(*this);
        throw;
    }
    f->postRender(*this);
}

void VtEntity::renderHook(rovurivo::Camera&) {}

}  // namespace entities
