// A trigger that adds its prepared entity to the scene when it fires.

#include "game/gameContext/triggers/EntitySpawnTrigger.hpp"

#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"

namespace gameContext::triggers {

EntitySpawnTrigger::EntitySpawnTrigger(double _x, double _y, std::shared_ptr<rovurivo::Entity> e,
                                       nlohmann::json _cbdata)
    : Trigger(_x, _y, std::move(_cbdata), nullptr) {
    // The trigger owns its callback, so capturing this cannot outlive it.
    cb = [this](double cx, double cy, const nlohmann::json& data, rovurivo::Scene* scene) {
        spawn(cx, cy, data, scene);
    };
    entity = std::move(e);
}

void EntitySpawnTrigger::spawn(double, double, const nlohmann::json&, rovurivo::Scene* scene) {
    if (scene && entity) scene->add(entity);
}

}  // namespace gameContext::triggers
