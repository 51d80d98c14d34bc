#pragma once
// A camera that stays at the world origin whatever its target, shake or assignments say.

#include "rovurivo/Camera.hpp"

namespace rovurivo::cameras {

class StaticCamera : public Camera {
public:
    explicit StaticCamera(double x = 0, double y = 0) : Camera(x, y) {}
    static void registerClass(dynamic::Registry& registry);
    void update() override {
        Camera::update();
        x = 0;
        y = 0;
    }
};

}  // namespace rovurivo::cameras
