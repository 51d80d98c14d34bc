// The process-wide services: the stage's root, the millisecond clock (real or manual) and exit.

#include "platform/Lib.hpp"

#include <chrono>
#include <cmath>

#include "platform/app/Application.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/text/Font.hpp"
#include "platform/ui/Gamepad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

namespace {
// Fixed while the program's statics are initialised, so realMs counts from start-up, and taken
// from the steady clock, so a change of the system time cannot turn it back.
const auto g_start = std::chrono::steady_clock::now();
std::optional<double> g_manual;

struct Headless {
    std::shared_ptr<display::Stage> stage;
    std::shared_ptr<display::Sprite> root;
};
// The empty stage pointer, not a first call, is what triggers the build, so the next use after
// Lib::reset gets a fresh stage and root.
Headless& headless() {
    static Headless h;
    if (!h.stage) {
        const app::WindowConfig c;
        h.stage = std::make_shared<display::Stage>(c.width, c.height, c.background);
        h.stage->frameRate = c.frameRate;
        h.root = std::make_shared<display::Sprite>();
        h.stage->addChild(h.root);
    }
    return h;
}

double realMs() {
    const auto d = std::chrono::steady_clock::now() - g_start;
    // Rounds down: 16.9 ms elapsed reads as 16.
    return std::floor(std::chrono::duration<double, std::milli>(d).count());
}
}  // namespace

std::shared_ptr<display::Sprite> Lib::current() {
    if (auto* a = app::Application::current()) return a->root();
    return headless().root;
}

display::Stage& Lib::stage() {
    if (auto* a = app::Application::current()) return a->stage();
    return *headless().stage;
}

double Lib::getTimer() { return g_manual ? *g_manual : realMs(); }

void Lib::setManualClock(std::optional<double> ms) { g_manual = ms; }

// Leaves the clock manual: with none set and the real clock at 250, advancing by 16 stops it at
// 266 until the next change.
void Lib::advanceClock(double ms) { g_manual = (g_manual ? *g_manual : realMs()) + ms; }

void Lib::exit(int code) {
    if (auto* a = app::Application::current()) a->exit(code);
}

void Lib::reset() {
    g_manual.reset();
    assets::Assets::reset();
    text::Font::reset();
    ui::Gamepad::reset();
    auto& h = headless();
    // Callers that kept the reference from stage() must not use it past this point.
    h.stage.reset();
    h.root.reset();
}

}  // namespace platform
