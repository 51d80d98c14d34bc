// Binding a bitmap's own GL texture for the current render context, uploaded on first use.

#include "rovurivo/graphics/hardware/opengl/GLInternal.hpp"

#include "platform/display/BitmapData.hpp"

namespace rovurivo::graphics::hardware::opengl {

using platform::gl::GL;

void GLInternal::bindTexture(Texture& texture) {
    auto& gl = GL::context();
    // The bitmap leaves the texture it returns bound; one without a texture binds none.
    if (texture.getTexture(gl) == 0) gl.bindTexture(GL::TEXTURE_2D, 0);
}

}  // namespace rovurivo::graphics::hardware::opengl
