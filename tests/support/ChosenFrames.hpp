#pragma once
// The engine's hardware renderer, sending a frame's draw commands to GL only for the frames a
// test looks at. The render pass itself runs every frame as it does in the program (each scene
// renders and fills its batch, which the next frame empties); only the rasterising of frames
// whose pixels nobody reads is left out. Installed with Engine::setRenderer.

#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"

namespace testsupport {

class ChosenFramesRenderer : public rovurivo::graphics::hardware::HardwareEngineRenderer {
public:
    bool drawing = true;  // whether this frame's batches go to GL

    void renderBatch(rovurivo::Scene& scene) override {
        if (drawing) HardwareEngineRenderer::renderBatch(scene);
    }
};

}  // namespace testsupport
