#pragma once
// A point on the track that fires its callback once, the first time the point lies inside the
// view (strictly, without margins). The level keeps its pending triggers and drops fired ones.

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {
class Scene;
}

namespace gameContext {

class Trigger : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    // Called with the trigger's x, y, its data and the scene passed to update.
    using Callback = std::function<void(double x, double y, const nlohmann::json& data, rovurivo::Scene* scene)>;

    // The data is held by value: the level's document can be emptied or rebuilt while a
    // trigger still waits.
    Trigger(double _x, double _y, nlohmann::json _cbdata, Callback _cb);
    virtual ~Trigger() = default;

    bool triggered = false;
    Callback cb;
    nlohmann::json cbdata;
    double x = 0;
    double y = 0;

    // Fires once the point is in view: triggered is set before the callback runs.
    void update(rovurivo::Scene* scene);
};

}  // namespace gameContext
