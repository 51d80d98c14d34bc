// The real game's frame: the program started as its executable starts it (the game's
// configuration, the loading screen, the title), headless, on a manual clock moved on by the playthrough's frame time each
// pumped frame, played from the title's "Start Game" by the playthrough's input script for a
// fixed number of frames.
// Prints per frame the update and render milliseconds (mean, median, 99th percentile; render is
// the engine's render pass up to glFinish), draw calls, triangles, texture binds and C++ heap
// allocations, and the allocations of the steady frames: those in which no entity came or went
// (the game scene's entity count is the same in the frames before and after), which is where a
// game frame allocates nothing unless a behaviour script builds a list or record literal.
//
// --stress plays a copy of the authored level whose objects (every entry that is not a tile:
// collectables, checkpoints, triggers, enemies) are placed ten times each, from a run tree of
// links to the real one that differs only in that level file.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "platform/Lib.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/Window.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "rovurivo/math/Random.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"
#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"

#include "game/entities/Collectible.hpp"
#include "game/scenes/GameScene.hpp"
#include "game/gameContext/VtLevelGraphics.hpp"
#include "support/AllocationCounter.hpp"
#include "support/InputScript.hpp"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kObjectCopies = 10;
constexpr long kWarmupFrames = 60;  // left out of the figures: loading, the title, the level's build

struct Options {
    long frames = 1200;
    bool stress = false;
    std::string script = VANTOR_PLAYTHROUGH_SCRIPT;
    std::string run = VANTOR_BENCH_RUN_DIR;  // the run tree: export/game/bin and assets/hscript
};

long parseCount(const std::string& flag, const char* text, long min, long max) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < min || v > max)
        throw std::invalid_argument(flag + " needs a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", not \"" + text + "\"");
    return v;
}

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: bench_game [--frames F] [--stress] [--script FILE] [--run DIR]\n"
                 "  --frames F     frames pumped from the program's start (default 1200)\n"
                 "  --stress       the authored level with each of its objects placed %d times\n"
                 "  --script FILE  the input script (default: the playthrough test's)\n"
                 "  --run DIR      the build's run tree (default: this build's)\n",
                 kObjectCopies);
}

double mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = p * static_cast<double>(v.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(at)), hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A run tree beside the real one for --stress: links to every entry of the real one except the
// levels folder, whose authored level has each object entry placed kObjectCopies times.
fs::path makeStressTree(const fs::path& run) {
    const fs::path bin = run / "export/game/bin";
    const fs::path root = fs::temp_directory_path() / ("vantor_bench_game_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "export/game/bin/levels");
    fs::create_directory_symlink(fs::absolute(run / "assets"), root / "assets");
    for (const auto& entry : fs::directory_iterator(bin)) {
        if (entry.path().filename() == "levels") continue;
        fs::create_symlink(fs::absolute(entry.path()), root / "export/game/bin" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(bin / "levels")) {
        const fs::path to = root / "export/game/bin/levels" / entry.path().filename();
        if (entry.path().filename() != "prototype1.json") {
            fs::create_symlink(fs::absolute(entry.path()), to);
            continue;
        }
        std::ifstream in(entry.path());
        nlohmann::json level = nlohmann::json::parse(in);
        long objects = 0;
        for (auto& layer : level.at("data")) {
            nlohmann::json copies = nlohmann::json::array();
            for (const auto& e : layer.at("map")) {
                copies.push_back(e);
                if (!e.contains("block")) continue;
                ++objects;
                for (int k = 1; k < kObjectCopies; ++k) copies.push_back(e);
            }
            layer["map"] = copies;
        }
        std::ofstream(to) << level.dump();
        std::printf("stress: %ld objects of the authored level placed %d times each\n", objects, kObjectCopies);
    }
    return root;
}

struct FrameStats {
    std::vector<double> updateMs, renderMs;
    std::vector<long long> drawCalls, triangles, textureBinds, allocations, entities;
};

// The report line of the measured frames.
void report(const Options& o, const FrameStats& stats, long measured) {
    auto asDouble = [](const std::vector<long long>& v) { return std::vector<double>(v.begin(), v.end()); };
    const auto allocs = asDouble(stats.allocations);
    // A steady frame: the entity count is the same at the end of the frame before, this one
    // and the one after (an entity made in a frame joins the scene's lists in the next).
    std::vector<double> steadyAllocs;
    for (std::size_t i = 1; i + 1 < stats.entities.size(); ++i)
        if (stats.entities[i] >= 0 && stats.entities[i - 1] == stats.entities[i] &&
            stats.entities[i + 1] == stats.entities[i])
            steadyAllocs.push_back(allocs[i]);
    std::printf("game%s frames=%ld update_ms mean=%.3f median=%.3f p99=%.3f render_ms mean=%.3f median=%.3f p99=%.3f "
                "draws/frame mean=%.1f max=%.0f triangles/frame mean=%.0f max=%.0f texture_binds/frame mean=%.1f "
                "allocs/frame mean=%.2f max=%.0f steady_frames=%zu steady_allocs/frame median=%.0f mean=%.2f max=%.0f\n",
                o.stress ? "_stress" : "", measured, mean(stats.updateMs), percentile(stats.updateMs, 0.5),
                percentile(stats.updateMs, 0.99), mean(stats.renderMs), percentile(stats.renderMs, 0.5),
                percentile(stats.renderMs, 0.99), mean(asDouble(stats.drawCalls)),
                percentile(asDouble(stats.drawCalls), 1), mean(asDouble(stats.triangles)),
                percentile(asDouble(stats.triangles), 1), mean(asDouble(stats.textureBinds)), mean(allocs),
                percentile(allocs, 1), steadyAllocs.size(), percentile(steadyAllocs, 0.5), mean(steadyAllocs),
                percentile(steadyAllocs, 1));
}

int run(const Options& o) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::vector<testsupport::InputEvent> script = testsupport::readInputScript(o.script);

    fs::path runTree = o.run;
    fs::path stressTree;
    if (o.stress) runTree = stressTree = makeStressTree(o.run);
    const fs::path bin = runTree / "export/game/bin";
    const fs::path previous = fs::current_path();
    fs::current_path(bin);  // the game's working directory: levels, conf, dialogue

    platform::Lib::setManualClock(1000);
    GameSetup::setup();
    // One seed for the engine's generators, so that every run plays the same frames.
    rovurivo::math::Random::set_randomSeed(12345);
    // The game's own configuration, with its window hidden and unsynchronised.
    platform::app::AppConfig config = GameSetup::config();
    config.rootPath = fs::absolute(o.run / fs::path("export/game/bin")).string() + "/";
    config.windows.at(0).hidden = true;
    config.windows.at(0).vsync = false;

    FrameStats stats;
    long measured = 0;
    {
        platform::app::Application application(config);
        auto& stage = application.stage();
        std::shared_ptr<Main> game;
        // Started as the program starts it: the loading screen, then the title.
        GameSetup::launch(application, config, [&game](std::shared_ptr<Main> started) { game = std::move(started); });
        long frame = 0;
        std::size_t next = 0;
        // One pumped frame, with the script's key events of that frame first.
        auto pump = [&]() -> bool {
            for (; next < script.size() && script[next].frame <= frame; ++next)
                application.injectKey(script[next].key, script[next].down);
            platform::Lib::advanceClock(testsupport::kFrameMs);
            ++frame;
            return application.pumpFrames(1);
        };
        while (!game && frame < 600)
            if (!pump()) return 1;
        if (!game) throw std::runtime_error("the game did not start within 600 frames of loading");

        // The update is what runs between a listener on the stage (first to hear "enterFrame")
        // and one on a sprite added after the game's (last to hear it); the render is the
        // engine's render pass, closed by glFinish.
        struct Probe {
            Clock::time_point updateStart, renderStart;
            double updateMs = 0, renderMs = 0;
            long long drawCalls = 0, triangles = 0, textureBinds = 0;
            Main* game = nullptr;
            platform::app::Window* window = nullptr;
        } probe;
        probe.game = game.get();
        probe.window = &application.window();
        Probe* p = &probe;
        stage.addEventListener(platform::events::Event::ENTER_FRAME,
                               [p](platform::events::Event&) { p->updateStart = Clock::now(); });
        auto last = std::make_shared<platform::display::Sprite>();
        last->addEventListener(platform::events::Event::ENTER_FRAME,
                               [p](platform::events::Event&) { p->updateMs = ms(Clock::now() - p->updateStart); });
        stage.addChild(last);
        game->preRender.bind([p] { p->renderStart = Clock::now(); });
        game->postRender.bind([p] {
            p->window->gl().finish();
            p->renderMs = ms(Clock::now() - p->renderStart);
            using rovurivo::graphics::hardware::HardwareRenderer;
            p->drawCalls = HardwareRenderer::drawCallCount;
            p->triangles = HardwareRenderer::triangleCount;
            // One texture bind per drawn command that has a texture.
            p->textureBinds = 0;
            auto* hw = dynamic_cast<rovurivo::graphics::hardware::HardwareEngineRenderer*>(p->game->renderer());
            if (!hw) return;
            for (auto& it = p->game->iterator(); it.hasNext();) {
                auto& batch = hw->batchFor(*it.next());
                for (auto& c = batch.iterator(); c.hasNext();) {
                    const auto* command = c.next();
                    if (command->texture && command->triangleCount > 0) ++p->textureBinds;
                }
            }
        });

        const auto frames = static_cast<std::size_t>(std::max(o.frames, 1L));
        stats.updateMs.reserve(frames);
        stats.renderMs.reserve(frames);
        stats.drawCalls.reserve(frames);
        stats.triangles.reserve(frames);
        stats.textureBinds.reserve(frames);
        stats.allocations.reserve(frames);
        stats.entities.reserve(frames);
        while (frame < o.frames) {
            const long long a = benchsupport::allocations();
            if (!pump()) break;
            if (frame <= kWarmupFrames) continue;
            stats.allocations.push_back(benchsupport::allocations() - a);
            stats.updateMs.push_back(probe.updateMs);
            stats.renderMs.push_back(probe.renderMs);
            stats.drawCalls.push_back(probe.drawCalls);
            stats.triangles.push_back(probe.triangles);
            stats.textureBinds.push_back(probe.textureBinds);
            const auto scene = scenes::GameScene::get_current();
            stats.entities.push_back(scene ? scene->get_count() : -1);
            ++measured;
        }
        stage.removeChild(last);
        game.reset();
    }
    platform::Lib::setManualClock(std::nullopt);
    rovurivo::math::Random::reset();
    fs::current_path(previous);
    if (!stressTree.empty()) fs::remove_all(stressTree);

    report(o, stats, measured);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options o;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            auto value = [&]() -> const char* {
                if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
                return argv[++i];
            };
            if (a == "--frames")
                o.frames = parseCount(a, value(), 1, 1'000'000);
            else if (a == "--stress")
                o.stress = true;
            else if (a == "--script")
                o.script = value();
            else if (a == "--run")
                o.run = value();
            else if (a == "--help" || a == "-h") {
                usage(stdout);
                return 0;
            } else
                throw std::invalid_argument("unknown option \"" + a + "\"");
        }
        return run(o);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "bench_game: %s\n", e.what());
        usage(stderr);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_game: %s\n", e.what());
        return 1;
    }
}
