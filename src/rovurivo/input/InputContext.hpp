#pragma once
// What the input classes read of the rest of the engine, gathered in one place: the signals
// of the engine and of the current scene that the named-input drain calls, the length of the
// current step, the screen's placement in the window, the current camera and the platform's
// pointer and cursor.

#include <string>

namespace rovurivo::input::context {

// Calls the callbacks bound under `name` in the engine's onInputPressed (press) or
// onInputReleased (release). A name without a signal there creates none.
void invokeEngineInputSignal(bool press, const std::string& name);
// The same with the current scene's onInputPressed or onInputReleased.
void invokeSceneInputSignal(bool press, const std::string& name);

// Seconds of the current engine step.
double stepElapsed();

// The engine screen's offset in the window and its scale.
struct ScreenArea {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
};
ScreenArea screenArea();

// The current scene camera's position (0, 0 without a scene).
double cameraX();
double cameraY();

// The pointer on the platform stage, in window pixels, read afresh on each call.
double stagePointerX();
double stagePointerY();

// Shows or hides the system mouse cursor.
void showSystemCursor(bool show);

}  // namespace rovurivo::input::context
