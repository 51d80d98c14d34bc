#pragma once
// An entity that keeps its place on the screen (it follows the scene camera from the moment it
// is added), counts the frames since it was added, may end after a set number of frames by
// being hidden or removed from its canvas, and carries a replaceable per-frame hook.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rovurivo/Entity.hpp"

namespace ui {

class Canvas;

class ScreenObject : public rovurivo::Entity {
public:
    using UpdateHook = std::function<void(ScreenObject& me)>;

    explicit ScreenObject(double x = 0, double y = 0, std::shared_ptr<rovurivo::Graphic> graphic = nullptr,
                          std::shared_ptr<rovurivo::Mask> mask = nullptr);

    // The object's name on its canvas; Canvas::addObject sets it.
    std::string ref = "<not on a canvas>";
    // Frames counted since the object was last added to a scene.
    std::int32_t time = 0;
    // Lifetime in frames; 0 or less means endless.
    double duration = 0.0;
    // Frames per loop of the time ratio of an endless object.
    double loopLength = 60.0;
    // The owning canvas. Not owned: the canvas holds its objects, not the other way round.
    std::weak_ptr<Canvas> canvas;
    // At the end of the lifetime: true removes the object from its canvas, false hides it.
    bool mortal = false;
    // Called first in every update with the object itself.
    UpdateHook onUpdate = [](ScreenObject&) {};

    void setCanvas(const std::shared_ptr<Canvas>& _canvas);
    std::shared_ptr<Canvas> get_canvas() const { return canvas.lock(); }
    void setDuration(double _duration, bool _mortal = false);
    void setSpeed(double _loopLength);
    // Endless: the fractional part of time / loopLength; otherwise min(time / duration, 1).
    double get_timeRatio() const;

    void added() override;
    void update() override;
};

}  // namespace ui
