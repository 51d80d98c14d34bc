#pragma once
// A timer tween: applies nothing while it runs; what matters is its completion signal. Offers
// the time passed and left, and a reset with a new duration.

#include <optional>

#include "rovurivo/Tween.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::tweens::misc {

class Alarm : public Tween {
public:
    // Note the argument order (duration, complete, type). Fails with "Tween duration must be
    // positive!" for a negative duration.
    explicit Alarm(double duration, Complete complete = nullptr, std::optional<TweenType> type = std::nullopt)
        : Tween(duration, type, std::move(complete), nullptr) {}

    // Sets the duration (unchecked) and starts again.
    void reset(double duration) {
        _target = duration;
        start();
    }

    // Members by name: elapsed, duration, remaining (read only), reset and the accessors.
    static void registerClass(dynamic::Registry& registry);

    double get_elapsed() const { return _time; }
    double get_duration() const { return _target; }
    double get_remaining() const { return _target - _time; }
};

}  // namespace rovurivo::tweens::misc
