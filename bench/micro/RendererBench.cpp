// Quads appended to a draw-command batch, and quads appended and drawn through the hardware
// renderer on a headless GL context, per second. Steady state allocates nothing: commands and
// triangles come from the pools and the vertex buffer has reached its size.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/app/Window.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"

using namespace rovurivo::graphics;

namespace {

void fill(hardware::DrawCommandBatch& batch, const std::shared_ptr<hardware::Texture>& a,
          const std::shared_ptr<hardware::Texture>& b, const std::shared_ptr<shader::Shader>& sh, int quads) {
    batch.recycle();
    batch.visibleArea.setTo(0, 0, 1280, 720);
    for (int i = 0; i < quads; ++i) {
        const double x = (i * 37) % 1240, y = (i * 53) % 680;
        // Mostly one texture, with runs of a second one that the look-back can merge.
        batch.addRect(i % 16 < 12 ? a : b, sh, false, 1, nullptr, 0, 0, 32, 32, 1, 0, 0, 1, x, y, 0xFFFFFF, 1);
    }
}

void BM_AppendQuads(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    hardware::DrawCommandBatch batch;
    auto a = hardware::Texture::create(64, 64);
    auto b = hardware::Texture::create(64, 64);
    std::shared_ptr<shader::Shader> sh = std::make_shared<shader::TextureShader>();
    for (auto _ : state) {
        fill(batch, a, b, sh, quads);
        benchmark::DoNotOptimize(batch.last);
    }
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_AppendQuads)->Arg(100)->Arg(2000);

void BM_AppendAndDrawQuads(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = platform::app::Window::createHidden(1280, 720);
    rovurivo::ZAZ::windowWidth = 1280;
    rovurivo::ZAZ::windowHeight = 720;
    const int quads = static_cast<int>(state.range(0));
    hardware::HardwareRenderer renderer;
    hardware::DrawCommandBatch batch;
    auto a = hardware::Texture::create(64, 64);
    auto b = hardware::Texture::create(64, 64);
    std::shared_ptr<shader::Shader> sh = std::make_shared<shader::TextureShader>();
    for (auto _ : state) {
        renderer.startFrame();
        renderer.startScene(true, nullptr, 0, 0, 1280, 720);
        fill(batch, a, b, sh, quads);
        auto& it = batch.iterator();
        while (it.hasNext()) renderer.render(it.next());
        renderer.flushScene(nullptr);
        renderer.endFrame();
    }
    window->gl().finish();
    state.SetItemsProcessed(state.iterations() * quads);
    state.counters["drawCalls"] = hardware::HardwareRenderer::drawCallCount;
}
BENCHMARK(BM_AppendAndDrawQuads)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
