#pragma once
// Draws textured triangles tinted by a per-vertex colour; the tint leaves the vertex stage
// premultiplied by its alpha, and texels are premultiplied at upload. Every graphic draws with
// the shared default shader unless it is given another.

#include <memory>
#include <optional>
#include <string>

#include "rovurivo/graphics/shader/Shader.hpp"

namespace rovurivo::graphics::shader {

class TextureShader : public Shader {
public:
    static const std::string VERTEX_SHADER;
    static const std::string FRAGMENT_SHADER;
    // What FRAGMENT_SHADER is compiled as: the texel times the tint, without the test for a
    // texel whose alpha is 0. Every texture is premultiplied at upload (and filtering keeps each
    // colour channel at or below alpha), so such a texel is already transparent black and the
    // colours are the same; the plain product is the shader the software rasteriser draws on
    // its fast path.
    static const std::string COMPILED_FRAGMENT_SHADER;
    // What VERTEX_SHADER is compiled as: the same program with floats at high precision.
    // Medium precision is a floor, not a ceiling, and the software rasteriser evaluates it in
    // 16-bit floats, which is both slower there and coarser than a pixel at the right of a
    // 1280-pixel screen.
    static const std::string COMPILED_VERTEX_SHADER;
    // The program the default sources draw with when every vertex colour is opaque white: the
    // texel as it is, which is what the tint of 1 in every channel leaves, without the tint's
    // varying (one interpolated colour less for every triangle and pixel).
    static const std::string UNTINTED_VERTEX_SHADER;
    static const std::string UNTINTED_FRAGMENT_SHADER;

    // Absent sources mean the default ones. Names the attributes aPosition, aTexCoord, aColor.
    explicit TextureShader(std::optional<std::string> vertex = std::nullopt,
                           std::optional<std::string> fragment = std::nullopt);

    // A shader with the default vertex source and the fragment source read from a text asset.
    static std::shared_ptr<TextureShader> fromAsset(const std::string& name);

    // The one shared default shader, made on first read.
    static const std::shared_ptr<TextureShader>& get_defaultShader();

    const std::string& compiledVertexSource() const override;
    const std::string& compiledFragmentSource() const override;
    // A shader of the default sources without custom attributes or uniforms has the untinted
    // program, built the first time it is asked for after each build of its own.
    bool bindUntinted(const float* matrix) override;
    bool hasUntinted() const override;
    // Builds the own program; the untinted one is built again when next asked for.
    void build() override;

private:
    platform::gl::ProgramObject _untinted;
    platform::gl::Location _untintedMatrix = -1;
    // Whether the own program is made from the default sources (as constructed, then as built).
    bool _defaultSources = false;
};

}  // namespace rovurivo::graphics::shader
