// The scale mode: the screen's scale and size from a window size, and its members by name.

#include "rovurivo/screen/ScaleMode.hpp"

#include "num/Numbers.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "dynamic/Registry.hpp"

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
    // A base size of 0 (or less) has no scale to offer: that axis keeps scale 1.
    s.set_scaleX(baseWidth > 0 ? static_cast<double>(stageWidth) / baseWidth : 1);
    s.set_scaleY(baseHeight > 0 ? static_cast<double>(stageHeight) / baseHeight : 1);
    s.width = stageWidth;
    s.height = stageHeight;
    if (integer) {
        s.set_scaleX(num::toInt(s.get_scaleX() < 1 ? 1 : s.get_scaleX()));
        s.set_scaleY(num::toInt(s.get_scaleY() < 1 ? 1 : s.get_scaleY()));
    }
}

void ScaleMode::registerClass(dynamic::Registry& registry) {
    registry.klass<ScaleMode>("rovurivo.screen.ScaleMode")
        .constructor<bool>()
        .field("integer", &ScaleMode::integer)
        .field("baseWidth", &ScaleMode::baseWidth)
        .field("baseHeight", &ScaleMode::baseHeight)
        .method("setBaseSize", &ScaleMode::setBaseSize, dynamic::defaults(-1, -1))
        .method("resize", &ScaleMode::resize);
}

}  // namespace rovurivo::screen
