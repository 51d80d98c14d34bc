#pragma once
// The view through which a scene is drawn: the world position of its top-left corner, a zoom,
// pixel snapping, an optional followed target and a screen shake.

#include <cstdint>
#include <functional>
#include <memory>

#include "dynamic/Object.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"

namespace dynamic {
class Registry;
}
#include <utility>

namespace rovurivo {

class Entity;

class Camera : public dynamic::Object {
public:
    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    explicit Camera(double x = 0, double y = 0);
    virtual ~Camera() = default;

    double x = 0;
    double y = 0;
    double scale = 1;
    double scaleX = 1;
    double scaleY = 1;
    bool pixelSnapping = false;

    // The followed target: an entity (followed by the centre of its box) or any point-like
    // object, read through `anchorPoint`. Neither is owned.
    std::weak_ptr<Entity> anchorEntity;
    std::function<std::pair<double, double>()> anchorPoint;
    double anchorX = 0;
    double anchorY = 0;

    double _shakeTime = 0;
    std::int32_t _shakeMagnitude = 0;
    std::int32_t _shakeX = 0;
    std::int32_t _shakeY = 0;

    // The checked writes of the position and scales by name (a script): a position must be a
    // finite number, a scale a finite number other than 0 (the view divides by it).
    double set_x(double value);
    double set_y(double value);
    double set_scale(double value);
    double set_scaleX(double value);
    double set_scaleY(double value);

    double get_fullScaleX() const { return scaleX * scale; }
    double get_fullScaleY() const { return scaleY * scale; }
    // Every picture drawn reads these: defined here, so that they take no call.
    double get_screenScaleX() const { return scaleX * scale * ZAZ::screen->get_scaleX(); }
    double get_screenScaleY() const { return scaleY * scale * ZAZ::screen->get_scaleY(); }
    double get_width() const;
    double get_height() const;

    bool hasAnchorTarget() const { return !anchorEntity.expired() || static_cast<bool>(anchorPoint); }

    void setTo(double toX, double toY, double px = 0, double py = 0);
    // Follows an entity; a null entity stops following.
    void anchor(const std::shared_ptr<Entity>& target, double ax = 0.5, double ay = 0.5);
    // Follows a point-like target read through the callable.
    void anchor(std::function<std::pair<double, double>()> target, double ax = 0.5, double ay = 0.5);
    // Stops following; the position stays.
    void anchor(std::nullptr_t = nullptr, double ax = 0.5, double ay = 0.5);
    void shake(double duration = 0.5, std::int32_t magnitude = 4);
    void shakeStop() { _shakeTime = 0; }
    bool onCamera(Entity& entity) const;
    double floorX(double value) const;
    double floorY(double value) const;

    virtual void update();
};

}  // namespace rovurivo
