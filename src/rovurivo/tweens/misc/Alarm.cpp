// The alarm's members by name.

#include "rovurivo/tweens/misc/Alarm.hpp"

#include "dynamic/Registry.hpp"

namespace rovurivo::tweens::misc {

// Makes the timer readable by name on top of what rovurivo.Tween registers: each of the three
// readings is offered as a getter-only property and as a callable method, and reset alone changes
// state.
void Alarm::registerClass(dynamic::Registry& registry) {
    registry.klass<Alarm>("rovurivo.tweens.misc.Alarm")
        .extends("rovurivo.Tween")
        .property("elapsed", &Alarm::get_elapsed)
        .property("duration", &Alarm::get_duration)
        .property("remaining", &Alarm::get_remaining)
        .method("reset", &Alarm::reset)
        .method("get_elapsed", &Alarm::get_elapsed)
        .method("get_duration", &Alarm::get_duration)
        .method("get_remaining", &Alarm::get_remaining);
}

}  // namespace rovurivo::tweens::misc
