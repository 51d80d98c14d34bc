#pragma once
// A full-screen post-process pass: a fixed pass-through vertex program over a shared
// full-screen rectangle and a caller-given fragment program that reads the previous result
// through "uImage0" at "vTexCoord"; "uResolution" holds the size of that result in pixels.

#include <memory>
#include <string>

#include "rovurivo/graphics/shader/Shader.hpp"

namespace rovurivo::graphics::shader {

class SceneShader : public Shader {
public:
    static const std::string DEFAULT_VERTEX_SHADER;

    explicit SceneShader(std::string fragment);
    static std::shared_ptr<SceneShader> fromAsset(const std::string& id);

    platform::gl::Location image = -1;
    platform::gl::Location resolution = -1;

    void build() override;
    void bind() override;
    // Makes the shared full-screen rectangle buffer.
    static void createBuffer();

    // The full-screen rectangle: six vertices of clip-space x, y and texture u, v.
    static const float _vertices[24];
    // Made in the first context that draws a pass, and again in a later one.
    static platform::gl::BufferObject& buffer();

    // The size "uResolution" receives: the post-process target's size, set by the renderer.
    static double resolutionWidth;
    static double resolutionHeight;
};

}  // namespace rovurivo::graphics::shader
