#include "rovurivo/graphics/shader/TextureShader.hpp"

#include "rovurivo/graphics/shader/AssetText.hpp"

namespace rovurivo::graphics::shader {

const std::string TextureShader::VERTEX_SHADER =
    "// RovuRivo texture vertex shader\n#ifdef GL_ES\nprecision mediump float;\n#endif\n\nattribute vec4 aPosition;\nattribute vec2 aTexCoord;\nattribute vec4 aColor;\nvarying vec2 vTexCoord;\nvarying vec4 vColor;\nuniform mat4 uMatrix;\n\nvoid main(void) {\n\tvColor = vec4(aColor.bgr * aColor.a, aColor.a);\n\tvTexCoord = aTexCoord;\n\tgl_Position = uMatrix * aPosition;\n}";

const std::string TextureShader::COMPILED_VERTEX_SHADER =
    "// RovuRivo texture vertex shader\nprecision highp float;\n\nattribute vec4 aPosition;\nattribute vec2 aTexCoord;\nattribute vec4 aColor;\nvarying vec2 vTexCoord;\nvarying vec4 vColor;\nuniform mat4 uMatrix;\n\nvoid main(void) {\n\tvColor = vec4(aColor.bgr * aColor.a, aColor.a);\n\tvTexCoord = aTexCoord;\n\tgl_Position = uMatrix * aPosition;\n}";

const std::string TextureShader::FRAGMENT_SHADER =
    "// RovuRivo texture fragment shader\n#ifdef GL_ES\nprecision mediump float;\n#endif\n\nvarying vec4 vColor;\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\n\nvoid main(void) {\n\tvec4 color = texture2D(uImage0, vTexCoord);\n\tif (color.a == 0.0) {\n\t\tgl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);\n\t} else {\n\t\tgl_FragColor = color * vColor;\n\t}\n}";

const std::string TextureShader::COMPILED_FRAGMENT_SHADER =
    "// RovuRivo texture fragment shader\n#ifdef GL_ES\nprecision mediump float;\n#endif\n\nvarying vec4 vColor;\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\n\nvoid main(void) {\n\tgl_FragColor = texture2D(uImage0, vTexCoord) * vColor;\n}";

TextureShader::TextureShader(std::optional<std::string> vertex, std::optional<std::string> fragment)
    : Shader(vertex ? std::move(*vertex) : VERTEX_SHADER, fragment ? std::move(*fragment) : FRAGMENT_SHADER) {
    position.set_name("aPosition");
    texCoord.set_name("aTexCoord");
    color.set_name("aColor");
}

const std::string& TextureShader::compiledVertexSource() const {
    return vertexSource == VERTEX_SHADER ? COMPILED_VERTEX_SHADER : vertexSource;
}

const std::string& TextureShader::compiledFragmentSource() const {
    return fragmentSource == FRAGMENT_SHADER ? COMPILED_FRAGMENT_SHADER : fragmentSource;
}

std::shared_ptr<TextureShader> TextureShader::fromAsset(const std::string& name) {
    return std::make_shared<TextureShader>(VERTEX_SHADER, readShaderAsset(name));
}

const std::shared_ptr<TextureShader>& TextureShader::get_defaultShader() {
    static const std::shared_ptr<TextureShader> shader = std::make_shared<TextureShader>();
    return shader;
}

}  // namespace rovurivo::graphics::shader
