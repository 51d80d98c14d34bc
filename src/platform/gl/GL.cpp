// The GL ES 2 calls on the current context, and the deletion of GL objects whose context is
// not current.

#include "platform/gl/GL.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <GLES2/gl2.h>

namespace platform::gl {

namespace {
// Forwards calls to the GL ES 2 driver and keeps the bookkeeping the driver does not offer: which
// context is current, how many names each context still owns, the last accepted viewport and
// whether the stencil test was ever enabled. Creation and deletion go through counted wrappers. An
// owner gives up a GL object through releaseObject, which deletes it at once if its context is
// current and otherwise queues it; setCurrent then empties that queue. The registry, the serial
// counter and the current pointer are shared without locks, so calls must not run concurrently.
GLContext* g_current = nullptr;
// Starts at 1, so a serial of 0 matches no context.
std::uint64_t g_nextSerial = 1;
// The contexts that exist. Never freed: owners of GL objects held by statics are destroyed at
// exit, after every context, and still look here.
std::vector<GLContext*>& liveContexts() {
    // A function-local static exists from its first use, so contexts built during static
    // initialisation can register whatever the order of the source files.
    static auto* contexts = new std::vector<GLContext*>();
    return *contexts;
}
}  // namespace

// The serial identifies the context for good. An address would not do, because a new context may
// be allocated where a destroyed one was.
GLContext::GLContext() : _serial(g_nextSerial++) { liveContexts().push_back(this); }
// Makes no GL calls. Once the context is off the list, a later releaseObject with its serial finds
// nothing and returns, so owners may outlive their context.
GLContext::~GLContext() {
    auto& contexts = liveContexts();
    contexts.erase(std::remove(contexts.begin(), contexts.end(), this), contexts.end());
    if (g_current == this) g_current = nullptr;
}

// Needs this context to be current, because GL resolves a name in the current context and the same
// number may denote another object elsewhere. Going through the counted deletes keeps _live right.
void GLContext::deleteObject(ObjectKind kind, Handle name) {
    switch (kind) {
        case ObjectKind::Buffer: deleteBuffer(name); break;
        case ObjectKind::Texture: deleteTexture(name); break;
        case ObjectKind::Framebuffer: deleteFramebuffer(name); break;
        case ObjectKind::Shader: deleteShader(name); break;
        case ObjectKind::Program: deleteProgram(name); break;
    }
}

void GLContext::deletePending() {
    // The queue is moved to a local first, so the loop never walks a vector that could be appended
    // to, and no name is deleted twice.
    auto pending = std::move(_pending);
    _pending.clear();
    for (const auto& [kind, name] : pending) deleteObject(kind, name);
}

// May be called at any time, even with no context current. It is noexcept, which suits
// destructors. The serial must be that of the context that made the name.
void releaseObject(ObjectKind kind, Handle name, std::uint64_t serial) noexcept {
    if (name == 0) return;
    for (GLContext* context : liveContexts()) {
        if (context->serial() != serial) continue;
        if (context == g_current) {
            context->deleteObject(kind, name);
        } else {
            // Queuing may allocate, and an exception leaving this noexcept function would end the
            // program.
            try {
                context->_pending.emplace_back(kind, name);
            } catch (...) {
                // Out of memory: the name stays with its context and goes when the context goes.
            }
        }
        // Serials are unique, so no other context can match.
        return;
    }
}

GLContext& GL::context() {
    if (!g_current) throw std::runtime_error("No GL context is current");
    return *g_current;
}
GLContext* GL::current() noexcept { return g_current; }
// Only records the context; the window system must already have made it current on this thread,
// since the queued deletions issue GL calls immediately. Null records that none is current and
// leaves the queues waiting.
void GL::setCurrent(GLContext* context) noexcept {
    g_current = context;
    if (context) context->deletePending();
}

// Every name made is counted until it is deleted (liveObjects).
Handle GLContext::createBuffer() {
    // glGenBuffers writes nothing on failure, so the zero start value marks failure, and a failed
    // creation is not counted.
    GLuint h = 0;
    glGenBuffers(1, &h);
    if (h) ++_live;
    return h;
}
Handle GLContext::createTexture() {
    GLuint h = 0;
    glGenTextures(1, &h);
    if (h) ++_live;
    return h;
}
Handle GLContext::createFramebuffer() {
    GLuint h = 0;
    glGenFramebuffers(1, &h);
    if (h) ++_live;
    return h;
}
Handle GLContext::createShader(Enum type) {
    const Handle h = glCreateShader(type);
    if (h) ++_live;
    return h;
}
Handle GLContext::createProgram() {
    const Handle h = glCreateProgram();
    if (h) ++_live;
    return h;
}
void GLContext::deleteBuffer(Handle buffer) {
    // GL ignores a zero name by itself; the early return is there so that _live is not lowered for
    // an object that was never counted.
    if (buffer == 0) return;
    GLuint h = buffer;
    glDeleteBuffers(1, &h);
    --_live;
}
void GLContext::deleteTexture(Handle texture) {
    if (texture == 0) return;
    GLuint h = texture;
    glDeleteTextures(1, &h);
    --_live;
}
void GLContext::deleteFramebuffer(Handle framebuffer) {
    if (framebuffer == 0) return;
    GLuint h = framebuffer;
    glDeleteFramebuffers(1, &h);
    --_live;
}
// GL keeps a shader that is still attached to a program until it is detached or the program goes,
// but the count drops here at once, since the caller has given up the name.
void GLContext::deleteShader(Handle shader) {
    if (shader == 0) return;
    glDeleteShader(shader);
    --_live;
}
void GLContext::deleteProgram(Handle program) {
    if (program == 0) return;
    glDeleteProgram(program);
    --_live;
}
// GL reports true only once a generated name has been bound, so a fresh result of createBuffer
// still answers false. Textures and framebuffers behave alike.
bool GLContext::isBuffer(Handle name) { return glIsBuffer(name) == GL_TRUE; }
bool GLContext::isTexture(Handle name) { return glIsTexture(name) == GL_TRUE; }
bool GLContext::isFramebuffer(Handle name) { return glIsFramebuffer(name) == GL_TRUE; }
bool GLContext::isShader(Handle name) { return glIsShader(name) == GL_TRUE; }
bool GLContext::isProgram(Handle name) { return glIsProgram(name) == GL_TRUE; }

void GLContext::shaderSource(Handle shader, const std::string& source) {
    // Passing the length spares GL the search for a terminator. GL copies the text during the
    // call, so the string may go afterwards.
    const GLchar* text = source.c_str();
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
}
void GLContext::compileShader(Handle shader) { glCompileShader(shader); }
void GLContext::attachShader(Handle program, Handle shader) { glAttachShader(program, shader); }
// Takes effect at the next linkProgram; a program already linked keeps its locations.
void GLContext::bindAttribLocation(Handle program, Location index, const std::string& name) {
    glBindAttribLocation(program, static_cast<GLuint>(index), name.c_str());
}
void GLContext::linkProgram(Handle program) { glLinkProgram(program); }
void GLContext::useProgram(Handle program) { glUseProgram(program); }
Location GLContext::getAttribLocation(Handle program, const std::string& name) {
    return glGetAttribLocation(program, name.c_str());
}
// GL answers -1 for a name that is not an active uniform, including one the compiler optimised
// away, and the uniform setters silently ignore -1.
Location GLContext::getUniformLocation(Handle program, const std::string& name) {
    return glGetUniformLocation(program, name.c_str());
}
void GLContext::uniform1f(Location location, float x) { glUniform1f(location, x); }
void GLContext::uniform1i(Location location, std::int32_t x) { glUniform1i(location, x); }
void GLContext::uniform2f(Location location, float x, float y) { glUniform2f(location, x, y); }
void GLContext::uniform4f(Location location, float x, float y, float z, float w) {
    glUniform4f(location, x, y, z, w);
}
// GL ES 2 accepts only false for transpose, so matrices must arrive in column-major order.
void GLContext::uniformMatrix4fv(Location location, std::int32_t count, bool transpose,
                                 const float* value) {
    glUniformMatrix4fv(location, count, transpose ? GL_TRUE : GL_FALSE, value);
}
std::int32_t GLContext::getShaderParameter(Handle shader, Enum pname) {
    // The driver leaves the variable untouched on an error, so a bad name or pname reads as 0,
    // which also means failure for a compile status.
    GLint v = 0;
    glGetShaderiv(shader, pname, &v);
    return v;
}
std::int32_t GLContext::getProgramParameter(Handle program, Enum pname) {
    GLint v = 0;
    glGetProgramiv(program, pname, &v);
    return v;
}
std::string GLContext::getShaderInfoLog(Handle shader) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    if (len <= 0) return {};
    // The reported length includes the terminator; the extra zeroed byte keeps the text terminated
    // even if the driver writes nothing. A length of 1 gives an empty string.
    std::vector<char> buf(static_cast<std::size_t>(len) + 1, '\0');
    glGetShaderInfoLog(shader, len, nullptr, buf.data());
    return std::string(buf.data());
}
std::string GLContext::getProgramInfoLog(Handle program) {
    GLint len = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
    if (len <= 0) return {};
    std::vector<char> buf(static_cast<std::size_t>(len) + 1, '\0');
    glGetProgramInfoLog(program, len, nullptr, buf.data());
    return std::string(buf.data());
}

void GLContext::bindBuffer(Enum target, Handle buffer) { glBindBuffer(target, buffer); }
// Null data reserves the storage with undefined contents, to be filled through bufferSubData.
void GLContext::bufferData(Enum target, std::size_t size, const void* data, Enum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(size), data, usage);
}
void GLContext::bufferSubData(Enum target, std::size_t offset, std::size_t size, const void* data) {
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
}
void GLContext::enableVertexAttribArray(Location index) {
    glEnableVertexAttribArray(static_cast<GLuint>(index));
}
void GLContext::disableVertexAttribArray(Location index) {
    glDisableVertexAttribArray(static_cast<GLuint>(index));
}
void GLContext::vertexAttribPointer(Location index, std::int32_t size, Enum type, bool normalized,
                                    std::int32_t stride, std::uintptr_t offset) {
    // The offset counts bytes into the buffer bound to the array target, which GL takes as a
    // pointer. With no buffer bound, the driver would read it as a memory address.
    glVertexAttribPointer(static_cast<GLuint>(index), size, type, normalized ? GL_TRUE : GL_FALSE,
                          stride, reinterpret_cast<const void*>(offset));
}

void GLContext::activeTexture(Enum unit) { glActiveTexture(unit); }
void GLContext::bindTexture(Enum target, Handle texture) { glBindTexture(target, texture); }
void GLContext::texParameteri(Enum target, Enum pname, std::int32_t param) {
    glTexParameteri(target, pname, param);
}
void GLContext::texImage2D(Enum target, std::int32_t level, Enum internalFormat, std::int32_t width,
                           std::int32_t height, std::int32_t border, Enum format, Enum type,
                           const void* pixels) {
    // GL ES 2 wants internalFormat and format to be the same. Null pixels allocate the image
    // without filling it.
    glTexImage2D(target, level, static_cast<GLint>(internalFormat), width, height, border, format,
                 type, pixels);
}
void GLContext::texSubImage2D(Enum target, std::int32_t level, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t height, Enum format, Enum type,
                              const void* pixels) {
    glTexSubImage2D(target, level, x, y, width, height, format, type, pixels);
}
void GLContext::pixelStorei(Enum pname, std::int32_t param) { glPixelStorei(pname, param); }
void GLContext::bindFramebuffer(Enum target, Handle framebuffer) {
    glBindFramebuffer(target, framebuffer);
}
void GLContext::framebufferTexture2D(Enum target, Enum attachment, Enum texTarget, Handle texture,
                                     std::int32_t level) {
    glFramebufferTexture2D(target, attachment, texTarget, texture, level);
}
Enum GLContext::checkFramebufferStatus(Enum target) { return glCheckFramebufferStatus(target); }

void GLContext::viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    glViewport(x, y, width, height);
    // A negative size is refused by GL and leaves the viewport as it was.
    if (width >= 0 && height >= 0) {
        // Kept here so that viewportWithin can answer without a query to the driver.
        _viewport[0] = x;
        _viewport[1] = y;
        _viewport[2] = width;
        _viewport[3] = height;
    }
}
bool GLContext::viewportWithin(std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height) const noexcept {
    // viewport() never stores a negative width, so one here means that no size has been recorded.
    if (_viewport[2] < 0) return false;
    // 64-bit sums keep x + width from overflowing. With a viewport of 0, 0, 800, 600, the
    // rectangle -10, -10, 820, 620 reaches 810 and 610 and so covers it; a width of 805 would
    // reach only 795 and fail.
    const std::int64_t vx = _viewport[0], vy = _viewport[1];
    return x <= vx && y <= vy && std::int64_t{x} + width >= vx + _viewport[2] &&
           std::int64_t{y} + height >= vy + _viewport[3];
}
void GLContext::clearColor(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
void GLContext::clear(Enum mask) { glClear(mask); }
void GLContext::blendEquation(Enum mode) { glBlendEquation(mode); }
void GLContext::blendEquationSeparate(Enum modeRGB, Enum modeAlpha) {
    glBlendEquationSeparate(modeRGB, modeAlpha);
}
void GLContext::blendFunc(Enum sfactor, Enum dfactor) { glBlendFunc(sfactor, dfactor); }
void GLContext::blendFuncSeparate(Enum srcRGB, Enum dstRGB, Enum srcAlpha, Enum dstAlpha) {
    glBlendFuncSeparate(srcRGB, dstRGB, srcAlpha, dstAlpha);
}
void GLContext::scissor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    glScissor(x, y, width, height);
}
void GLContext::enable(Enum cap) {
    // Stays set when disable() switches the test off again: it tells whether the stencil was ever
    // used, not whether the test is on.
    if (cap == GL::STENCIL_TEST) _stencilUsed = true;
    glEnable(cap);
}
void GLContext::disable(Enum cap) { glDisable(cap); }
void GLContext::drawArrays(Enum mode, std::int32_t first, std::int32_t count) {
    glDrawArrays(mode, first, count);
}
void GLContext::drawElements(Enum mode, std::int32_t count, Enum type, std::uintptr_t offset) {
    // As in vertexAttribPointer, the offset is in bytes, here into the bound element buffer: the
    // fourth 16-bit index is at 6.
    glDrawElements(mode, count, type, reinterpret_cast<const void*>(offset));
}
void GLContext::finish() { glFinish(); }
void GLContext::flush() { glFlush(); }
// Reading an error also clears it, so a second call does not repeat the first answer.
Enum GLContext::getError() { return glGetError(); }
// Waits for the drawing to finish. The caller's memory must hold every row, including the padding
// set by the pack alignment, which is 4 bytes unless changed: 3 RGB pixels take 9 bytes but a
// following row starts at 12.
void GLContext::readPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           Enum format, Enum type, void* pixels) {
    glReadPixels(x, y, width, height, format, type, pixels);
}

// The constants above must match the driver's header.
static_assert(GL::TRIANGLES == GL_TRIANGLES && GL::FUNC_ADD == GL_FUNC_ADD &&
              GL::DYNAMIC_DRAW == GL_DYNAMIC_DRAW && GL::CLAMP_TO_EDGE == GL_CLAMP_TO_EDGE &&
              GL::COLOR_ATTACHMENT0 == GL_COLOR_ATTACHMENT0 && GL::TEXTURE0 == GL_TEXTURE0 &&
              GL::SCISSOR_TEST == GL_SCISSOR_TEST && GL::FRAMEBUFFER == GL_FRAMEBUFFER &&
              GL::ONE_MINUS_SRC_ALPHA == GL_ONE_MINUS_SRC_ALPHA &&
              GL::FUNC_REVERSE_SUBTRACT == GL_FUNC_REVERSE_SUBTRACT &&
              GL::COLOR_BUFFER_BIT == GL_COLOR_BUFFER_BIT &&
              GL::STENCIL_BUFFER_BIT == GL_STENCIL_BUFFER_BIT && GL::LINK_STATUS == GL_LINK_STATUS);

}  // namespace platform::gl
