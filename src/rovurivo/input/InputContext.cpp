#include "rovurivo/input/InputContext.hpp"

namespace rovurivo::input::context {

void invokeEngineInputSignal(bool, const std::string&) {}
void invokeSceneInputSignal(bool, const std::string&) {}
double stepElapsed() { return 0.0; }
ScreenArea screenArea() { return {}; }
double cameraX() { return 0.0; }
double cameraY() { return 0.0; }
double stagePointerX() { return 0.0; }
double stagePointerY() { return 0.0; }
void showSystemCursor(bool) {}

}  // namespace rovurivo::input::context
