#pragma once
// Small GL helpers of the renderer: binding a bitmap as a draw call's texture with the engine's
// sampling, polling the GL error state, and testing a GL object handle.

#include "rovurivo/utils/SourcePosition.hpp"
#include <string>

#include "platform/gl/GL.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"

namespace rovurivo::graphics::hardware::opengl {

class GLUtils {
public:
    // Binds the bitmap's GL texture on the given unit. Minification is always LINEAR;
    // magnification is LINEAR when smooth, else NEAREST; both wraps CLAMP_TO_EDGE.
    static void bindTexture(Texture& texture, bool smooth, platform::gl::Enum index = platform::gl::GL::TEXTURE0);

    // Reads one pending GL error, clearing it. A GL error never stops drawing: the message
    // ("GL Error found at <file>:<line>: <number>") goes to the engine's log, which is silent;
    // a debug build prints it. Returns the error read (0 when none).
    static platform::gl::Enum checkForErrors(rovurivo::utils::SourcePosition pos = rovurivo::utils::SourcePosition::current());

    // The error check of the draw path (each step of a draw and of a shader's bind): in a build
    // that prints GL errors (VANTOR_GL_DEBUG), checkForErrors; in any other build nothing at
    // all. Its message would go nowhere there, and reading the error state makes a driver that
    // runs GL on a thread of its own wait for that thread to finish every command sent so far,
    // several times a draw. An error then stays pending until something reads it.
    static void drawCheck(rovurivo::utils::SourcePosition pos = rovurivo::utils::SourcePosition::current()) {
#ifdef VANTOR_GL_DEBUG
        checkForErrors(pos);
#else
        (void)pos;
#endif
    }

    // The message checkForErrors forms for an error.
    static std::string errorMessage(const rovurivo::utils::SourcePosition& pos, platform::gl::Enum error);

    static bool invalid(platform::gl::Handle obj) { return obj == 0; }
};

}  // namespace rovurivo::graphics::hardware::opengl
