#pragma once
// A trigger that adds one prepared entity to the scene it is updated with when it fires.

#include <memory>

#include "game/gameContext/Trigger.hpp"

namespace rovurivo {
class Entity;
}

namespace gameContext::triggers {

class EntitySpawnTrigger : public Trigger {
public:
    EntitySpawnTrigger(double _x, double _y, std::shared_ptr<rovurivo::Entity> e, nlohmann::json _cbdata);

    // Its callback refers to the trigger itself, so a copy would call the original.
    EntitySpawnTrigger(const EntitySpawnTrigger&) = delete;
    EntitySpawnTrigger& operator=(const EntitySpawnTrigger&) = delete;

    std::shared_ptr<rovurivo::Entity> entity;

    // Adds the entity to scene (deferred); the first three arguments are not used.
    void spawn(double x, double y, const nlohmann::json& data, rovurivo::Scene* scene);
};

}  // namespace gameContext::triggers
