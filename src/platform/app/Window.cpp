// The SDL window and its GL ES 2 context: the SDL session, creation (also hidden), full
// screen, buffer swaps and pixel reads.

#include "platform/app/Window.hpp"

#include <stdexcept>

#include <SDL.h>

#include "platform/ui/Gamepad.hpp"

namespace platform::app {

namespace {
// Opens an SDL window with a GL ES 2 context and reads its pixels back. A Window holds an
// SdlSession as its first member, so SDL is running before the window is created and is released
// only after the window is destroyed. The constructor sets the GL attributes, creates the window
// and then the context, and publishes the window's GL wrapper as the current one. With several
// windows, makeCurrent must come before drawing to or reading from an older one, since the newest
// took over the current context.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER |
                               SDL_INIT_JOYSTICK | SDL_INIT_TIMER;
}

namespace {
// Counts fully constructed sessions. It is a plain int, so sessions have to be created and
// destroyed on one thread.
int g_sessions = 0;
}

SdlSession::SdlSession() {
    // Set before the joystick subsystem starts, so that controller events also arrive while the
    // window has no focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL counts the starts of each subsystem, so several sessions can overlap as long as each
    // start is paired with one quit. A throw here leaves g_sessions unchanged, and no destructor
    // runs for the failed session.
    if (SDL_InitSubSystem(kSubsystems) != 0)
        throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
    static const bool pinned = [] {
        // The video subsystem and the GL driver stay loaded for the life of the process once
        // started: windows come and go (tests make many), and reloading the driver for each
        // costs time and hides its allocations from leak reports.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
        return true;
    }();
    (void)pinned;
    ++g_sessions;
}
SdlSession::~SdlSession() {
    // Controllers close with the last session, so none outlives SDL's controller subsystem.
    if (--g_sessions == 0) ui::Gamepad::disconnectAll();
    SDL_QuitSubSystem(kSubsystems);
}

Window::Window(const WindowConfig& config) : _config(config) {
    // GL attributes are global to SDL and outlast a window. The reset keeps requests of an earlier
    // window, such as the software visual of the retry below, out of this one. They must all be
    // set before SDL_CreateWindow, which picks the pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, config.stencilBuffer ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, config.depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, config.antialiasing > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, config.antialiasing > 0 ? config.antialiasing : 0);
    if (config.hardware) SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (config.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (config.minimized) flags |= SDL_WINDOW_MINIMIZED;
    // Each coordinate is centred separately on the configured display, so setting x alone still
    // centres the window vertically.
    const int px = config.x ? *config.x : int(SDL_WINDOWPOS_CENTERED_DISPLAY(config.display));
    const int py = config.y ? *config.y : int(SDL_WINDOWPOS_CENTERED_DISPLAY(config.display));
    _window = SDL_CreateWindow(config.title.c_str(), px, py, config.width, config.height, flags);
    if (!_window && config.hardware) {
        // Some drivers refuse the accelerated-visual request; a software visual still draws.
        SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 0);
        _window = SDL_CreateWindow(config.title.c_str(), px, py, config.width, config.height, flags);
    }
    if (!_window) throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        // The message is copied before SDL_DestroyWindow, which could replace SDL's error text.
        // The window is destroyed by hand because ~Window does not run when the constructor
        // throws.
        std::string err = SDL_GetError();
        SDL_DestroyWindow(_window);
        throw std::runtime_error("Cannot create a GL ES 2 context: " + err);
    }
    SDL_GL_MakeCurrent(_window, _context);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    gl::GL::setCurrent(&_gl);
}

Window::~Window() {
    // Clears the registration only if it is this window's own; destroying an older window leaves a
    // newer one current.
    if (gl::GL::current() == &_gl) gl::GL::setCurrent(nullptr);
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

std::unique_ptr<Window> Window::createHidden(int width, int height) {
    WindowConfig c;
    c.width = width;
    c.height = height;
    c.hidden = true;
    c.vsync = false;
    c.title = "test";
    return std::make_unique<Window>(c);
}

// Pixels of the drawable, not the configured size: with allowHighDPI on a display scaled by 2, a
// width of 1280 can give 2560.
int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}
int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}
std::uint32_t Window::id() const { return SDL_GetWindowID(_window); }

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(_window, _context);
    gl::GL::setCurrent(&_gl);
}
void Window::swap() { SDL_GL_SwapWindow(_window); }

// Uses the desktop's resolution, whereas WindowConfig::fullscreen asks for a real mode of the
// configured size. That is why fullscreen() tests for both flags.
void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

std::vector<std::uint32_t> Window::readPixels() {
    const int w = width(), h = height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    _gl.bindFramebuffer(gl::GL::FRAMEBUFFER, 0);
    // Rows must be packed without gaps for the index arithmetic below. A leftover alignment of 8
    // would pad rows of odd width.
    _gl.pixelStorei(gl::GL::PACK_ALIGNMENT, 1);
    _gl.readPixels(0, 0, w, h, gl::GL::RGBA, gl::GL::UNSIGNED_BYTE, rgba.data());
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // GL returns the bottom row first, so rows are flipped: with h = 720, output row 0 comes
        // from GL row 719.
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            // Reorders the bytes R, G, B, A into one number: 0x11, 0x22, 0x33, 0xFF become
            // 0xFF112233, whatever the machine's byte order.
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    }
    return out;
}

}  // namespace platform::app
