#pragma once
// Draws triangles in their per-vertex colour alone, premultiplied by its alpha. Immediate
// drawing and debug outlines use shaders of this kind.

#include <memory>
#include <optional>
#include <string>

#include "rovurivo/graphics/shader/Shader.hpp"

namespace rovurivo::graphics::shader {

class ColorShader : public Shader {
public:
    static const std::string VERTEX_SHADER;
    static const std::string FRAGMENT_SHADER;
    // VERTEX_SHADER with floats at high precision (as TextureShader::COMPILED_VERTEX_SHADER).
    static const std::string COMPILED_VERTEX_SHADER;

    // An absent fragment source means the default one. Names aPosition and aColor; the texture
    // coordinate stays unnamed, so none is written.
    explicit ColorShader(std::optional<std::string> fragment = std::nullopt);

    static const std::shared_ptr<ColorShader>& get_defaultShader();

    const std::string& compiledVertexSource() const override;
};

}  // namespace rovurivo::graphics::shader
