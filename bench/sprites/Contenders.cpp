// The two programs the engine's sprite frame is measured against: the plain GL ES 2 program
// and SDL's own 2D renderer, each moving the same sprites and timing its frames.

#include "Contenders.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/app/Window.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"

namespace spritebench {

namespace {

using Clock = std::chrono::steady_clock;

// Wall time, so waiting for the GPU or the display counts here, unlike in threadCpuNs.
double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The CPU time this thread has used, in nanoseconds.
double threadCpuNs() {
    // This clock stands still while the thread is blocked and leaves out work done on other
    // threads, such as a GL driver's own.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Needs a current GL context. The caller owns the returned shader and has to delete it.
GLuint compile(GLenum type, const std::string& source) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) throw std::runtime_error("the raw GL program's shader does not compile");
    return s;
}

}  // namespace

// Turns the records into parallel arrays: index i means the same sprite in each of them, so none
// may be reordered alone.
Sprites::Sprites(const std::vector<SpriteStart>& field) {
    for (const SpriteStart& s : field) {
        x.push_back(s.x);
        y.push_back(s.y);
        vx.push_back(s.vx);
        vy.push_back(s.vy);
        minX.push_back(s.minX);
        maxX.push_back(s.maxX);
        texture.push_back(s.texture);
    }
}

void Sprites::step(double h) {
    const std::size_t n = x.size();
    // The namespace must be spelled out, because inside this method a plain step would find
    // Sprites::step itself.
    for (std::size_t i = 0; i < n; ++i) spritebench::step(x[i], y[i], vx[i], vy[i], minX[i], maxX[i], h);
}

// --- the raw GL ES 2 program --------------------------------------------------------------

namespace {
// The sprites grouped by texture, each group in the field's order.
std::vector<SpriteStart> byTexture(std::vector<SpriteStart> field) {
    // The sort must be stable so that sprites sharing a texture keep their drawing order. It works
    // on the by-value copy, leaving the caller's field as it was.
    std::stable_sort(field.begin(), field.end(),
                     [](const SpriteStart& a, const SpriteStart& b) { return a.texture < b.texture; });
    return field;
}
}  // namespace

// The first picture's size is used for all sprites, and at(0) throws on an empty picture list. The
// context is made current before any texture or GL object is made.
RawGlSprites::RawGlSprites(const std::vector<SpriteStart>& field, platform::app::Window& window,
                           const std::vector<std::shared_ptr<platform::display::BitmapData>>& pictures,
                           std::uint32_t background)
    : _s(byTexture(field)), _window(window), _w(pictures.at(0)->width()), _h(pictures.at(0)->height()) {
    _window.makeCurrent();
    for (const auto& p : pictures) _textures.push_back(p->getTexture(_window.gl()));
    _firstOfTexture.assign(pictures.size() + 1, static_cast<long>(_s.x.size()));
    // Starting from "sprite count" in each slot, the backward walk writes a texture's lowest index
    // last, so that one stays. For sprite textures 0, 0, 2 and three pictures the table becomes 0,
    // 3, 2, 3.
    for (long i = static_cast<long>(_s.texture.size()) - 1; i >= 0; --i)
        _firstOfTexture[static_cast<std::size_t>(_s.texture[static_cast<std::size_t>(i)])] = i;
    // A texture without sprites takes the start of the next one, which makes its range empty. The
    // example's 0, 3, 2, 3 becomes 0, 2, 2, 3: texture k owns the sprites from entry k up to entry
    // k + 1.
    for (std::size_t k = pictures.size(); k-- > 0;)
        _firstOfTexture[k] = std::min(_firstOfTexture[k], _firstOfTexture[k + 1]);

    using rovurivo::graphics::shader::TextureShader;
    // The program the engine draws untinted sprites with: the texel as it is, no vertex colour.
    const GLuint vs = compile(GL_VERTEX_SHADER, TextureShader::UNTINTED_VERTEX_SHADER);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, TextureShader::UNTINTED_FRAGMENT_SHADER);
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // A shader attached to a program is only marked for deletion here; GL frees it together with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("the raw GL program does not link");
    _aPosition = glGetAttribLocation(_program, "aPosition");
    _aTexCoord = glGetAttribLocation(_program, "aTexCoord");
    _uMatrix = glGetUniformLocation(_program, "uMatrix");
    _uImage0 = glGetUniformLocation(_program, "uImage0");

    // Four vertices of four words per sprite; the buffer's storage is made once.
    _vertices.assign(_s.x.size() * 16, 0.0f);
    // Null data reserves the storage without filling it; frame() overwrites it in full with
    // glBufferSubData, so the sprite count must not change after this.
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * 4), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The quads' two triangles (top left, top right, bottom left; bottom left, top right, bottom
    // right) for as many quads as 16-bit indices reach.
    std::vector<std::uint16_t> indices;
    // Quad q uses vertices 4q to 4q + 3, so quad 1 gets 4, 5, 6, 6, 5, 7. The highest index has to
    // fit 16 bits, which limits kQuadsPerDraw to 16384.
    indices.reserve(kQuadsPerDraw * 6);
    for (std::uint32_t q = 0; q < kQuadsPerDraw; ++q)
        for (const std::uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(static_cast<std::uint16_t>(q * 4 + k));
    glGenBuffers(1, &_indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Splits 0xRRGGBB into the 0 to 1 range glClearColor takes: 0xFF8000 gives 1.0, about 0.502
    // and 0.
    _background[0] = static_cast<float>((background >> 16) & 0xFF) / 255.0f;
    _background[1] = static_cast<float>((background >> 8) & 0xFF) / 255.0f;
    _background[2] = static_cast<float>(background & 0xFF) / 255.0f;
}

// An average over the frames so far, covering only the sprites' movement and the writing of their
// vertices, not the GL calls. Gives 0 before the first frame or for an empty field.
double RawGlSprites::cpuNsPerSprite() const {
    const double sprites = static_cast<double>(_frames) * static_cast<double>(_s.x.size());
    return sprites > 0 ? _cpuNs / sprites : 0.0;
}

RawGlSprites::~RawGlSprites() {
    // GL deletes names in whichever context is current, so this window's must be current first.
    // The textures came from the pictures and are not deleted here.
    _window.makeCurrent();
    if (_buffer) glDeleteBuffers(1, &_buffer);
    if (_indices) glDeleteBuffers(1, &_indices);
    if (_program) glDeleteProgram(_program);
}

double RawGlSprites::frame() {
    const auto t0 = Clock::now();
    _window.makeCurrent();
    // Read after makeCurrent, so the context switch stays out of the per-sprite CPU figure, though
    // it does count in the cpu phase, which starts at t0.
    const double cpu0 = threadCpuNs();
    _s.step(_h);

    const float w = static_cast<float>(_w), h = static_cast<float>(_h);
    float* v = _vertices.data();
    const std::size_t n = _s.x.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float x0 = static_cast<float>(_s.x[i]), y0 = static_cast<float>(_s.y[i]);
        const float x1 = x0 + w, y1 = y0 + h;
        // Four vertices of x, y, u, v in the order top left, top right, bottom left, bottom right,
        // which the index pattern relies on.
        const float quad[16] = {x0, y0, 0, 0, x1, y0, 1, 0, x0, y1, 0, 1, x1, y1, 1, 1};
        std::memcpy(v, quad, sizeof quad);
        v += 16;
    }
    _cpuNs += threadCpuNs() - cpu0;
    ++_frames;
    const auto written = Clock::now();
    _phases.cpu += msSince(t0);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(_background[0], _background[1], _background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // The source colour is added unscaled, which suits texels whose colour is already multiplied
    // by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    // Column by column, maps pixels with y downwards to clip space: (0, 0) goes to (-1, 1) and
    // (kWidth, kHeight) to (1, -1).
    const float m[16] = {2.0f / kWidth, 0, 0, 0, 0, -2.0f / kHeight, 0, 0, 0, 0, 0.001f, 0, -1, 1, 0, 1};
    glUniformMatrix4fv(_uMatrix, 1, GL_FALSE, m);
    glUniform1i(_uImage0, 0);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * 16 * 4), _vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glEnableVertexAttribArray(static_cast<GLuint>(_aPosition));
    glEnableVertexAttribArray(static_cast<GLuint>(_aTexCoord));
    glActiveTexture(GL_TEXTURE0);
    // Restarted each frame, so it holds the draw calls of the latest frame, while the phase times
    // add up over frames.
    _draws = 0;
    for (std::size_t k = 0; k < _textures.size(); ++k) {
        const long end = _firstOfTexture[k + 1];
        if (_firstOfTexture[k] >= end) continue;
        glBindTexture(GL_TEXTURE_2D, _textures[k]);
        // The engine's sampling of a smooth image.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Each span of the index buffer is reached by pointing the attributes at its first quad.
        for (long first = _firstOfTexture[k]; first < end; first += kQuadsPerDraw) {
            // A texture with 2 * kQuadsPerDraw + 5 sprites is drawn in three spans, the last of 5
            // quads.
            const long count = std::min<long>(kQuadsPerDraw, end - first);
            // A quad takes 4 vertices of 16 bytes, 64 in all: sprite 2 starts at byte 128, and its
            // first texture coordinate lies 8 bytes further, at 136.
            const auto at = static_cast<std::uintptr_t>(first) * 64;
            glVertexAttribPointer(static_cast<GLuint>(_aPosition), 2, GL_FLOAT, GL_FALSE, 16,
                                  reinterpret_cast<const void*>(at));
            glVertexAttribPointer(static_cast<GLuint>(_aTexCoord), 2, GL_FLOAT, GL_FALSE, 16,
                                  reinterpret_cast<const void*>(at + 8));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
            ++_draws;
        }
    }
    // Bindings and enabled attributes are context state, so they are cleared rather than left for
    // other drawing in this context.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableVertexAttribArray(static_cast<GLuint>(_aPosition));
    glDisableVertexAttribArray(static_cast<GLuint>(_aTexCoord));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    const auto submitted = Clock::now();
    _phases.submit += msSince(written);
    // Blocks until the GPU has finished the frame, so its remaining work is booked under finish
    // and not under swap.
    glFinish();
    const auto finished = Clock::now();
    _phases.finish += msSince(submitted);
    _window.swap();
    _phases.swap += msSince(finished);
    ++_phases.frames;
    return msSince(t0);
}

// --- SDL2's renderer ------------------------------------------------------------------------

SdlRendererSprites::SdlRendererSprites(const std::vector<SpriteStart>& field,
                                       const std::vector<std::shared_ptr<platform::display::BitmapData>>& pictures,
                                       std::uint32_t background, bool visible)
    : _s(field), _w(pictures.at(0)->width()), _h(pictures.at(0)->height()), _background(background) {
    // Both hints are read when the renderer is created and must come first. Batching is asked for
    // explicitly because SDL by default turns it off when a particular driver is requested.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    _window = SDL_CreateWindow("SDL2 renderer sprites", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                               kHeight, visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (!_window) throw std::runtime_error(std::string("SDL2 renderer window: ") + SDL_GetError());
    _renderer = SDL_CreateRenderer(_window, -1, 0);
    if (!_renderer) throw std::runtime_error(std::string("SDL2 renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    _driver = info.name ? info.name : "?";
    // A prefix test that accepts "opengl" as well as "opengles2". With another driver there may be
    // no GL context, so frame() then skips glFinish.
    _gl = _driver.rfind("opengl", 0) == 0;
    for (const auto& p : pictures) {
        SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p->width(),
                                           p->height());
        if (!t) throw std::runtime_error(std::string("SDL2 renderer texture: ") + SDL_GetError());
        // The last argument is the length of a row in bytes: four per ARGB8888 pixel, with no
        // padding between rows.
        SDL_UpdateTexture(t, nullptr, p->pixels().data(), p->width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Bilinear sampling, as the engine's smooth images are drawn.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        _textures.push_back(t);
    }
}

SdlRendererSprites::~SdlRendererSprites() {
    // The order matters: destroying the renderer also frees its textures, and the renderer depends
    // on the window.
    for (SDL_Texture* t : _textures) SDL_DestroyTexture(t);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
}

double SdlRendererSprites::frame() {
    const auto t0 = Clock::now();
    _s.step(_h);
    // The casts keep the low eight bits, so each shift leaves just one colour channel.
    SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(_background >> 16), static_cast<Uint8>(_background >> 8),
                           static_cast<Uint8>(_background), 255);
    SDL_RenderClear(_renderer);
    const std::size_t n = _s.x.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_FRect dst{static_cast<float>(_s.x[i]), static_cast<float>(_s.y[i]), static_cast<float>(_w),
                            static_cast<float>(_h)};
        // Sprites are drawn in the field's own order, not grouped by texture as in RawGlSprites.
        // The null source rectangle means the whole texture.
        SDL_RenderCopyF(_renderer, _textures[static_cast<std::size_t>(_s.texture[i])], nullptr, &dst);
    }
    // With batching the copies are only queued; without this flush glFinish would not wait for
    // them.
    SDL_RenderFlush(_renderer);
    if (_gl) glFinish();  // the renderer's own context is current after its flush
    SDL_RenderPresent(_renderer);
    return msSince(t0);
}

}  // namespace spritebench
