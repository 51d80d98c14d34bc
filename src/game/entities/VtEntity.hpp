#pragma once
// The base of every game entity: an engine entity always drawn through its render function.
// Drawing runs the render function's preRender, the entity's renderHook, the engine's own
// entity drawing and the render function's postRender, in that order.

#include <functional>
#include <memory>

#include "rovurivo/Entity.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {
class Graphic;
}
namespace renderFunctions {
class IRenderFunc;
}

namespace entities {

class VtEntity : public rovurivo::Entity {
public:
    static void registerClass(dynamic::Registry& registry);
    explicit VtEntity(double x = 0, double y = 0, std::shared_ptr<rovurivo::Graphic> graphic = nullptr);

    std::shared_ptr<renderFunctions::IRenderFunc> renderFunc;
    // Maps the track rotation (degrees) the bent render function derives to the rotation it
    // adds to the picture's angle; null uses the rotation unchanged.
    std::function<double(double)> angleHook = [](double angle) { return angle - 90.0; };

    // The entity's position is restored by postRender even when drawing fails part way, so
    // game logic never keeps the drawing position. Without a render function the entity is
    // drawn where it is.
    void render(rovurivo::Camera& camera) override;
    // Draws extra things inside the render function's frame; nothing by default.
    virtual void renderHook(rovurivo::Camera& camera);
};

}  // namespace entities
