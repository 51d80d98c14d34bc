#include "rovurivo/graphics/hardware/opengl/GLInternal.hpp"

#include "platform/display/BitmapData.hpp"

namespace rovurivo::graphics::hardware::opengl {

using platform::gl::GL;

void GLInternal::bindTexture(Texture& texture) {
    auto& gl = GL::context();
    const platform::gl::Handle handle = texture.getTexture(gl);
    gl.bindTexture(GL::TEXTURE_2D, handle);
}

}  // namespace rovurivo::graphics::hardware::opengl
