// A background decoration: leaves its scene once it is out of view.

#include "game/gameContext/StochasticEntity.hpp"

#include "game/Utils.hpp"
#include "rovurivo/Scene.hpp"

namespace gameContext {

StochasticEntity::StochasticEntity(std::shared_ptr<renderFunctions::BendTransform> b, double x, double y)
    : CartesianEntity(std::move(b), x, y) {
    _class = "gameContext.StochasticEntity";
}

void StochasticEntity::update() {
    if (!Utils::isCartesianVisible(get_x(), get_y(), width, height))
        if (auto* scene = get_scene()) scene->remove(self<rovurivo::Entity>());
    CartesianEntity::update();
}

}  // namespace gameContext
