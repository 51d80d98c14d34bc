#pragma once
// What a tween does when its duration is reached.

namespace rovurivo {

enum class TweenType : int {
    Persist = 0,   // stops, stays in its list at the end value; can be started again
    Looping = 1,   // starts again from 0 in the same direction
    OneShot = 2,   // stops, leaves its list and drops its completion callbacks
    PingPong = 3,  // reverses its direction and starts again from 0
};

}  // namespace rovurivo
