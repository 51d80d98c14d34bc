// The colour shader's sources and the shared default one.

#include "rovurivo/graphics/shader/ColorShader.hpp"

namespace rovurivo::graphics::shader {

// Supplies the GLSL text and attribute names for drawing triangles in plain vertex colour, and
// leaves building, binding and vertex layout to Shader. The vertex program turns each colour word
// into a premultiplied colour, and the fragment program passes it through. The constructor needs
// no GL context, because the names it sets are resolved when the program is first built.
const std::string ColorShader::VERTEX_SHADER =
    "// RovuRivo color vertex shader\n#ifdef GL_ES\nprecision mediump float;\n#endif\n\nattribute vec4 aPosition;\nattribute vec4 aColor;\nvarying vec4 vColor;\nuniform mat4 uMatrix;\n\nvoid main(void) {\n\tvColor = vec4(aColor.bgr * aColor.a, aColor.a);\n\tgl_Position = uMatrix * aPosition;\n}";

const std::string ColorShader::COMPILED_VERTEX_SHADER =
    "// RovuRivo color vertex shader\nprecision highp float;\n\nattribute vec4 aPosition;\nattribute vec4 aColor;\nvarying vec4 vColor;\nuniform mat4 uMatrix;\n\nvoid main(void) {\n\tvColor = vec4(aColor.bgr * aColor.a, aColor.a);\n\tgl_Position = uMatrix * aPosition;\n}";

const std::string ColorShader::FRAGMENT_SHADER =
    "// RovuRivo color fragment shader\n#ifdef GL_ES\nprecision mediump float;\n#endif\n\nvarying vec4 vColor;\n\nvoid main(void) {\n\tgl_FragColor = vColor;\n}";

ColorShader::ColorShader(std::optional<std::string> fragment)
    : Shader(VERTEX_SHADER, fragment ? std::move(*fragment) : FRAGMENT_SHADER) {
    position.set_name("aPosition");
    color.set_name("aColor");
}

// Compares the text itself, so the high precision source is used only while vertexSource still
// equals the default; a changed vertexSource is compiled as it stands.
const std::string& ColorShader::compiledVertexSource() const {
    return vertexSource == VERTEX_SHADER ? COMPILED_VERTEX_SHADER : vertexSource;
}

// Made on the first call and then shared by all callers, so a uniform or attribute set on it
// affects each of them.
const std::shared_ptr<ColorShader>& ColorShader::get_defaultShader() {
    static const std::shared_ptr<ColorShader> shader = std::make_shared<ColorShader>();
    return shader;
}

}  // namespace rovurivo::graphics::shader
