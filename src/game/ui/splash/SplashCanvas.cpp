// The splash canvas: keeps named screen objects ready and wakes or shows them by name.

#include "game/ui/splash/SplashCanvas.hpp"

#include <stdexcept>

#include "rovurivo/Scene.hpp"

namespace ui::splash {

// Splashes take one of two paths: prepareSplash stores an object that awakeSplash can later add to
// the scene repeatedly, while singleSplash hands it to addObject at once. Waking looks the name up
// in the canvas's objects, so preparation must come first.
SplashCanvas::SplashCanvas(double x, double y, std::shared_ptr<rovurivo::Graphic> graphic,
                           std::shared_ptr<rovurivo::Mask> mask)
    : Canvas(x, y, std::move(graphic), std::move(mask)) {
    _class = "ui.splash.SplashCanvas";
}

void SplashCanvas::prepareSplash(const std::string& name, double dur, const std::shared_ptr<ScreenObject>& splash) {
    if (!splash) throw std::runtime_error("Null Object Reference");
    splash->ref = name;
    splash->setCanvas(self<Canvas>());
    splash->setDuration(dur, false);
    // The layer is read at this point, so the canvas must have its own layer set before preparing.
    splash->set_layer(get_layer());
    // Preparing a name again replaces the object stored under it.
    objects[name] = splash;
}

void SplashCanvas::singleSplash(const std::string& name, double dur, const std::shared_ptr<ScreenObject>& splash) {
    if (!splash) throw std::runtime_error("Null Object Reference");
    splash->setDuration(dur, true);
    addObject(name, splash);
}

void SplashCanvas::awakeSplash(const std::string& name) {
    const auto it = objects.find(name);
    if (it != objects.end()) ownScene().add(it->second);
}

}  // namespace ui::splash
