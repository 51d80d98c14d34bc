#pragma once
// The 2D point handed to the behaviour scripts as "Point": x and y, made as new Point(x, y).

#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace scripts {

class ScriptPoint : public dynamic::Object {
public:
    explicit ScriptPoint(double px = 0, double py = 0) : x(px), y(py) {}
    double x = 0;
    double y = 0;

    static void registerClass(dynamic::Registry& registry);
};

}  // namespace scripts
