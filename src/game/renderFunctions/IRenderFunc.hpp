#pragma once
// The render function of a game entity: preRender moves the entity from its own world's
// coordinates to where it is drawn, postRender puts back exactly what preRender changed.

namespace entities {
class VtEntity;
}

namespace renderFunctions {

class IRenderFunc {
public:
    virtual ~IRenderFunc() = default;
    virtual void preRender(entities::VtEntity& e) = 0;
    virtual void postRender(entities::VtEntity& e) = 0;
};

}  // namespace renderFunctions
