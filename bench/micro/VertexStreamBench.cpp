// Writing the vertex stream of one draw command: the interleaved position, texture coordinate
// and colour records the textured shader reads, for a command of Q quads, into the shared
// vertex buffer (sized once), with and without the upload to the GL buffer. Runs on a headless
// GL context.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/app/Window.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/RenderBuffer.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"

using namespace rovurivo::graphics;

namespace {

platform::app::Window& window() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static auto w = platform::app::Window::createHidden(64, 64);
    return *w;
}

// One command holding `quads` quads of one texture (x, y, u, v and colour per vertex).
void fillOneCommand(hardware::DrawCommandBatch& batch, int quads) {
    static auto texture = hardware::Texture::create(64, 64);
    static std::shared_ptr<shader::Shader> sh = std::make_shared<shader::TextureShader>();
    batch.recycle();
    batch.visibleArea.setTo(0, 0, 1280, 720);
    for (int i = 0; i < quads; ++i)
        batch.addRect(texture, sh, false, 1, nullptr, 0, 0, 26, 37, 1, 0, 0, 1, (i * 37) % 1254, (i * 53) % 683,
                      0xFFC080, 0.75);
}

// Floats per triangle of the textured stream: three vertices of x, y, u, v and a colour word.
constexpr int kFloatsPerTriangle = 3 * 5;

template <bool Upload>
void streamBench(benchmark::State& state) {
    window().makeCurrent();
    const int quads = static_cast<int>(state.range(0));
    hardware::DrawCommandBatch batch;
    fillOneCommand(batch, quads);
    hardware::DrawCommand& command = *batch.head.command;
    hardware::RenderBuffer buffer;
    buffer.ensureSize(command.triangleCount, kFloatsPerTriangle);
    for (auto _ : state) {
        buffer.use();
        buffer.prepareVertexUVandColor(command);
        if constexpr (Upload) buffer.updateGraphicsCard();
        benchmark::DoNotOptimize(buffer.bytesData());
    }
    window().gl().finish();
    state.SetItemsProcessed(state.iterations() * quads);
    state.SetBytesProcessed(state.iterations() * buffer.byteOffset);
}

void BM_WriteVertexStream(benchmark::State& state) { streamBench<false>(state); }
BENCHMARK(BM_WriteVertexStream)->Arg(1)->Arg(1000)->Arg(10000);

void BM_WriteAndUploadVertexStream(benchmark::State& state) { streamBench<true>(state); }
BENCHMARK(BM_WriteAndUploadVertexStream)->Arg(1000)->Arg(10000);

}  // namespace
