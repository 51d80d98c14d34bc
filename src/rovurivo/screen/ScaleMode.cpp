#include "rovurivo/screen/ScaleMode.hpp"

#include "platform/Numbers.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"

namespace rovurivo::screen {

ScaleMode::ScaleMode(bool integer_) {
    baseHeight = 0;
    baseWidth = 0;
    integer = false;
    integer = integer_;
    setBaseSize(ZAZ::width, ZAZ::height);
}

void ScaleMode::setBaseSize(std::int32_t width, std::int32_t height) {
    if (width == -1) width = ZAZ::width;
    if (height == -1) height = ZAZ::height;
    baseWidth = width;
    baseHeight = height;
}

void ScaleMode::resize(std::int32_t stageWidth, std::int32_t stageHeight) {
    Screen& s = *ZAZ::screen;
    s.x = 0;
    s.y = 0;
    s.set_scaleX(static_cast<double>(stageWidth) / baseWidth);
    s.set_scaleY(static_cast<double>(stageHeight) / baseHeight);
    s.width = stageWidth;
    s.height = stageHeight;
    if (integer) {
        s.set_scaleX(platform::num::toInt(s.get_scaleX() < 1 ? 1 : s.get_scaleX()));
        s.set_scaleY(platform::num::toInt(s.get_scaleY() < 1 ? 1 : s.get_scaleY()));
    }
}

}  // namespace rovurivo::screen
