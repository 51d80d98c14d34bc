#pragma once
// Owners of GL object names. Each owner holds one name of one kind (buffer, texture, framebuffer,
// shader or program) made in one context, and deletes it when it goes or is reset: at once when
// that context is current, when it next becomes current while another one is, and not at all
// once the context is gone (its objects went with it). Owners move and never copy, so a name has
// exactly one owner.

#include <cstdint>
#include <utility>

#include "platform/gl/GL.hpp"

namespace platform::gl {

template <ObjectKind K>
class Object {
public:
    Object() noexcept = default;
    // Takes ownership of `name`, made in `context`; 0 makes an empty owner.
    Object(GLContext& context, Handle name) noexcept : _name(name), _context(name ? context.serial() : 0) {}
    ~Object() { reset(); }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Object(Object&& other) noexcept
        : _name(std::exchange(other._name, 0)), _context(std::exchange(other._context, 0)) {}
    Object& operator=(Object&& other) noexcept {
        if (this != &other) {
            reset();
            _name = std::exchange(other._name, 0);
            _context = std::exchange(other._context, 0);
        }
        return *this;
    }

    // The name; 0 when empty.
    Handle get() const noexcept { return _name; }
    explicit operator bool() const noexcept { return _name != 0; }
    friend bool operator==(const Object& object, Handle name) noexcept { return object._name == name; }
    // The serial of the context the name belongs to; 0 when empty.
    std::uint64_t context() const noexcept { return _context; }
    // Whether the name is usable now: held, and made in the current context.
    bool isCurrent() const noexcept {
        const GLContext* current = GL::current();
        return _name != 0 && current && current->serial() == _context;
    }
    // Deletes the name (by the rule above) and leaves the owner empty.
    void reset() noexcept {
        if (_name) releaseObject(K, _name, _context);
        _name = 0;
        _context = 0;
    }

private:
    Handle _name = 0;
    std::uint64_t _context = 0;
};

using BufferObject = Object<ObjectKind::Buffer>;
using TextureObject = Object<ObjectKind::Texture>;
using FramebufferObject = Object<ObjectKind::Framebuffer>;
using ShaderObject = Object<ObjectKind::Shader>;
using ProgramObject = Object<ObjectKind::Program>;

// New objects of the current context (GL::context() throws when none is current). A shader is
// made empty, of `type` (GL::VERTEX_SHADER or GL::FRAGMENT_SHADER).
BufferObject makeBuffer();
TextureObject makeTexture();
FramebufferObject makeFramebuffer();
ShaderObject makeShader(Enum type);
ProgramObject makeProgram();

}  // namespace platform::gl
