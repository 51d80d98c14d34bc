// Makers of the move-only GL object handles.

#include "platform/gl/GLObject.hpp"

namespace platform::gl {

// Each maker uses one context reference both to create the name and to give the owner its serial,
// so a later delete reaches the context that made the object. Without a current context,
// GL::context() throws before any name exists.
BufferObject makeBuffer() {
    GLContext& gl = GL::context();
    return BufferObject(gl, gl.createBuffer());
}
TextureObject makeTexture() {
    GLContext& gl = GL::context();
    return TextureObject(gl, gl.createTexture());
}
FramebufferObject makeFramebuffer() {
    GLContext& gl = GL::context();
    return FramebufferObject(gl, gl.createFramebuffer());
}
ShaderObject makeShader(Enum type) {
    GLContext& gl = GL::context();
    return ShaderObject(gl, gl.createShader(type));
}
ProgramObject makeProgram() {
    GLContext& gl = GL::context();
    return ProgramObject(gl, gl.createProgram());
}

}  // namespace platform::gl
