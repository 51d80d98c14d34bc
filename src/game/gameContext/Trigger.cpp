#include "game/gameContext/Trigger.hpp"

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

}  // namespace gameContext
