#pragma once
// Draws an entity kept in track coordinates at its bent screen position, its picture turned
// with the track.

#include <memory>

#include "dynamic/Object.hpp"
#include "game/renderFunctions/IRenderFunc.hpp"

namespace dynamic {
class Registry;
}

namespace renderFunctions {

class BendTransform;

class BendRenderFunc : public IRenderFunc, public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    explicit BendRenderFunc(std::shared_ptr<BendTransform> a) : axisDef(std::move(a)) {}

    std::shared_ptr<BendTransform> axisDef;
    double backupX = 0;
    double backupY = 0;
    // The picture's angle in degrees before drawing.
    double backupAngle = 0;

    // Both fail with "Invalid Cast" for an entity that is not a BendEntity, before anything
    // of the entity changes.
    void preRender(entities::VtEntity& _e) override;
    void postRender(entities::VtEntity& _e) override;
};

}  // namespace renderFunctions
