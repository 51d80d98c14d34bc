#pragma once
// What can be kicked: the player's body kicks plainly, its kick attack strongly. `origin` is
// the kicker's position in track coordinates.

#include "rovurivo/math/Vector2.hpp"

namespace entities {

class IKickable {
public:
    virtual ~IKickable() = default;
    virtual void kick(const rovurivo::math::Vector2& origin, bool strong) = 0;
};

}  // namespace entities
