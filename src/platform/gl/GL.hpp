#pragma once
// The GL ES 2 call surface of the platform. Every engine GL call goes through the context
// object that `GL::context()` returns; each method is one GL ES 2 call, with no state caching,
// so the engine's own order of calls is what the driver sees. Object handles are plain unsigned
// integers and 0 is the only invalid (null) handle; uniform and attribute locations are ints,
// -1 when absent. The owners in GLObject.hpp hold the objects the engine makes and delete them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::gl {

using Handle = std::uint32_t;  // buffer, texture, framebuffer, shader or program; 0 = null
using Enum = std::uint32_t;
using Location = std::int32_t;  // -1 = absent

enum class ObjectKind : std::uint8_t { Buffer, Texture, Framebuffer, Shader, Program };

// Deletes `name` of `kind` made in the context with `serial`: at once when that context is
// current, when it next becomes current while another one is, and not at all once the context
// is gone (its objects went with it).
void releaseObject(ObjectKind kind, Handle name, std::uint64_t serial) noexcept;

/// One GL ES 2 render context. Made by the platform window (app::Window) and reached through
/// `GL::context()` while that window lives. Methods forward straight to the driver.
class GLContext {
public:
    GLContext();
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Objects.
    Handle createBuffer();
    Handle createTexture();
    Handle createFramebuffer();
    Handle createShader(Enum type);
    Handle createProgram();
    void deleteBuffer(Handle buffer);
    void deleteTexture(Handle texture);
    void deleteFramebuffer(Handle framebuffer);
    void deleteShader(Handle shader);
    void deleteProgram(Handle program);
    // Whether GL knows the name as an object of that kind. A buffer, texture or framebuffer name
    // becomes an object at its first bind.
    bool isBuffer(Handle name);
    bool isTexture(Handle name);
    bool isFramebuffer(Handle name);
    bool isShader(Handle name);
    bool isProgram(Handle name);
    // The objects made through this context and not deleted yet, of every kind together.
    std::int64_t liveObjects() const noexcept { return _live; }

    // Programs.
    void shaderSource(Handle shader, const std::string& source);
    void compileShader(Handle shader);
    void attachShader(Handle program, Handle shader);
    void bindAttribLocation(Handle program, Location index, const std::string& name);  // before the link
    void linkProgram(Handle program);
    void useProgram(Handle program);  // 0 clears the current program
    Location getAttribLocation(Handle program, const std::string& name);
    Location getUniformLocation(Handle program, const std::string& name);
    void uniform1f(Location location, float x);
    void uniform1i(Location location, std::int32_t x);
    void uniform2f(Location location, float x, float y);
    void uniform4f(Location location, float x, float y, float z, float w);
    // `count` matrices of 16 column-major floats.
    void uniformMatrix4fv(Location location, std::int32_t count, bool transpose, const float* value);
    // Status queries and info logs (COMPILE_STATUS, LINK_STATUS, ...), for diagnostics.
    std::int32_t getShaderParameter(Handle shader, Enum pname);
    std::int32_t getProgramParameter(Handle program, Enum pname);
    std::string getShaderInfoLog(Handle shader);
    std::string getProgramInfoLog(Handle program);

    // Vertex data. Sizes and offsets are in bytes.
    void bindBuffer(Enum target, Handle buffer);
    void bufferData(Enum target, std::size_t size, const void* data, Enum usage);
    void bufferSubData(Enum target, std::size_t offset, std::size_t size, const void* data);
    // Indices are unsigned in GL; the engine may pass -1 for an absent attribute, which GL
    // reports as INVALID_VALUE and otherwise ignores.
    void enableVertexAttribArray(Location index);
    void disableVertexAttribArray(Location index);
    void vertexAttribPointer(Location index, std::int32_t size, Enum type, bool normalized,
                             std::int32_t stride, std::uintptr_t offset);

    // Textures.
    void activeTexture(Enum unit);
    void bindTexture(Enum target, Handle texture);
    void texParameteri(Enum target, Enum pname, std::int32_t param);
    void texImage2D(Enum target, std::int32_t level, Enum internalFormat, std::int32_t width,
                    std::int32_t height, std::int32_t border, Enum format, Enum type,
                    const void* pixels);
    void texSubImage2D(Enum target, std::int32_t level, std::int32_t x, std::int32_t y,
                       std::int32_t width, std::int32_t height, Enum format, Enum type,
                       const void* pixels);
    void pixelStorei(Enum pname, std::int32_t param);
    void bindFramebuffer(Enum target, Handle framebuffer);  // 0 = the window's frame buffer
    void framebufferTexture2D(Enum target, Enum attachment, Enum texTarget, Handle texture,
                              std::int32_t level);
    Enum checkFramebufferStatus(Enum target);

    // Drawing.
    void viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void clearColor(float r, float g, float b, float a);
    void clear(Enum mask);
    void blendEquation(Enum mode);
    void blendEquationSeparate(Enum modeRGB, Enum modeAlpha);
    void blendFunc(Enum sfactor, Enum dfactor);
    void blendFuncSeparate(Enum srcRGB, Enum dstRGB, Enum srcAlpha, Enum dstAlpha);
    void scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void enable(Enum cap);
    void disable(Enum cap);
    // Whether the viewport last set through this context lies inside the box (x, y, width,
    // height) in window coordinates; false while none has been set through it. A triangle's
    // fragments lie inside the viewport, so a scissor box that holds the viewport cuts nothing.
    bool viewportWithin(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) const noexcept;
    // Whether anything has switched the stencil test on in this context: until then nothing
    // has written the stencil planes, so a frame need not clear them.
    bool stencilUsed() const noexcept { return _stencilUsed; }
    void drawArrays(Enum mode, std::int32_t first, std::int32_t count);
    // `count` indices of `type` from byte `offset` of the bound element array buffer.
    void drawElements(Enum mode, std::int32_t count, Enum type, std::uintptr_t offset);
    void finish();
    void flush();

    // The oldest pending error, cleared; 0 when none.
    Enum getError();
    // Reads a rectangle of the bound frame buffer (rows bottom-up, as GL gives them).
    void readPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    Enum format, Enum type, void* pixels);

    // A number unique to this context for the life of the process: objects made in one
    // context are not valid in another.
    std::uint64_t serial() const noexcept { return _serial; }

private:
    friend class GL;
    friend void releaseObject(ObjectKind kind, Handle name, std::uint64_t serial) noexcept;
    void deleteObject(ObjectKind kind, Handle name);
    // Deletes what was released while another context was current; runs when this one becomes
    // current.
    void deletePending();

    std::uint64_t _serial;
    std::int64_t _live = 0;
    bool _stencilUsed = false;
    std::int32_t _viewport[4] = {0, 0, -1, -1};  // x, y, width, height; a width of -1: none set
    std::vector<std::pair<ObjectKind, Handle>> _pending;
};

/// Class-wide access to the current render context and the GL ES 2 constant values.
class GL {
public:
    // The current context. Throws std::runtime_error("No GL context is current") when no
    // platform window with a context exists.
    static GLContext& context();
    // The current context, or null when none exists.
    static GLContext* current() noexcept;
    // Set by the window that owns the context, after making it the driver's current one; null
    // clears it. Deletes what was released for the context while it was not current.
    static void setCurrent(GLContext* context) noexcept;

    // Constant values (the standard GL ES 2 numbers).
    static constexpr Enum NO_ERROR = 0;
    static constexpr Enum INVALID_ENUM = 0x0500;
    static constexpr Enum INVALID_VALUE = 0x0501;
    static constexpr Enum INVALID_OPERATION = 0x0502;
    static constexpr Enum OUT_OF_MEMORY = 0x0505;
    static constexpr Enum INVALID_FRAMEBUFFER_OPERATION = 0x0506;

    static constexpr Enum DEPTH_BUFFER_BIT = 0x00000100;
    static constexpr Enum STENCIL_BUFFER_BIT = 0x00000400;
    static constexpr Enum COLOR_BUFFER_BIT = 0x00004000;

    static constexpr Enum POINTS = 0x0000;
    static constexpr Enum LINES = 0x0001;
    static constexpr Enum LINE_STRIP = 0x0003;
    static constexpr Enum TRIANGLES = 0x0004;
    static constexpr Enum TRIANGLE_STRIP = 0x0005;
    static constexpr Enum TRIANGLE_FAN = 0x0006;

    static constexpr Enum ZERO = 0;
    static constexpr Enum ONE = 1;
    static constexpr Enum SRC_COLOR = 0x0300;
    static constexpr Enum ONE_MINUS_SRC_COLOR = 0x0301;
    static constexpr Enum SRC_ALPHA = 0x0302;
    static constexpr Enum ONE_MINUS_SRC_ALPHA = 0x0303;
    static constexpr Enum DST_ALPHA = 0x0304;
    static constexpr Enum ONE_MINUS_DST_ALPHA = 0x0305;
    static constexpr Enum DST_COLOR = 0x0306;
    static constexpr Enum ONE_MINUS_DST_COLOR = 0x0307;
    static constexpr Enum SRC_ALPHA_SATURATE = 0x0308;
    static constexpr Enum FUNC_ADD = 0x8006;
    static constexpr Enum FUNC_SUBTRACT = 0x800A;
    static constexpr Enum FUNC_REVERSE_SUBTRACT = 0x800B;

    static constexpr Enum ARRAY_BUFFER = 0x8892;
    static constexpr Enum ELEMENT_ARRAY_BUFFER = 0x8893;
    static constexpr Enum STREAM_DRAW = 0x88E0;
    static constexpr Enum STATIC_DRAW = 0x88E4;
    static constexpr Enum DYNAMIC_DRAW = 0x88E8;

    static constexpr Enum BLEND = 0x0BE2;
    static constexpr Enum CULL_FACE = 0x0B44;
    static constexpr Enum DEPTH_TEST = 0x0B71;
    static constexpr Enum STENCIL_TEST = 0x0B90;
    static constexpr Enum SCISSOR_TEST = 0x0C11;

    static constexpr Enum BYTE = 0x1400;
    static constexpr Enum UNSIGNED_BYTE = 0x1401;
    static constexpr Enum SHORT = 0x1402;
    static constexpr Enum UNSIGNED_SHORT = 0x1403;
    static constexpr Enum INT = 0x1404;
    static constexpr Enum UNSIGNED_INT = 0x1405;
    static constexpr Enum FLOAT = 0x1406;

    static constexpr Enum ALPHA = 0x1906;
    static constexpr Enum RGB = 0x1907;
    static constexpr Enum RGBA = 0x1908;
    static constexpr Enum UNPACK_ALIGNMENT = 0x0CF5;
    static constexpr Enum PACK_ALIGNMENT = 0x0D05;

    static constexpr Enum FRAGMENT_SHADER = 0x8B30;
    static constexpr Enum VERTEX_SHADER = 0x8B31;
    static constexpr Enum COMPILE_STATUS = 0x8B81;
    static constexpr Enum LINK_STATUS = 0x8B82;
    static constexpr Enum INFO_LOG_LENGTH = 0x8B84;

    static constexpr Enum TEXTURE_2D = 0x0DE1;
    static constexpr Enum TEXTURE_MAG_FILTER = 0x2800;
    static constexpr Enum TEXTURE_MIN_FILTER = 0x2801;
    static constexpr Enum TEXTURE_WRAP_S = 0x2802;
    static constexpr Enum TEXTURE_WRAP_T = 0x2803;
    static constexpr Enum NEAREST = 0x2600;
    static constexpr Enum LINEAR = 0x2601;
    static constexpr Enum REPEAT = 0x2901;
    static constexpr Enum CLAMP_TO_EDGE = 0x812F;
    static constexpr Enum TEXTURE0 = 0x84C0;
    static constexpr Enum TEXTURE1 = 0x84C1;

    static constexpr Enum FRAMEBUFFER = 0x8D40;
    static constexpr Enum COLOR_ATTACHMENT0 = 0x8CE0;
    static constexpr Enum FRAMEBUFFER_COMPLETE = 0x8CD5;
};

}  // namespace platform::gl
