#include "rovurivo/Graphic.hpp"

#include "platform/Numbers.hpp"
#include "rovurivo/Camera.hpp"

namespace rovurivo {

Graphic::Graphic() {
    smooth = true;
    // The base constructor cannot reach a subclass's set_color; the stored value is the same.
    color = 0xFFFFFF;
}

double Graphic::set_alpha(double value) {
    alpha = value < 0 ? 0 : (value > 1 ? 1 : value);
    return alpha;
}

std::int32_t Graphic::set_color(std::int32_t value) {
    color = value & 0xFFFFFF;
    return color;
}

void Graphic::doRender(const math::Vector2& point, Camera& camera) {
    if (isPixelPerfect(camera))
        pixelPerfectRender(point, camera);
    else
        render(point, camera);
}

bool Graphic::isPixelPerfect(const Camera& camera) const { return pixelSnapping || camera.pixelSnapping; }

double Graphic::floorX(const Camera& camera, double value) const {
    if (!isPixelPerfect(camera)) return value;
    const double k = camera.get_screenScaleX();
    return platform::num::floor(value * k) / k;
}

double Graphic::floorY(const Camera& camera, double value) const {
    if (!isPixelPerfect(camera)) return value;
    const double k = camera.get_screenScaleY();
    return platform::num::floor(value * k) / k;
}

}  // namespace rovurivo
