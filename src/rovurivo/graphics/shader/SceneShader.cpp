// The post-process pass: its program from a fragment source or asset, the shared full-screen
// rectangle, and binding.

#include "rovurivo/graphics/shader/SceneShader.hpp"

#include "rovurivo/graphics/shader/AssetText.hpp"

namespace rovurivo::graphics::shader {

using platform::gl::GL;

// Draws a fragment program over the whole target, using one vertex buffer shared by all passes of
// this kind. Building resolves the two uniforms once the base class has linked the program. Each
// bind then makes the shared buffer if the current context lacks it, points the attributes into it
// and sends the sizes held in the static fields.
const std::string SceneShader::DEFAULT_VERTEX_SHADER =
    "\n#ifdef GL_ES\nprecision mediump float;\n#endif\n\nattribute vec4 aPosition;\nattribute vec2 aTexCoord;\nvarying vec2 vTexCoord;\n\nvoid main() {\n\tvTexCoord = aTexCoord;\n\tgl_Position = aPosition;\n}";

// Two triangles that cover clip space from -1 to 1, with u and v running from 0 to 1. Each row is
// one 16-byte vertex, the stride bind() uses.
const float SceneShader::_vertices[24] = {
    -1, -1, 0, 0,  //
    1,  -1, 1, 0,  //
    -1, 1,  0, 1,  //
    1,  -1, 1, 0,  //
    1,  1,  1, 1,  //
    -1, 1,  0, 1,
};

double SceneShader::resolutionWidth = 0;
double SceneShader::resolutionHeight = 0;

platform::gl::BufferObject& SceneShader::buffer() {
    static platform::gl::BufferObject object;
    return object;
}

SceneShader::SceneShader(std::string fragment) : Shader(DEFAULT_VERTEX_SHADER, std::move(fragment)) {
    position.set_name("aPosition");
    texCoord.set_name("aTexCoord");
}

std::shared_ptr<SceneShader> SceneShader::fromAsset(const std::string& id) {
    return std::make_shared<SceneShader>(readShaderAsset(id));
}

void SceneShader::build() {
    Shader::build();
    // The lookup needs the linked program, so it follows the base build.
    image = uniformIndex("uImage0");
    resolution = uniformIndex("uResolution");
}

void SceneShader::bind() {
    Shader::bind();
    auto& gl = GL::context();
    if (!buffer().isCurrent()) createBuffer();
    // vertexAttribPointer records the buffer bound at that moment, so this bind must come before
    // the two pointer calls.
    gl.bindBuffer(GL::ARRAY_BUFFER, buffer().get());
    gl.vertexAttribPointer(position.index, 2, GL::FLOAT, false, 16, 0);
    gl.vertexAttribPointer(texCoord.index, 2, GL::FLOAT, false, 16, 8);
    gl.uniform1i(image, 0);
    gl.uniform2f(resolution, static_cast<float>(resolutionWidth), static_cast<float>(resolutionHeight));
}

void SceneShader::createBuffer() {
    auto& gl = GL::context();
    buffer() = platform::gl::makeBuffer();
    gl.bindBuffer(GL::ARRAY_BUFFER, buffer().get());
    gl.bufferData(GL::ARRAY_BUFFER, sizeof(_vertices), _vertices, GL::STATIC_DRAW);
    gl.bindBuffer(GL::ARRAY_BUFFER, 0);
}

}  // namespace rovurivo::graphics::shader
