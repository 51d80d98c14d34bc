#pragma once
// The game's draw layers and the on-screen tests on the bent track.

#include <cstdint>
#include <vector>

namespace dynamic {
class Registry;
}

class Utils {
public:
    static void registerClass(dynamic::Registry& registry);
    // The game's draw layers; a lower value is drawn in front of a higher one.
    struct Layers {
        std::int32_t MENU = -20;
        std::int32_t DIALOGUE = -12;
        std::int32_t SPLASH = -11;
        std::int32_t HUD = -10;
        std::int32_t EXPLOSION = -2;
        std::int32_t ATTACK = -1;
        std::int32_t PLAYER = 0;
        std::int32_t ENEMY = 1;
        std::int32_t COLLECTIBLE = 10;
        std::int32_t BLOCK = 20;
        std::int32_t LEVEL = 99;
        std::int32_t BACKDROP = 101;
    };
    // Written only by name (a script or the console); the game itself only reads it.
    static Layers layers;
    // Clock (seconds) of the last dt call.
    static double ans;

    // Whether the track point (x across, y along) lies within the view widened by w and h.
    // False without a current level or camera.
    static bool isFrenetVisible(double x, double y, double w, double h);
    // The same for a flat point given relative to the track's start.
    static bool isCartesianVisible(double x, double y, double w, double h);
    // Frames (of Main::fps) since the previous call.
    static double dt();
    // 0, 1, ..., frames - 1.
    static std::vector<std::int32_t> getFrames(std::int32_t frames);

    // ans at its start value (the clock now).
    static void reset();
};
