#pragma once
// The two programs the engine's frame is measured against, drawing the same moving sprites as
// the engine's scene:
// - RawGlSprites: the limit of GL ES 2 itself, as strong as a plain program gets without
//   driver tricks. Plain arrays of positions; each sprite four vertices of position and texture
//   coordinates (16 bytes each), drawn by the program the engine draws untinted sprites with
//   through a fixed buffer of 16-bit quad indices, one indexed draw per texture and per span of
//   the index buffer (the engine's only split); one GL buffer whose storage is made once and
//   overwritten every frame. The GL state is the engine's (blending, filtering, the window's
//   frame buffer and viewport), the sprites stay on screen as the engine's do, and it runs in the
//   engine's process, so under the same heap settings. Nothing an engine could leave out.
// - SdlRendererSprites: SDL2's own 2D renderer (its GL ES 2 back end where it has one), one
//   copy call per sprite in its own hidden window, sampling bilinearly as the engine's smooth
//   images do.
// Each frame() runs one whole frame (step, clear, draw, glFinish, present) and returns its
// wall time in milliseconds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SpriteField.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform::app {
class Window;
}
namespace platform::display {
class BitmapData;
}

namespace spritebench {

struct Sprites {
    std::vector<double> x, y, vx, vy, minX, maxX;
    std::vector<int> texture;
    explicit Sprites(const std::vector<SpriteStart>& field);
    void step(double h);
};

class RawGlSprites {
public:
    // Draws into `window` (its context is made current for each frame); the textures are the
    // bitmaps the engine draws, uploaded once.
    RawGlSprites(const std::vector<SpriteStart>& field, platform::app::Window& window,
                 const std::vector<std::shared_ptr<platform::display::BitmapData>>& pictures, std::uint32_t background);
    ~RawGlSprites();
    RawGlSprites(const RawGlSprites&) = delete;
    RawGlSprites& operator=(const RawGlSprites&) = delete;

    double frame();
    // The draw calls of the last frame.
    long draws() const { return _draws; }
    // The thread's CPU time per sprite of its own work (the step and the writing of the
    // vertices) over every frame so far, in nanoseconds: what it sets beside the engine's own.
    double cpuNsPerSprite() const;
    // Where its frames' time went, in milliseconds summed over the `frames` since the last
    // resetPhases: the step and the vertex writing, the GL calls up to the last draw (the
    // upload, and the vertex work the driver does on this thread while it takes the draws),
    // glFinish, and the swap.
    struct Phases {
        double cpu = 0, submit = 0, finish = 0, swap = 0;
        long frames = 0;
    };
    const Phases& phases() const { return _phases; }
    void resetPhases() { _phases = {}; }
    // Quads one draw through 16-bit indices reaches.
    static constexpr std::uint32_t kQuadsPerDraw = 16384;

private:
    Sprites _s;
    platform::app::Window& _window;
    long _draws = 0;
    std::vector<std::uint32_t> _textures;
    std::vector<long> _firstOfTexture;  // sprites are grouped by texture: texture k starts here
    std::vector<float> _vertices;
    int _w, _h;
    std::uint32_t _program = 0, _buffer = 0, _indices = 0;
    int _aPosition = -1, _aTexCoord = -1, _uMatrix = -1, _uImage0 = -1;
    float _background[3];
    double _cpuNs = 0;
    long _frames = 0;
    Phases _phases;
};

class SdlRendererSprites {
public:
    SdlRendererSprites(const std::vector<SpriteStart>& field,
                       const std::vector<std::shared_ptr<platform::display::BitmapData>>& pictures,
                       std::uint32_t background, bool visible);
    ~SdlRendererSprites();
    SdlRendererSprites(const SdlRendererSprites&) = delete;
    SdlRendererSprites& operator=(const SdlRendererSprites&) = delete;

    double frame();
    // The SDL render driver in use ("opengles2", "software", ...).
    const std::string& driver() const { return _driver; }

private:
    Sprites _s;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::vector<SDL_Texture*> _textures;
    int _w, _h;
    std::uint32_t _background;
    std::string _driver;
    bool _gl = false;
};

}  // namespace spritebench
