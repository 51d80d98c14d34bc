// Sprite throughput: a scene of N entities, each showing an Image of one of K shared textures
// (the 26x37 bench sprite), moving and bouncing off the screen edges every step. Frames run
// through the platform's frame pump exactly as the game's do: "enterFrame" runs the engine's
// update, the GL view's render callback runs the engine's render on the hardware renderer.
// Headless by default (SDL's offscreen driver); --window shows it.
//
// With K textures the screen is cut into K vertical bands and the sprites of texture i stay in
// band i, so that sprites of different textures never overlap: the batcher may then put each
// texture's quads in one draw call even though the textures are interleaved in drawing order.
//
// It runs once for each sprite count given (by default 1,000, 10,000, 50,000 and 200,000, in
// that order, in one process) and prints one line per run: N, frames, mean and median update and
// render milliseconds (render is submission plus glFinish; the submission alone is shown beside
// it), the draw commands per frame and the GL draw calls per frame (their least and greatest
// over the measured frames: one per texture, or one per span of 16-bit indices, every frame),
// triangles per frame, the engine's own CPU time per sprite, the engine's heap bytes per
// sprite, peak resident memory and the C++ heap allocations made by one steady-state frame and
// by all measured frames, each in all (the platform's frame pump included) and inside the
// engine's update and render alone.
//
// The engine's own CPU per sprite is timed on the thread's CPU clock over frames of the
// engine's update, the scene's render into its batch and the writing of the batch's vertex
// records as the renderer writes them, without upload or draw: what the engine costs on any
// GL driver. The heap per sprite is what the engine's C++ heap grew by from before the
// sprites were made to after the warm-up frames (entities, pictures, lists, queued geometry,
// the vertex array), over N; counts after the first in a process reuse the draw pools the
// earlier ones grew. Beside it, in brackets, what the sprites alone hold (entities, pictures,
// their places in the scene's lists, once the scene has taken them in). Neither counts the
// bench's description of the field or what the contenders allocate.
//
// All runs share one application, which runs with its heap option on (platform/app/Heap.hpp),
// as a program on a software rasteriser should; --compare's contenders share the process and so
// the settings.
//
// --sprite WxH draws a WxH picture cut from the middle of the bench sprite instead of the whole
// 26x37 one. --compare runs, in the same process and in alternating rounds of frames, the same
// moving sprites through a raw GL ES 2 program (the limit) and through SDL2's renderer, and prints
// the whole-frame times (step, clear, draw, glFinish, present) side by side with their ratios,
// and the own CPU time per sprite of the engine and of the limit (its step and vertex writing).

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "dynamic/Registry.hpp"
#include "platform/app/Application.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/OpenGLView.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Event.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/ImageType.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"
#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"
#include "rovurivo/graphics/hardware/RenderBuffer.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/screen/ScaleMode.hpp"

#include "support/AllocationCounter.hpp"
#include "rovurivo/EngineSetup.hpp"

#include "support/SpriteScene.hpp"

#include "Contenders.hpp"
#include "SpriteField.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using rovurivo::Engine;
using rovurivo::ZAZ;

using spritebench::kHeight;
using spritebench::kWidth;
constexpr int kWarmupFrames = 10;   // buffers and pools reach their size, textures are uploaded

struct Options {
    std::vector<long> entities{1000, 10000, 50000, 200000};
    long frames = 300;
    long textures = 1;
    bool window = false;
    bool compare = false;
    int spriteW = 0, spriteH = 0;  // 0: the whole bench sprite
    std::string assets = VANTOR_BENCH_ASSET_DIR;
};
constexpr long kRoundFrames = 10;  // --compare: frames of one contender before the next takes over
constexpr std::uint32_t kBackground = 0x203040;

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: bench_sprites [--entities N[,N...]] [--frames F] [--textures K] [--sprite WxH] [--compare]\n"
                 "                     [--window] [--assets DIR]\n"
                 "  --entities N   sprites in the scene; a list runs each count in turn\n"
                 "                 (default 1000,10000,50000,200000)\n"
                 "  --frames F     measured frames, after %d warm-up frames (default 300)\n"
                 "  --textures K   distinct textures, interleaved in drawing order (default 1)\n"
                 "  --sprite WxH   draw a WxH cut of the bench sprite (default: the whole 26x37)\n"
                 "  --compare      also run the raw GL ES 2 limit and SDL2's renderer, in alternating\n"
                 "                 rounds of %ld frames, and print the whole-frame times side by side\n"
                 "  --window       show the frames in a window instead of running headless\n"
                 "  --assets DIR   the asset root holding graphics/bench/sprite.png\n",
                 kWarmupFrames, kRoundFrames);
}

long parseCount(const std::string& flag, const char* text, long min, long max) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < min || v > max)
        throw std::invalid_argument(flag + " needs a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", not \"" + text + "\"");
    return v;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--entities" || a == "-n") {
            const std::string list = value();
            o.entities.clear();
            for (std::size_t from = 0;;) {
                const std::size_t comma = list.find(',', from);
                o.entities.push_back(parseCount(a, list.substr(from, comma - from).c_str(), 0, 10'000'000));
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        }
        else if (a == "--frames" || a == "-f")
            o.frames = parseCount(a, value(), 1, 1'000'000);
        else if (a == "--textures" || a == "-k")
            o.textures = parseCount(a, value(), 1, kWidth / 26);
        else if (a == "--window")
            o.window = true;
        else if (a == "--compare")
            o.compare = true;
        else if (a == "--sprite") {
            const std::string v = value();
            const auto cut = v.find('x');
            if (cut == std::string::npos) throw std::invalid_argument("--sprite needs WxH, not \"" + v + "\"");
            o.spriteW = static_cast<int>(parseCount(a, v.substr(0, cut).c_str(), 1, 26));
            o.spriteH = static_cast<int>(parseCount(a, v.substr(cut + 1).c_str(), 1, 37));
        }
        else if (a == "--assets")
            o.assets = value();
        else if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else
            throw std::invalid_argument("unknown option \"" + a + "\"");
    }
    return o;
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be opened (build the assets, or pass --assets DIR)");
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using benchsupport::BenchApp;
using benchsupport::kStepMs;
using benchsupport::Mover;

double mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The hardware renderer with the two steps of each scene timed, summed over the frames in
// milliseconds: from the scene's start to its batch's draw, the scene's render into its batch;
// then the batch's draw, the GL calls of its commands.
class PhasedRenderer : public rovurivo::graphics::hardware::HardwareEngineRenderer {
public:
    double sceneRenderMs = 0, batchDrawMs = 0;
    void startScene(rovurivo::Scene& scene) override {
        HardwareEngineRenderer::startScene(scene);
        _started = Clock::now();
    }
    void renderBatch(rovurivo::Scene& scene) override {
        const auto t0 = Clock::now();
        sceneRenderMs += ms(t0 - _started);
        HardwareEngineRenderer::renderBatch(scene);
        batchDrawMs += ms(Clock::now() - t0);
    }

private:
    Clock::time_point _started;
};

// The CPU time this thread has used, in nanoseconds.
double threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The application every run draws through: one window and GL context for the whole process, so
// that what the engine keeps between runs (its shaders' programs, its draw pools) stays valid.
// Its heap option is on.
std::unique_ptr<platform::app::Application> makeApplication(const Options& o) {
    if (!o.window) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::app::AppConfig appConfig;
    platform::app::WindowConfig& config = appConfig.windows.front();
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = !o.window;
    config.vsync = o.window;
    config.title = "rovurivo sprites";
    config.background = 0x203040;
    appConfig.fps = 60;
    appConfig.tuneHeap = true;
    return std::make_unique<platform::app::Application>(appConfig);
}

// One run of `entities` sprites; false when the window was closed.
bool run(const Options& o, long entities, platform::app::Application& application) {
    const auto spritePath = std::filesystem::path(o.assets) / "graphics/bench/sprite.png";
    const auto spriteBytes = readFile(spritePath);

    ZAZ::init();
    rovurivo::input::Input::init();
    static bool registered = false;
    if (!registered) rovurivo::registerEngineClasses(dynamic::Registry::global());
    registered = true;
    auto benchApp = std::make_shared<BenchApp>();
    auto engine = Engine::create<Engine>([benchApp](Engine& e) {
        benchApp->engine = &e;
        return benchApp;
    });
    auto hardwareRenderer = std::make_unique<PhasedRenderer>();
    PhasedRenderer* hardware = hardwareRenderer.get();
    engine->setRenderer(std::move(hardwareRenderer));

    // The stage clear already paints the background: the scene adds no fill of its own, so
    // the draw calls counted are the sprites' alone.
    auto scene = std::make_shared<rovurivo::Scene>();
    scene->bgAlpha = 0;
    engine->pushScene(scene);

    // The pictures: the bench sprite, or a cut from its middle, one bitmap per texture.
    std::vector<std::shared_ptr<platform::display::BitmapData>> pictures;
    for (long k = 0; k < o.textures; ++k) {
        auto whole = platform::display::BitmapData::decode(spriteBytes, spritePath.string());
        if (o.spriteW > 0) {
            auto cut = platform::display::BitmapData::create(o.spriteW, o.spriteH, true, 0);
            const double cx = (whole->width() - o.spriteW) / 2, cy = (whole->height() - o.spriteH) / 2;
            cut->copyPixels(*whole, platform::geom::Rectangle(cx, cy, o.spriteW, o.spriteH), platform::geom::Point(0, 0));
            whole = cut;
        }
        pictures.push_back(whole);
    }
    std::vector<rovurivo::SourceRegion> regions;
    for (const auto& p : pictures) regions.push_back(rovurivo::ImageType::fromTexture(p).region());
    const int spriteW = regions[0]->get_width(), spriteH = regions[0]->get_height();
    const double band = static_cast<double>(kWidth) / static_cast<double>(o.textures);
    if (band < spriteW) throw std::invalid_argument("--textures: too many bands for the sprite's width");

    const std::vector<spritebench::SpriteStart> field = spritebench::makeField(entities, o.textures, spriteW, spriteH);
    const std::vector<spritebench::Band> bands = spritebench::makeBands(o.textures, spriteW);
    // The engine's heap: from here, after the bench's own description of the field; what the
    // contenders of --compare allocate is taken out below.
    const long long heapBefore = benchsupport::heapBytes();
    for (const spritebench::SpriteStart& s : field) {
        auto image = rovurivo::graphics::Image::create(regions[static_cast<std::size_t>(s.texture)]);
        auto e = std::make_shared<Mover>(s, bands[static_cast<std::size_t>(s.texture)], image);
        e->width = spriteW;
        e->height = spriteH;
        scene->add(e);
    }
    scene->updateLists();  // as the first step does
    const long long spriteHeap = benchsupport::heapBytes() - heapBefore;

    // The frame as the game's application sprite runs it. The listeners capture one pointer,
    // so that copying them (the platform copies a callback before calling it) allocates nothing.
    struct Frame {
        Engine* engine;
        BenchApp* app;
        platform::app::Application* application;
        std::vector<double> updateMs, submitMs, renderMs;
        long long drawCalls = 0, triangles = 0;
        long long glDrawsMin = -1, glDrawsMax = -1;
        long long engineAllocs = 0;  // made inside the engine's update and render
    } fr{engine.get(), benchApp.get(), &application, {}, {}, {}};
    const long total = kWarmupFrames + o.frames;
    fr.updateMs.reserve(static_cast<std::size_t>(total));
    fr.submitMs.reserve(static_cast<std::size_t>(total));
    fr.renderMs.reserve(static_cast<std::size_t>(total));
    Frame* f = &fr;
    auto host = std::make_shared<platform::display::Sprite>();
    host->addEventListener(platform::events::Event::ENTER_FRAME, [f](platform::events::Event&) {
        f->app->now += kStepMs;
        const long long a = benchsupport::allocations();
        const auto t0 = Clock::now();
        f->engine->onUpdate();
        const auto t1 = Clock::now();
        f->engineAllocs += benchsupport::allocations() - a;
        f->updateMs.push_back(ms(t1 - t0));
    });
    auto view = std::make_shared<platform::display::OpenGLView>();
    view->render = [f](const platform::geom::Rectangle&) {
        const long long a = benchsupport::allocations();
        const auto t0 = Clock::now();
        f->engine->onRender();
        const auto submitted = Clock::now();
        f->application->window().gl().finish();
        const auto t1 = Clock::now();
        f->engineAllocs += benchsupport::allocations() - a;
        f->submitMs.push_back(ms(submitted - t0));
        f->renderMs.push_back(ms(t1 - t0));
        using rovurivo::graphics::hardware::HardwareRenderer;
        f->drawCalls += HardwareRenderer::drawCallCount;
        f->triangles += HardwareRenderer::triangleCount;
        const long long draws = HardwareRenderer::glDrawCount;
        if (f->glDrawsMin < 0 || draws < f->glDrawsMin) f->glDrawsMin = draws;
        if (draws > f->glDrawsMax) f->glDrawsMax = draws;
    };
    host->addChild(view);
    application.root()->addChild(host);

    // The contenders of --compare draw the same field; SDL2's renderer is left out, with the
    // reason, where it cannot be made here.
    std::unique_ptr<spritebench::RawGlSprites> raw;
    std::unique_ptr<spritebench::SdlRendererSprites> sdl;
    std::string sdlMissing;
    std::vector<double> engineFrameMs, rawMs, sdlMs;
    long rawDrawsMin = -1, rawDrawsMax = -1;
    const long long contendersBefore = benchsupport::heapBytes();
    if (o.compare) {
        raw = std::make_unique<spritebench::RawGlSprites>(field, application.window(), pictures, kBackground);
        try {
            sdl = std::make_unique<spritebench::SdlRendererSprites>(field, pictures, kBackground, o.window);
        } catch (const std::exception& e) {
            sdlMissing = e.what();
        }
        for (long i = 0; i < kWarmupFrames; ++i) {
            raw->frame();
            if (sdl) sdl->frame();
        }
        raw->resetPhases();
    }

    const long long contendersHeap = benchsupport::heapBytes() - contendersBefore;
    long frames = 0;
    for (; frames < kWarmupFrames; ++frames)
        if (!application.pumpFrames(1)) return false;
    const long long heapGrowth = benchsupport::heapBytes() - heapBefore - contendersHeap;
    fr.drawCalls = fr.triangles = fr.engineAllocs = 0;
    hardware->sceneRenderMs = hardware->batchDrawMs = 0;
    fr.glDrawsMin = fr.glDrawsMax = -1;
    // One steady-state frame counted on its own: from the start of one frame to the start of
    // the next, everything the platform's frame pump and the engine allocate.
    long long steadyFrame = -1, steadyEngine = -1, contenderAllocs = 0;
    const long long before = benchsupport::allocations();
    for (long i = 0; i < o.frames; ++i, ++frames) {
        const long long at = benchsupport::allocations(), engineAt = fr.engineAllocs;
        const auto t0 = Clock::now();
        if (!application.pumpFrames(1)) break;  // the window was closed
        engineFrameMs.push_back(ms(Clock::now() - t0));
        if (i == o.frames / 2) {
            steadyFrame = benchsupport::allocations() - at;
            steadyEngine = fr.engineAllocs - engineAt;
        }
        // After each round of engine frames, as many frames of each contender.
        if (o.compare && ((i + 1) % kRoundFrames == 0 || i + 1 == o.frames)) {
            const long long contenderAt = benchsupport::allocations();
            const long round = (i % kRoundFrames) + 1;
            for (long r = 0; r < round; ++r) {
                rawMs.push_back(raw->frame());
                rawDrawsMin = rawDrawsMin < 0 ? raw->draws() : std::min(rawDrawsMin, raw->draws());
                rawDrawsMax = std::max(rawDrawsMax, raw->draws());
            }
            if (sdl)
                for (long r = 0; r < round; ++r) sdlMs.push_back(sdl->frame());
            contenderAllocs += benchsupport::allocations() - contenderAt;
        }
    }
    const long long measuredAllocs = benchsupport::allocations() - before - contenderAllocs;
    const long measured = frames - kWarmupFrames;
    if (measured <= 0) return false;

    // The engine's own work, without GL: update, the scene's render into its batch, and the
    // vertex records written as the texture shader prepares them (four records a quad where
    // every triangle is half of one, else three a triangle), on the renderer's own buffer.
    rovurivo::graphics::hardware::RenderBuffer& buffer = *hardware->renderer.buffer;
    const long costFrames = std::min<long>(o.frames, 30);
    const double cpu0 = threadCpuNs();
    for (long i = 0; i < costFrames; ++i) {
        benchApp->now += kStepMs;
        engine->onUpdate();
        ZAZ::renderingScene = scene;
        scene->render();
        ZAZ::renderingScene = nullptr;
        benchsupport::writeVertices(hardware->batchFor(*scene).iterator(), buffer);
    }
    const double perSprite = [&] {
        const double sprites = static_cast<double>(costFrames) * static_cast<double>(entities);
        return sprites > 0 ? (threadCpuNs() - cpu0) / sprites : 0.0;
    }();

    const std::vector<double> upd(fr.updateMs.begin() + kWarmupFrames, fr.updateMs.end());
    const std::vector<double> sub(fr.submitMs.begin() + kWarmupFrames, fr.submitMs.end());
    const std::vector<double> ren(fr.renderMs.begin() + kWarmupFrames, fr.renderMs.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "sprites N=%ld frames=%ld textures=%ld update_ms mean=%.3f median=%.3f render_ms mean=%.3f median=%.3f "
        "(submit mean=%.3f median=%.3f) "
        "draws/frame=%.1f gl_draws/frame min=%lld max=%lld triangles/frame=%.0f engine_cpu_ns/sprite=%.1f "
        "engine_heap_bytes/sprite=%.0f (sprites %.0f) peak_rss_mb=%.1f allocs/frame: total=%lld engine=%lld "
        "allocs_measured: total=%lld engine=%lld\n",
        entities, measured, o.textures, mean(upd), median(upd), mean(ren), median(ren), mean(sub), median(sub),
        static_cast<double>(fr.drawCalls) / static_cast<double>(measured), fr.glDrawsMin, fr.glDrawsMax,
        static_cast<double>(fr.triangles) / static_cast<double>(measured), perSprite,
        entities > 0 ? static_cast<double>(heapGrowth) / static_cast<double>(entities) : 0.0,
        entities > 0 ? static_cast<double>(spriteHeap) / static_cast<double>(entities) : 0.0,
        static_cast<double>(usage.ru_maxrss) / 1024.0, steadyFrame, steadyEngine, measuredAllocs, fr.engineAllocs);
    if (o.compare) {
        const double e = median(engineFrameMs), r = median(rawMs);
        std::printf("compare N=%ld sprite=%dx%d textures=%ld frames=%ld frame_ms (median, mean): engine %.3f %.3f  "
                    "raw_gl_limit %.3f %.3f  gl_draws/frame engine %lld-%lld raw_gl_limit %ld-%ld  "
                    "own_cpu_ns/sprite engine %.1f raw_gl_limit %.1f",
                    entities, spriteW, spriteH, o.textures, measured, e, mean(engineFrameMs), r, mean(rawMs),
                    fr.glDrawsMin, fr.glDrawsMax, rawDrawsMin, rawDrawsMax, perSprite, raw->cpuNsPerSprite());
        // Where the frames' time went, a frame on average: on the engine's side the update, the
        // scene's render into its batch, the batch's draw, glFinish and the rest (the
        // platform's frame pump around the engine, and the swap); on the limit's its step and
        // vertex writing, its GL calls, glFinish and the swap.
        const double frameCount = static_cast<double>(measured);
        const double update = mean(upd), finish = mean(ren) - mean(sub);
        const double sceneRender = hardware->sceneRenderMs / frameCount, draw = hardware->batchDrawMs / frameCount;
        const spritebench::RawGlSprites::Phases& lp = raw->phases();
        const double rf = static_cast<double>(std::max(lp.frames, 1L));
        const std::string phases = [&] {
            char line[512];
            std::snprintf(line, sizeof line,
                          "  phases_ms/frame (mean) engine: update %.3f scene_render %.3f batch_draw %.3f finish %.3f "
                          "rest %.3f  raw_gl_limit: step_and_vertices %.3f gl_calls %.3f finish %.3f swap %.3f",
                          update, sceneRender, draw, finish, mean(engineFrameMs) - update - sceneRender - draw - finish,
                          lp.cpu / rf, lp.submit / rf, lp.finish / rf, lp.swap / rf);
            return std::string(line);
        }();
        if (sdl) {
            const double d = median(sdlMs);
            std::printf("  sdl2_renderer(%s) %.3f %.3f  engine/limit=%.3f engine/sdl2=%.3f%s\n", sdl->driver().c_str(), d,
                        mean(sdlMs), e / r, e / d, phases.c_str());
        } else {
            std::printf("  engine/limit=%.3f (SDL2's renderer left out: %s)%s\n", e / r, sdlMissing.c_str(),
                        phases.c_str());
        }
        std::fflush(stdout);
    }
    std::fflush(stdout);
    sdl.reset();
    raw.reset();

    application.root()->removeChild(host);
    scene.reset();
    engine.reset();
    ZAZ::reset();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options o = parseOptions(argc, argv);
        const auto application = makeApplication(o);
        for (const long n : o.entities)
            if (!run(o, n, *application)) break;
        return 0;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "bench_sprites: %s\n", e.what());
        usage(stderr);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_sprites: %s\n", e.what());
        return 1;
    }
}
