// The engine's own CPU cost per sprite, without GL: one step of the scene's update over N moving
// sprites (each an entity showing an Image), the scene's render into its draw-command batch, and
// the writing of the batch's vertex records into the renderer's vertex buffer as the renderer
// writes them. The upload and the draw call are left out. Reports the time per sprite
// ("ns_per_sprite"), the allocations per frame ("allocs_per_call", 0 in steady state) and the
// C++ heap, in bytes a sprite as the C library sizes its blocks: what each sprite holds
// ("heap_per_sprite": its entity, its picture and its places in the scene's lists, from before
// the sprites are made to after the scene has taken them in) and the room of the batch's
// queued quads ("queued_heap_per_sprite": the blocks of quad records the draw commands hold,
// their lists and any opacities kept one a quad). The second is read from the commands, not
// from the heap's growth: the blocks come from a pool shared by every run in the process, so an
// earlier run may already have made them.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "dynamic/Registry.hpp"
#include "platform/app/Window.hpp"
#include "rovurivo/ImageType.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"
#include "rovurivo/graphics/hardware/RenderBuffer.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/EngineSetup.hpp"

#include "support/AllocationCounter.hpp"
#include "support/SpriteScene.hpp"

namespace {

using rovurivo::Engine;
using rovurivo::ZAZ;
namespace hw = rovurivo::graphics::hardware;

void BM_SpriteUpdateAndSubmit(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // A context only for the vertex buffer object; nothing is uploaded or drawn.
    auto window = platform::app::Window::createHidden(spritebench::kWidth, spritebench::kHeight);
    ZAZ::reset();
    ZAZ::init();
    rovurivo::input::Input::init();
    static bool registered = false;
    if (!registered) rovurivo::registerEngineClasses(dynamic::Registry::global());
    registered = true;

    auto app = std::make_shared<benchsupport::BenchApp>();
    auto engine = Engine::create<Engine>([app](Engine& e) {
        app->engine = &e;
        return app;
    });
    auto renderer = std::make_unique<hw::HardwareEngineRenderer>();
    hw::HardwareEngineRenderer* hardware = renderer.get();
    engine->setRenderer(std::move(renderer));
    auto scene = std::make_shared<rovurivo::Scene>();
    scene->bgAlpha = 0;
    engine->pushScene(scene);

    const long n = static_cast<long>(state.range(0));
    auto region = rovurivo::ImageType::fromTexture(hw::texture::create(26, 37, true, -1)).region();
    const std::vector<spritebench::Band> bands = spritebench::makeBands(1, 26);
    const std::vector<spritebench::SpriteStart> field = spritebench::makeField(n, 1, 26, 37);
    const long long heapBefore = benchsupport::heapBytes();
    for (const auto& s : field) {
        auto e = std::make_shared<benchsupport::Mover>(s, bands[0], rovurivo::graphics::Image::create(region));
        e->width = 26;
        e->height = 37;
        scene->add(e);
    }
    scene->updateLists();  // as the first step does
    const double heapPerSprite =
        static_cast<double>(benchsupport::heapBytes() - heapBefore) / static_cast<double>(n);
    hw::RenderBuffer buffer;
    auto frame = [&] {
        app->now += benchsupport::kStepMs;
        engine->onUpdate();
        ZAZ::renderingScene = scene;
        scene->render();
        ZAZ::renderingScene = nullptr;
        benchsupport::writeVertices(hardware->batchFor(*scene).iterator(), buffer);
    };
    for (int i = 0; i < 5; ++i) frame();  // pools and buffers reach their size
    std::size_t queuedBytes = 0;
    for (hw::DrawCommandIterator& it = hardware->batchFor(*scene).iterator(); it.hasNext();)
        queuedBytes += it.next()->quadRoomBytes();

    const long long before = benchsupport::allocations();
    for (auto _ : state) frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(benchsupport::allocations() - before) / frames);
    state.counters["heap_per_sprite"] = benchmark::Counter(heapPerSprite);
    state.counters["queued_heap_per_sprite"] =
        benchmark::Counter(static_cast<double>(queuedBytes) / static_cast<double>(n));
    state.counters["ns_per_sprite"] = benchmark::Counter(static_cast<double>(n) * frames,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                         benchmark::Counter::kIs1000);
    state.SetItemsProcessed(state.iterations() * n);

    scene.reset();
    engine.reset();
    ZAZ::reset();
}
BENCHMARK(BM_SpriteUpdateAndSubmit)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
