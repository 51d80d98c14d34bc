// The texture shader's sources, its untinted binding and the shared default one.

#include "rovurivo/graphics/shader/TextureShader.hpp"

#include "rovurivo/graphics/hardware/opengl/GLUtils.hpp"
#include "rovurivo/graphics/shader/AssetText.hpp"

namespace rovurivo::graphics::shader {

// Picks the GLSL that a texture shader really runs and keeps a second program for drawing without
// a tint. Default sources are recognised by comparing text; the compiled getters then hand out a
// faster equivalent, while other sources pass through unchanged. The constructor and build()
// record in _defaultSources whether both sources are the default ones. bindUntinted() relies on
// that flag, makes sure the own program is built, then links the untinted program on demand and
// makes it current; build() drops it again.
const std::string TextureShader::VERTEX_SHADER =
    "// RovuRivo texture vertex shader\n#ifdef GL_ES\nprecision mediump float;\n#endif\n\nattribute vec4 aPosition;\nattribute vec2 aTexCoord;\nattribute vec4 aColor;\nvarying vec2 vTexCoord;\nvarying vec4 vColor;\nuniform mat4 uMatrix;\n\nvoid main(void) {\n\tvColor = vec4(aColor.bgr * aColor.a, aColor.a);\n\tvTexCoord = aTexCoord;\n\tgl_Position = uMatrix * aPosition;\n}";

// The colour attribute's first and third components are swapped before the premultiply: an aColor
// of (1, 0.5, 0, 0.5) leaves as (0, 0.25, 0.5, 0.5).
const std::string TextureShader::COMPILED_VERTEX_SHADER =
    "// RovuRivo texture vertex shader\nprecision highp float;\n\nattribute vec4 aPosition;\nattribute vec2 aTexCoord;\nattribute vec4 aColor;\nvarying vec2 vTexCoord;\nvarying vec4 vColor;\nuniform mat4 uMatrix;\n\nvoid main(void) {\n\tvColor = vec4(aColor.bgr * aColor.a, aColor.a);\n\tvTexCoord = aTexCoord;\n\tgl_Position = uMatrix * aPosition;\n}";

// bindUntinted looks the matrix up by the name uMatrix, so a rename here has to be made there too.
const std::string TextureShader::UNTINTED_VERTEX_SHADER =
    "// RovuRivo untinted texture vertex shader\nprecision highp float;\n\nattribute vec4 aPosition;\nattribute vec2 aTexCoord;\nvarying vec2 vTexCoord;\nuniform mat4 uMatrix;\n\nvoid main(void) {\n\tvTexCoord = aTexCoord;\n\tgl_Position = uMatrix * aPosition;\n}";

const std::string TextureShader::UNTINTED_FRAGMENT_SHADER =
    "// RovuRivo untinted texture fragment shader\n#ifdef GL_ES\nprecision mediump float;\n#endif\n\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\n\nvoid main(void) {\n\tgl_FragColor = texture2D(uImage0, vTexCoord);\n}";

const std::string TextureShader::FRAGMENT_SHADER =
    "// RovuRivo texture fragment shader\n#ifdef GL_ES\nprecision mediump float;\n#endif\n\nvarying vec4 vColor;\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\n\nvoid main(void) {\n\tvec4 color = texture2D(uImage0, vTexCoord);\n\tif (color.a == 0.0) {\n\t\tgl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);\n\t} else {\n\t\tgl_FragColor = color * vColor;\n\t}\n}";

const std::string TextureShader::COMPILED_FRAGMENT_SHADER =
    "// RovuRivo texture fragment shader\n#ifdef GL_ES\nprecision mediump float;\n#endif\n\nvarying vec4 vColor;\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\n\nvoid main(void) {\n\tgl_FragColor = texture2D(uImage0, vTexCoord) * vColor;\n}";

TextureShader::TextureShader(std::optional<std::string> vertex, std::optional<std::string> fragment)
    : Shader(vertex ? std::move(*vertex) : VERTEX_SHADER, fragment ? std::move(*fragment) : FRAGMENT_SHADER) {
    // The stored texts are compared, not the presence of the arguments, so passing VERTEX_SHADER
    // explicitly, as fromAsset does, still counts as default. Setting the flag here lets
    // hasUntinted answer before the first build.
    _defaultSources = vertexSource == VERTEX_SHADER && fragmentSource == FRAGMENT_SHADER;
    position.set_name("aPosition");
    texCoord.set_name("aTexCoord");
    color.set_name("aColor");
}

// Each stage is swapped on its own: a shader from fromAsset with a custom fragment source still
// gets the high precision vertex source.
const std::string& TextureShader::compiledVertexSource() const {
    return vertexSource == VERTEX_SHADER ? COMPILED_VERTEX_SHADER : vertexSource;
}

const std::string& TextureShader::compiledFragmentSource() const {
    return fragmentSource == FRAGMENT_SHADER ? COMPILED_FRAGMENT_SHADER : fragmentSource;
}

void TextureShader::build() {
    Shader::build();
    _untinted.reset();  // bound to the locations of the program just replaced
    // The sources may differ from those seen at construction, so the flag is taken again from what
    // was just built.
    _defaultSources = vertexSource == VERTEX_SHADER && fragmentSource == FRAGMENT_SHADER;
}

// Returns false when the untinted program cannot stand in for the own one. Custom attributes or
// uniforms rule it out at once, since the untinted sources declare none of them.
bool TextureShader::bindUntinted(const float* matrix) {
    if (!attributeNames.empty() || !uniformNames.empty()) return false;
    // This has to precede the tests below: a build refreshes _defaultSources and drops the
    // untinted program.
    ensureBuilt();
    if (!_defaultSources || !position.get_isEnabled() || !texCoord.get_isEnabled() || !glProgram.isCurrent())
        return false;
    auto& gl = platform::gl::GL::context();
    if (!_untinted.isCurrent()) {
        // The streams are pointed at the own program's locations.
        _untinted = link(UNTINTED_VERTEX_SHADER, UNTINTED_FRAGMENT_SHADER, {&position, &texCoord});
        // A uniform location belongs to one linked program, so it is fetched again with each link.
        _untintedMatrix = gl.getUniformLocation(_untinted.get(), "uMatrix");
    }
    // The own program is not made current first: the stream is written without the colours
    // (Shader::prepare), and their array stays disabled.
    gl.useProgram(_untinted.get());
    // The matrix goes to the program in use, hence after useProgram.
    gl.uniformMatrix4fv(_untintedMatrix, 1, false, matrix);
    gl.enableVertexAttribArray(position.index);
    gl.enableVertexAttribArray(texCoord.index);
    hardware::opengl::GLUtils::drawCheck();
    return true;
}

// Tests without building, so true is no promise: bindUntinted can still refuse when an attribute
// is disabled or the program is not current.
bool TextureShader::hasUntinted() const {
    return _defaultSources && attributeNames.empty() && uniformNames.empty();
}

std::shared_ptr<TextureShader> TextureShader::fromAsset(const std::string& name) {
    return std::make_shared<TextureShader>(VERTEX_SHADER, readShaderAsset(name));
}

// Callers share one object, so a change made to it reaches everything that draws with it.
const std::shared_ptr<TextureShader>& TextureShader::get_defaultShader() {
    static const std::shared_ptr<TextureShader> shader = std::make_shared<TextureShader>();
    return shader;
}

}  // namespace rovurivo::graphics::shader
