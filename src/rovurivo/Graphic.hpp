#pragma once
// The base of everything an entity can draw. It holds the state every drawable shares and
// fixes how a drawable is asked to draw itself: the owner calls doRender with a point and a
// camera, which picks render or pixelPerfectRender. The base draws nothing.

#include <cstdint>
#include <memory>

#include "dynamic/Object.hpp"
#include <string>

#include "rovurivo/math/Vector2.hpp"

namespace rovurivo {

class Camera;

class Graphic : public dynamic::Object {
public:
    Graphic();
    virtual ~Graphic() = default;
    Graphic(const Graphic&) = delete;
    Graphic& operator=(const Graphic&) = delete;

    bool active = false;
    bool smooth = true;
    bool pixelSnapping = false;
    bool flexibleLayer = false;
    std::int32_t blend = 1;
    double x = 0;
    double y = 0;
    double scrollX = 1;
    double scrollY = 1;
    double originX = 0;
    double originY = 0;
    double alpha = 1;
    std::int32_t color = 0xFFFFFF;
    bool relative = true;
    std::string _class = "rovurivo.Graphic";
    bool _scroll = true;
    math::Vector2 _point;
    bool _visible = true;

    double get_x() const { return x; }
    double set_x(double v) { return x = v; }
    double get_y() const { return y; }
    double set_y(double v) { return y = v; }
    bool get_visible() const { return _visible; }
    bool set_visible(bool v) { return _visible = v; }

    virtual double set_alpha(double value);
    virtual std::int32_t set_color(std::int32_t value);
    virtual void update() {}
    virtual void destroy() {}
    virtual void render(const math::Vector2& point, Camera& camera) {}
    virtual void pixelPerfectRender(const math::Vector2& point, Camera& camera) { render(point, camera); }
    virtual void centerOrigin() {}

    void doRender(const math::Vector2& point, Camera& camera);
    bool isPixelPerfect(const Camera& camera) const;
    double floorX(const Camera& camera, double value) const;
    double floorY(const Camera& camera, double value) const;
    void pause() { active = false; }
    void resume() { active = true; }

    std::string toString() const { return "[" + _class + "]"; }
};

}  // namespace rovurivo
