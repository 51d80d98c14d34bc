#pragma once
// The engine's render pass on the hardware renderer: each scene draws into a batch of its own,
// made on the scene's first render and dropped after the scene is gone; the batch's commands
// go through the HardwareRenderer one by one. The engine installs it with setRenderer.
// Without a current GL context (headless logic tests) scenes still fill their batches, and
// nothing is sent to GL.

#include <cstdint>
#include <map>
#include <memory>

#include "rovurivo/EngineRenderer.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"

namespace rovurivo::graphics::hardware {

class HardwareEngineRenderer : public EngineRenderer {
public:
    HardwareEngineRenderer() = default;
    ~HardwareEngineRenderer() override;
    HardwareEngineRenderer(const HardwareEngineRenderer&) = delete;
    HardwareEngineRenderer& operator=(const HardwareEngineRenderer&) = delete;

    HardwareRenderer renderer;

    void startFrame() override;
    void startScene(Scene& scene) override;
    void renderBatch(Scene& scene) override;
    void flushScene(Scene& scene) override;
    void endFrame() override { renderer.endFrame(); }
    void beginSceneBatch(Scene& scene, std::int32_t width, std::int32_t height) override;
    void fillBackground(Scene& scene, std::int32_t color, double alpha, std::int32_t width,
                        std::int32_t height) override;

    // The scene's batch (made on first use).
    DrawCommandBatch& batchFor(Scene& scene);
    // The same batch as a shared handle, for holders that may outlive the renderer's entry
    // (a script's view of the batch).
    std::shared_ptr<DrawCommandBatch> sharedBatchFor(Scene& scene);

private:
    static void forget(DrawCommandBatch& batch);
    struct Entry {
        std::weak_ptr<const void> owner;
        bool shared = false;  // the scene was held by a shared pointer when its batch was made
        std::shared_ptr<DrawCommandBatch> batch;
    };
    std::map<const Scene*, Entry> _batches;
};

}  // namespace rovurivo::graphics::hardware
