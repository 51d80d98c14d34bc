// The game's splash texts: "checkpoint!" sliding across the screen.

#include "game/ui/splash/GameSplash.hpp"

#include <cmath>

#include "game/ui/GameLink.hpp"
#include "game/ui/VtText.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/ZAZ.hpp"

namespace ui::splash {

GameSplash::GameSplash(double x, double y, std::shared_ptr<rovurivo::Graphic> graphic, std::shared_ptr<rovurivo::Mask> mask)
    : SplashCanvas(x, y, std::move(graphic), std::move(mask)) {
    _class = "ui.splash.GameSplash";
}

double GameSplash::slideX(double r, std::int32_t W, std::int32_t w) {
    double f;
    if (r < 0.5) {
        // Circular ease-out from 0 to 1.
        const double t = 2 * r;
        f = std::sqrt(1 - (t - 1) * (t - 1));
    } else {
        // Quadratic ease-in from 1 to 2.
        const double t = (r - 0.5) * 2;
        f = t * t + 1;
    }
    return W - static_cast<double>(num::add(w, W)) * 0.5 * f;
}

void GameSplash::added() {
    ScreenObject::added();
    set_layer(link::layer("SPLASH"));
    // The text stands at the entity's own origin, so that the slide hook's x is where the text
    // is drawn: it enters at the right border and leaves at the left one.
    prepareSplash("checkpoint", 60.0,
                  std::make_shared<VtText>("checkpoint!", 0, rovurivo::ZAZ::height - 100, "font/plimtest.fnt", 32, false));
    assignObjectUpdate("checkpoint", [](ScreenObject& me) {
        me.set_x(slideX(me.get_timeRatio(), rovurivo::ZAZ::width, me.get_width()));
    });
}

}  // namespace ui::splash
