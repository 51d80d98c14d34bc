#pragma once
// The application: its window, stage and root display object, and the frame loop. Each frame
// handles the pending SDL events (input goes to the stage as keyboard, mouse and touch events;
// gamepads to ui::Gamepad), delivers finished sounds and completed loads, dispatches
// "enterFrame" to the stage and every object on it, then draws: with the window's context
// current, frame buffer 0 bound, the viewport covering the window, the window cleared to the
// stage colour and blending on, it walks the display list calling each OpenGLView's render
// callback and painting bitmaps and vector drawings; then it swaps the buffers. `exec` paces
// frames at the stage's frame rate.

#include <cstdint>
#include <map>
#include <memory>

#include "platform/app/Window.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Callback.hpp"

union SDL_Event;

namespace platform::app {

class DisplayPainter;
class Preloader;

/// The one running application. Made once by the program's entry (or by a test).
class Application {
public:
    // For unattended runs (the tests start the program this way), VANTOR_EXIT_AFTER_MS=<ms> in
    // the environment ends exec after that many milliseconds with exit code 0; a value that is
    // not a number of 0 or more fails the construction naming it.
    explicit Application(const WindowConfig& config = WindowConfig());
    // The first window of `config`; its fps is the stage's frame rate. Throws
    // std::invalid_argument when the configuration has no window.
    explicit Application(const AppConfig& config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application alive now, or null.
    static Application* current() noexcept;

    Window& window() noexcept { return *_window; }
    display::Stage& stage() noexcept { return *_stage; }
    const std::shared_ptr<display::Stage>& stagePtr() const noexcept { return _stage; }
    // The root display object, a child of the stage.
    const std::shared_ptr<display::Sprite>& root() const noexcept { return _root; }
    const WindowConfig& config() const noexcept { return _config; }
    const AppConfig& appConfig() const noexcept { return _appConfig; }

    // The loading step: its screen goes on top of the stage and it runs once a frame, before
    // "enterFrame", until it completes.
    void setPreloader(std::shared_ptr<Preloader> preloader);

    // Runs frames until exit is asked (or the window closes); fires onExit once with the exit
    // code and returns it.
    int exec();
    // Runs up to `frames` frames without pacing and returns; false once exit was asked (the
    // exit is then completed: onExit has fired).
    bool pumpFrames(int frames);
    // Asks the loop to end after the current frame with `code`.
    void exit(int code);
    bool exitRequested() const noexcept { return _exitRequested; }
    int exitCode() const noexcept { return _exitCode; }
    // Ends the loop by itself after `ms` milliseconds of exec (a seam for unattended runs).
    void exitAfter(double ms) noexcept { _exitAfterMs = ms; }

    // Fired once when the loop ends, with the exit code.
    events::Callback<int> onExit;

    // Handles one SDL event as if it had come from SDL (tests inject input with it).
    void handleEvent(const SDL_Event& event);
    // Input seams built on handleEvent. `sdlKey` is an SDL_Keycode; buttons are SDL's (1 left,
    // 2 middle, 3 right).
    void injectKey(std::int32_t sdlKey, bool down, bool shift = false, bool repeat = false);
    void injectMouseButton(int button, bool down, int x, int y);
    void injectMouseMove(int x, int y);
    void injectMouseWheel(int dy);
    void injectWindowEvent(int sdlWindowEvent, int data1 = 0, int data2 = 0);
    // A touch at normalised window coordinates (0..1); type is SDL_FINGERDOWN/MOTION/UP.
    void injectTouch(std::uint32_t type, std::int64_t fingerId, float nx, float ny);

private:
    void frame();
    void render();
    void finishExit();
    // The parts of handleEvent that keep state or end the loop.
    void handleTouch(const SDL_Event& e);
    void handleWindowEvent(const SDL_Event& e);

    AppConfig _appConfig;
    WindowConfig _config;
    std::shared_ptr<Preloader> _preloader;
    std::unique_ptr<Window> _window;
    std::shared_ptr<display::Stage> _stage;
    std::shared_ptr<display::Sprite> _root;
    std::unique_ptr<DisplayPainter> _painter;
    bool _exitRequested = false;
    bool _exitDone = false;
    int _exitCode = 0;
    double _exitAfterMs = -1;
    std::map<std::int64_t, int> _touchIds;
    int _nextTouchId = 0;
};

}  // namespace platform::app
