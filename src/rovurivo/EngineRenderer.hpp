#pragma once
// What the engine's render pass and a scene's render need of the renderer: frame and scene
// brackets, sending a scene's batch to the GPU, and the scene's batch set-up and background
// fill. The hardware renderer provides the real one; without one the pass draws nothing.

#include <cstdint>

namespace rovurivo {

class Scene;

class EngineRenderer {
public:
    virtual ~EngineRenderer() = default;

    virtual void startFrame() {}
    virtual void startScene(Scene& scene) {}
    // Sends every draw command of the scene's batch, in the batch's order.
    virtual void renderBatch(Scene& scene) {}
    virtual void flushScene(Scene& scene) {}
    virtual void endFrame() {}

    // Makes the scene's batch the target of all drawing from now on, empties it and sets its
    // visible area to (0, 0, width, height).
    virtual void beginSceneBatch(Scene& scene, std::int32_t width, std::int32_t height) {}
    // Appends the scene's background: a filled rectangle (0, 0, width, height) in colour
    // 0xRRGGBB and alpha, blended with the alpha blend mode.
    virtual void fillBackground(Scene& scene, std::int32_t color, double alpha, std::int32_t width,
                                std::int32_t height) {}
};

}  // namespace rovurivo
