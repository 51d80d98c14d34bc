#pragma once
// Draws an entity kept in cartesian coordinates relative to the track's start point.

#include <memory>

#include "dynamic/Object.hpp"
#include "game/renderFunctions/IRenderFunc.hpp"

namespace dynamic {
class Registry;
}

namespace renderFunctions {

class BendTransform;

class CartesianRenderFunc : public IRenderFunc, public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    explicit CartesianRenderFunc(std::shared_ptr<BendTransform> a) : axisDef(std::move(a)) {}

    std::shared_ptr<BendTransform> axisDef;
    double backupX = 0;
    double backupY = 0;

    void preRender(entities::VtEntity& e) override;
    void postRender(entities::VtEntity& e) override;
};

}  // namespace renderFunctions
