// The base game entity's drawing through its render function, and its members by name.

#include "game/entities/VtEntity.hpp"

#include "game/renderFunctions/IRenderFunc.hpp"
#include "rovurivo/Graphic.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"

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


// By name (the enemy behaviour scripts).
void VtEntity::registerClass(dynamic::Registry& r) {
    using dynamic::Args;
    using dynamic::Dynamic;
    r.klass<VtEntity>("entities.VtEntity")
        .extends("rovurivo.Entity")
        .factory([](Args a) {
            return std::make_shared<VtEntity>(dynamic::arg(a, 0).toFloat(), dynamic::arg(a, 1).toFloat(),
                                              dynamic::arg(a, 2).asObject<rovurivo::Graphic>());
        })
        // Only a render function is kept; anything else leaves none, and the entity is then
        // drawn where it is.
        .field("renderFunc", &VtEntity::renderFunc, dynamic::nullOnMismatch)
        .field("angleHook", &VtEntity::angleHook)
        .method("render", [](VtEntity& e, Args a) -> Dynamic {
            auto cam = dynamic::arg(a, 0).asObject<rovurivo::Camera>();
            if (!cam) throw dynamic::Error("VtEntity.render: argument 1 is not a camera");
            e.render(*cam);
            return {};
        })
        .method("renderHook", [](VtEntity& e, Args a) -> Dynamic {
            auto cam = dynamic::arg(a, 0).asObject<rovurivo::Camera>();
            if (!cam) throw dynamic::Error("VtEntity.renderHook: argument 1 is not a camera");
            e.renderHook(*cam);
            return {};
        });
}

}  // namespace entities
