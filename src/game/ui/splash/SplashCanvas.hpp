#pragma once
// A canvas that keeps named screen objects ready without showing them, wakes them by name, and
// can show an object once.

#include <memory>
#include <string>

#include "game/ui/Canvas.hpp"

namespace ui::splash {

class SplashCanvas : public Canvas {
public:
    explicit SplashCanvas(double x = 0, double y = 0, std::shared_ptr<rovurivo::Graphic> graphic = nullptr,
                          std::shared_ptr<rovurivo::Mask> mask = nullptr);

    // Stores splash under name with a lifetime of dur frames (hidden at its end) and the
    // canvas's layer, without showing it.
    void prepareSplash(const std::string& name, double dur, const std::shared_ptr<ScreenObject>& splash);
    // Shows splash at once for dur frames, then removes it for good.
    void singleSplash(const std::string& name, double dur, const std::shared_ptr<ScreenObject>& splash);
    // Shows the prepared object of that name; an unknown name does nothing.
    void awakeSplash(const std::string& name);
};

}  // namespace ui::splash
