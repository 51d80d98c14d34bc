// The stage's construction and its display state (normal or full screen).

#include "platform/display/Stage.hpp"

namespace platform::display {

Stage::Stage(int width, int height, std::uint32_t stageColor)
    : color(stageColor), _width(width), _height(height) {
    _stage = this;
}

void Stage::setDisplayState(const std::string& state) {
    const bool full = state == "fullScreen" || state == "fullScreenInteractive";
    _displayState = full ? state : "normal";
    if (fullscreenSwitch) fullscreenSwitch(full);
}

}  // namespace platform::display
