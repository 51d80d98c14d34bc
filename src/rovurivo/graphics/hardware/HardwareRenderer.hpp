#pragma once
// The per-frame driver of the GL ES 2 context. The engine makes one and, once per render
// callback, runs: startFrame; for each drawn scene, lowest first, startScene, render for every
// command of the scene's batch, flushScene; endFrame.
//
// Each command is drawn with its shader, projection, texture, vertex stream, blend mode and,
// where it cuts into the viewport, its scissor box (a box that holds the viewport leaves the
// scissor test off). A command is one draw call, except one of more quads than 16-bit indices
// reach (RenderBuffer::kQuadsPerDraw), which takes one draw call per span of that many quads.
// Nothing is flushed to GL inside a frame.
//
// A scene with post-process shaders is drawn off screen and composed by flushScene.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl/GL.hpp"

namespace rovurivo::graphics::shader {
class SceneShader;
class Shader;
}

namespace rovurivo::graphics::hardware {

class DrawCommand;
class FrameBuffer;
class RenderBuffer;

using SceneShaderList = std::vector<std::shared_ptr<shader::SceneShader>>;

class HardwareRenderer {
public:
    HardwareRenderer();
    ~HardwareRenderer();
    HardwareRenderer(const HardwareRenderer&) = delete;
    HardwareRenderer& operator=(const HardwareRenderer&) = delete;

    std::unique_ptr<FrameBuffer> fb;
    std::unique_ptr<FrameBuffer> backFb;
    std::unique_ptr<RenderBuffer> buffer;
    platform::gl::Handle defaultFramebuffer = 0;  // 0: the window's frame buffer
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    // Draw calls past this number in one frame are counted but not drawn; negative: no limit.
    static std::int32_t drawCallLimit;
    static const std::string UNIFORM_MATRIX;
    static std::int32_t triangleCount;
    static std::int32_t drawCallCount;
    // The GL draw calls issued in the current frame, tracked or not: one per drawn command, or
    // one per index-buffer span of a command of many quads, and one per post-process pass.
    // For measuring programs.
    static std::int32_t glDrawCount;
    static bool _tracking;
    static std::array<float, 16> _ortho;

    // Creates the vertex buffer and the two off-screen targets when missing.
    void init();
    // Zeroes the counters (glDrawCount too), binds the default frame buffer and sets the
    // window's clear colour to the screen colour (an off-screen pass leaves it transparent).
    void startFrame();

    // Prepares for a scene's commands: tracking flag, target (off screen when the scene has
    // post-process shaders) and viewport. The scene's x and y, and its width and height as the
    // scene reports them.
    void startScene(bool trackDrawCalls, const SceneShaderList* shaders, std::int32_t sceneX, std::int32_t sceneY,
                    std::int32_t sceneWidth, std::int32_t sceneHeight);
    template <class SceneT>
    void startScene(SceneT& scene) {
        startScene(scene.trackDrawCalls, shaderList(scene.shaders), scene.x, scene.y, scene.get_width(),
                   scene.get_height());
    }

    // Draws one command (null or empty: nothing).
    void render(DrawCommand* drawCommand);

    // Runs the post-process chain onto the default frame buffer; nothing without shaders.
    void flushScene(const SceneShaderList* shaders);
    template <class SceneT>
    void flushScene(SceneT& scene) {
        flushScene(shaderList(scene.shaders));
    }

    void endFrame() {}
    void bindDefaultFramebuffer();
    void destroy() {}

    static void ortho(double x0, double x1, double y0, double y1, double zNear, double zFar);
    // Issues the GL blend calls of a blend mode; any other value leaves the blend state alone.
    static void setBlendMode(std::int32_t blend);

    static const SceneShaderList* shaderList(const SceneShaderList& list) { return &list; }
    static const SceneShaderList* shaderList(const SceneShaderList* list) { return list; }
    static const SceneShaderList* shaderList(const std::shared_ptr<SceneShaderList>& list) { return list.get(); }
    static const SceneShaderList* shaderList(const std::optional<SceneShaderList>& list) {
        return list ? &*list : nullptr;
    }

private:
    // Draws the `quads` quads the shader has just prepared as four records a quad (with the
    // colour word when `colour`), one draw call per span of kQuadsPerDraw quads.
    void drawQuads(shader::Shader& sh, std::int32_t quads, bool colour);
};

}  // namespace rovurivo::graphics::hardware
