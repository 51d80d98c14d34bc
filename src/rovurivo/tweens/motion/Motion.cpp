// The motion base's members by name.

#include "rovurivo/tweens/motion/Motion.hpp"

#include "dynamic/Registry.hpp"

namespace rovurivo::tweens::motion {

void Motion::registerClass(dynamic::Registry& registry) {
    registry.klass<Motion>("rovurivo.tweens.motion.Motion")
        .extends("rovurivo.Tween")
        .field("x", &Motion::x)
        .field("y", &Motion::y);
}

}  // namespace rovurivo::tweens::motion
