#pragma once
// The part of texture binding that reaches into the platform: the bitmap's own GL texture for
// the current render context, uploaded on first use and again after its pixels change.

#include "platform/gl/GL.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"

namespace rovurivo::graphics::hardware::opengl {

class GLInternal {
public:
    static void bindTexture(Texture& texture);
    static bool invalid(platform::gl::Handle object) { return object == 0; }
};

}  // namespace rovurivo::graphics::hardware::opengl
