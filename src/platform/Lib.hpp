#pragma once
// Process-wide platform services: the root display object, the millisecond clock (with a
// manual clock for tests), and exit.

#include <memory>
#include <optional>

namespace platform::display {
class Sprite;
class Stage;
}  // namespace platform::display

namespace platform {

/// The root, the clock and exit.
class Lib {
public:
    // The root display object, on the stage: the running application's, or, without one, a
    // free-standing 1280×720 stage's (so display code runs in tests without a window).
    static std::shared_ptr<display::Sprite> current();
    static display::Stage& stage();

    // Whole milliseconds since the platform started, as a float; the manual clock's value
    // while one is set.
    static double getTimer();
    // Sets (or, with nullopt, clears) the manual clock.
    static void setManualClock(std::optional<double> ms);
    // Moves the manual clock on; starts it at the real clock's reading when none was set.
    static void advanceClock(double ms);

    // Asks the running application to end with `code` after the current frame; without an
    // application it does nothing.
    static void exit(int code);

    // A clean start for each test: drops the free-standing stage, the manual clock, the asset
    // libraries and pending loads, the registered fonts, and the gamepad connection listeners
    // (disconnecting the devices).
    static void reset();
};

}  // namespace platform
