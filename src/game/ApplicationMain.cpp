// The program's entry: builds the application configuration, opens the window, sets up the
// assets, shows the loading screen while the library "default" loads, then starts the game on
// the stage and runs the frame loop; the loop's result is the exit code. An error that reaches
// here is printed as "Error : <text>" and the program ends with code 1.
#include <cstdio>
#include <exception>
#include <memory>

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

// The application reads VANTOR_EXIT_AFTER_MS, the end of an unattended run, itself.
int create(const platform::app::AppConfig& config) {
    GameSetup::setup();
    platform::app::Application application(config);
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
