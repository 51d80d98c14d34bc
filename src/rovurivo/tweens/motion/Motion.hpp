#pragma once
// The base of the motion tweens: a tween carrying the current position of a moving point. It
// moves nothing itself: its owner reads x and y after the tween advanced.

#include <optional>

#include "rovurivo/Tween.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::tweens::motion {

class Motion : public Tween {
public:
    explicit Motion(std::optional<TweenType> type = std::nullopt) : Tween(0, type, nullptr, nullptr) {}

    // Members by name: x and y.
    static void registerClass(dynamic::Registry& registry);

    double x = 0;
    double y = 0;
};

}  // namespace rovurivo::tweens::motion
