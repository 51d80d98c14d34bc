// An ending half: writes its position into the level's endpoint when it enters the scene.

#include "game/gameContext/EndingHalf.hpp"

#include "game/gameContext/Level.hpp"

namespace gameContext {

EndingHalf::EndingHalf(const std::shared_ptr<Level>& l, double _x, double _y, bool _isLeft) : Entity(_x, _y) {
    _class = "gameContext.EndingHalf";
    isLeft = _isLeft;
    level = l;
}

void EndingHalf::added() {
    Entity::added();
    auto l = level.lock();
    if (!l) return;
    auto& ep = l->endpoint;
    if (isLeft)
        ep.x1 = get_x();
    else
        ep.x2 = get_x();
    ep.y = get_y();
    if (ep.x1 != 0 && ep.x2 != 0 && ep.y != 0) ep.active = true;
}

}  // namespace gameContext
