// The UI camera: cancels the screen's scale each update; its members by name.

#include "rovurivo/cameras/UICamera.hpp"

#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "dynamic/Registry.hpp"

namespace rovurivo::cameras {

void UICamera::update() {
    StaticCamera::update();
    scale = 1;
    scaleX = 1 / ZAZ::screen->get_scaleX();
    scaleY = 1 / ZAZ::screen->get_scaleY();
}


void UICamera::registerClass(dynamic::Registry& registry) {
    registry.klass<UICamera>("rovurivo.cameras.UICamera").extends("rovurivo.cameras.StaticCamera").constructor<double, double>();
}

}  // namespace rovurivo::cameras
