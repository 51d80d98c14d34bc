#pragma once
// A static camera whose scale cancels the screen's scale: what it draws is drawn in window
// pixels at scale 1 whatever the window size.

#include "rovurivo/cameras/StaticCamera.hpp"

namespace rovurivo::cameras {

class UICamera : public StaticCamera {
public:
    explicit UICamera(double x = 0, double y = 0) : StaticCamera(x, y) {}
    static void registerClass(dynamic::Registry& registry);
    void update() override;
};

}  // namespace rovurivo::cameras
