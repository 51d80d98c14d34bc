// A trigger: fires its callback once when its point comes into view; its members by name.

#include "game/gameContext/Trigger.hpp"

#include "dynamic/Registry.hpp"

#include "game/Utils.hpp"

namespace gameContext {

Trigger::Trigger(double _x, double _y, nlohmann::json _cbdata, Callback _cb)
    : cb(std::move(_cb)), cbdata(std::move(_cbdata)), x(_x), y(_y) {}

void Trigger::update(rovurivo::Scene* scene) {
    if (triggered) return;
    if (!Utils::isFrenetVisible(x, y, 0, 0)) return;
    triggered = true;
    if (cb) cb(x, y, cbdata, scene);
}

// By name: a pending trigger's place and whether it has fired.
void Trigger::registerClass(dynamic::Registry& registry) {
    registry.klass<Trigger>("gameContext.Trigger")
        .field("triggered", &Trigger::triggered)
        .field("x", &Trigger::x)
        .field("y", &Trigger::y);
}

}  // namespace gameContext
