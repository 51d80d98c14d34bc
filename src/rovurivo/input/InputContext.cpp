// What the input classes read of the engine and the current scene.

#include "rovurivo/input/InputContext.hpp"

#include "platform/ui/Mouse.hpp"

#include "rovurivo/Camera.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"

namespace rovurivo::input::context {

// Without an engine or a current scene there is nothing bound to call.
void invokeEngineInputSignal(bool press, const std::string& name) {
    // The pointer is read once into a local, so the null test and the signal call concern the same
    // engine.
    Engine* engine = ZAZ::engine;
    if (!engine) return;
    (press ? engine->onInputPressed : engine->onInputReleased).invoke(name);
}

void invokeSceneInputSignal(bool press, const std::string& name) {
    // The shared pointer is held until the function returns, so a callback that switches scenes
    // cannot destroy the scene whose signal is still running.
    const std::shared_ptr<Scene> scene = ZAZ::get_scene();
    if (!scene) return;
    (press ? scene->onInputPressed : scene->onInputReleased).invoke(name);
}

double stepElapsed() { return ZAZ::elapsed; }

ScreenArea screenArea() {
    const std::shared_ptr<Screen> screen = ZAZ::screen;
    // Without a screen the defaults of ScreenArea apply, offset 0, 0 and scale 1, 1, so callers
    // that subtract the offset and divide by the scale get the pointer back unchanged.
    if (!screen) return {};
    return {static_cast<double>(screen->x), static_cast<double>(screen->y), screen->get_scaleX(),
            screen->get_scaleY()};
}

double cameraX() {
    const std::shared_ptr<Camera> camera = ZAZ::get_camera();
    return camera ? camera->x : 0.0;
}

double cameraY() {
    const std::shared_ptr<Camera> camera = ZAZ::get_camera();
    return camera ? camera->y : 0.0;
}

// No screen offset or scale is taken out here: Mouse::get_mouseX does that itself, while
// MouseManager compares the raw value with the scene's viewport.
double stagePointerX() { return ZAZ::app ? ZAZ::app->getMouseX() : 0.0; }
double stagePointerY() { return ZAZ::app ? ZAZ::app->getMouseY() : 0.0; }

void showSystemCursor(bool show) {
    if (show) {
        platform::ui::Mouse::show();
    } else {
        platform::ui::Mouse::hide();
    }
}

}  // namespace rovurivo::input::context
