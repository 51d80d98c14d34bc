// The program's entry: builds the application configuration, opens the window, sets up the
// assets, shows the loading screen while the library "default" loads, then starts the game on
// the stage and runs the frame loop; the loop's result is the exit code. An error that reaches
// here is printed as "Error : <text>" and the program ends with code 1.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "platform/app/Application.hpp"

// Ask hybrid-graphics drivers for the discrete GPU.
extern "C" {
__attribute__((visibility("default"))) unsigned long NvOptimusEnablement = 1;
__attribute__((visibility("default"))) int AmdPowerXpressRequestHighPerformance = 1;
}

namespace {

std::shared_ptr<Main> g_main;

// For unattended runs (the tests start the program this way): VANTOR_EXIT_AFTER_MS=<ms> ends the
// loop after that many milliseconds with exit code 0. A value that is not a number of 0 or more
// is ignored.
std::optional<double> exitAfterFromEnvironment() {
    const char* text = std::getenv("VANTOR_EXIT_AFTER_MS");
    if (!text) return std::nullopt;
    char* end = nullptr;
    const double ms = std::strtod(text, &end);
    if (end == text || !(ms >= 0)) return std::nullopt;
    return ms;
}

int create(const platform::app::AppConfig& config) {
    GameSetup::setup();
    platform::app::Application application(config);
    if (const auto ms = exitAfterFromEnvironment()) application.exitAfter(*ms);
    GameSetup::launch(application, config, [](std::shared_ptr<Main> game) { g_main = std::move(game); });
    int result = 0;
    try {
        result = application.exec();
    } catch (...) {
        // The game goes before the window and its stage that it hangs on.
        g_main.reset();
        throw;
    }
    g_main.reset();
    return result;
}

}  // namespace

int main() {
    try {
        return create(GameSetup::config());
    } catch (const std::exception& e) {
        std::printf("Error : %s\n", e.what());
        std::fflush(stdout);
        return 1;
    } catch (...) {
        std::printf("Error : %s\n", "unknown error");
        std::fflush(stdout);
        return 1;
    }
}
