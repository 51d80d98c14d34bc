#pragma once
// A timed action of a script-driven enemy's brain: the name of a script function, the leading
// arguments for it, and a progress that runs from 0 to 1 by a fixed step per advance.

#include <memory>
#include <string>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace scripts {

class ActionElem : public dynamic::Object {
public:
    // frames: the advances it takes; the step is 1 / frames (0 completes at the first
    // advance, a negative count never advances).
    ActionElem(std::string _action, dynamic::ArrayPtr _args, double frames);

    std::string action;
    dynamic::ArrayPtr args;
    double time = 0;
    double speed = 0;

    // Advances the progress and returns it.
    double adv();
    bool get_done() const { return time >= 1; }
    void reset() { time = 0; }

    static void registerClass(dynamic::Registry& registry);
};

}  // namespace scripts
