// The renderer's GL helpers: binding a texture with the engine's sampling, and polling the GL
// error state (printed with where it was found in a GL debug build).

#include "rovurivo/graphics/hardware/opengl/GLUtils.hpp"

#include <cstdio>

#include "rovurivo/graphics/hardware/opengl/GLInternal.hpp"

namespace rovurivo::graphics::hardware::opengl {

using platform::gl::GL;

void GLUtils::bindTexture(Texture& texture, bool smooth, platform::gl::Enum index) {
    auto& gl = GL::context();
    gl.activeTexture(index);
    GLInternal::bindTexture(texture);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MIN_FILTER, GL::LINEAR);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MAG_FILTER, smooth ? GL::LINEAR : GL::NEAREST);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_WRAP_S, GL::CLAMP_TO_EDGE);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_WRAP_T, GL::CLAMP_TO_EDGE);
}

std::string GLUtils::errorMessage(const rovurivo::utils::SourcePosition& pos, platform::gl::Enum error) {
    return "GL Error found at " + std::string(pos.file_name()) + ":" + std::to_string(pos.line()) + ": " +
           std::to_string(error);
}

platform::gl::Enum GLUtils::checkForErrors(rovurivo::utils::SourcePosition pos) {
    const platform::gl::Enum error = GL::context().getError();
#ifdef VANTOR_GL_DEBUG
    if (error != 0) std::fprintf(stderr, "%s\n", errorMessage(pos, error).c_str());
#endif
    return error;
}

}  // namespace rovurivo::graphics::hardware::opengl
