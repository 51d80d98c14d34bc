#include "rovurivo/cameras/UICamera.hpp"

#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"

namespace rovurivo::cameras {

void UICamera::update() {
    StaticCamera::update();
    scale = 1;
    scaleX = 1 / ZAZ::screen->get_scaleX();
    scaleY = 1 / ZAZ::screen->get_scaleY();
}

}  // namespace rovurivo::cameras
