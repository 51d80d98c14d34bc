// A screen object: follows the camera, counts its frames and ends after its duration.

#include "game/ui/ScreenObject.hpp"

#include <cmath>
#include <stdexcept>

#include "game/ui/Canvas.hpp"
#include "rovurivo/ZAZ.hpp"

namespace ui {

ScreenObject::ScreenObject(double x, double y, std::shared_ptr<rovurivo::Graphic> graphic,
                           std::shared_ptr<rovurivo::Mask> mask)
    : rovurivo::Entity(x, y, std::move(graphic), std::move(mask)) {
    _class = "ui.ScreenObject";
}

void ScreenObject::setCanvas(const std::shared_ptr<Canvas>& _canvas) { canvas = _canvas; }

void ScreenObject::setDuration(double _duration, bool _mortal) {
    duration = _duration;
    mortal = _mortal;
}

void ScreenObject::setSpeed(double _loopLength) { loopLength = _loopLength; }

double ScreenObject::get_timeRatio() const {
    if (duration == 0) return std::fmod(time / loopLength, 1.0);
    return std::min(time / duration, 1.0);
}

void ScreenObject::added() {
    rovurivo::Entity::added();
    set_followCamera(rovurivo::ZAZ::get_camera());
    time = 0;
}

void ScreenObject::update() {
    onUpdate(*this);
    if (duration > 0 && static_cast<double>(time) >= duration) {
        const auto c = canvas.lock();
        if (!c) throw std::runtime_error("ScreenObject " + ref + " doesn't have a link to the canvas.");
        // The name is copied: the canvas may drop the last other reference to this object.
        const std::string name = ref;
        if (mortal)
            c->removeObject(name);
        else
            c->hideObject(name);
        return;
    }
    time += 1;
}

}  // namespace ui
