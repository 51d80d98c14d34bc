#pragma once
// The platform window: an SDL window with a GL ES 2 context (2.0, stencil 8, no depth buffer),
// made current on creation and registered as `gl::GL::context()` while the window lives.
// Works headless under SDL's offscreen video driver.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl/GL.hpp"

struct SDL_Window;

namespace platform::app {

/// What the window is made with. The program names its own title.
struct WindowConfig {
    bool allowHighDPI = false;
    bool alwaysOnTop = false;
    int display = 0;
    bool maximized = false;
    bool minimized = false;
    std::optional<int> x;  // unset: centred
    std::optional<int> y;
    int width = 1280;
    int height = 720;
    double frameRate = 60;
    std::uint32_t background = 0x050505;  // 0xRRGGBB
    int colorDepth = 16;
    bool vsync = true;
    bool stencilBuffer = true;
    bool depthBuffer = false;
    int antialiasing = 0;
    bool hardware = true;
    bool resizable = false;
    bool borderless = false;
    bool fullscreen = false;
    bool hidden = false;  // tests: no window shown
    std::string title;
};

/// The application configuration: the program's facts and its one window. The program fills in
/// its own name, file, company, package, version and build.
struct AppConfig {
    std::string build;
    std::string company;
    std::string file;
    int fps = 60;
    std::string name;
    std::string orientation = "landscape";
    std::string packageName;
    std::string version;
    std::vector<WindowConfig> windows{WindowConfig()};
    std::optional<std::string> rootPath;  // the asset root; unset: the program's directory
    // Keeps the process's C heap warm between frames (see platform/app/Heap.hpp): for a program
    // whose GL driver allocates and frees megabytes on every frame (a software rasteriser). It
    // costs memory, not only address space; off unless the program asks for it.
    bool tuneHeap = false;
};

/// Keeps the SDL subsystems the platform uses (video, events, game controllers, timer)
/// initialised while any holder lives. Audio is started separately and may fail.
class SdlSession {
public:
    SdlSession();  // throws std::runtime_error naming SDL's error
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

/// One window with its GL ES 2 context. Only one window's context is `GL::context()` at a time:
/// the newest window; destroying it clears the current context.
class Window {
public:
    explicit Window(const WindowConfig& config);  // throws std::runtime_error on failure
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A small hidden window for tests.
    static std::unique_ptr<Window> createHidden(int width, int height);

    const WindowConfig& config() const noexcept { return _config; }
    int width() const;   // drawable size in pixels
    int height() const;
    std::uint32_t id() const;  // SDL window id
    SDL_Window* sdl() const noexcept { return _window; }
    gl::GLContext& gl() noexcept { return _gl; }

    void makeCurrent();
    void swap();
    void setFullscreen(bool on);
    bool fullscreen() const;

    // The window's frame buffer as 0xAARRGGBB pixels, top row first (a read of the default
    // frame buffer; binds frame buffer 0).
    std::vector<std::uint32_t> readPixels();

private:
    SdlSession _session;
    WindowConfig _config;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    gl::GLContext _gl;
};

}  // namespace platform::app
