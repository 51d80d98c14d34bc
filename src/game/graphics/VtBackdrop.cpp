// The track backdrop: its picture shifted behind the view on the bent track and tiled over the
// screen, and its members by name.

#include "game/graphics/VtBackdrop.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"

#include <cmath>
#include <stdexcept>

#include "game/entities/CartesianEntity.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"

namespace graphics {

using rovurivo::ZAZ;

namespace {

// Moves the start of the tiling into (-size, 0].
double wrapStart(double start, double size) {
    start = num::fmod(start, size);
    if (start > 0) start -= size;
    return start;
}

// Cells needed to cover `span` pixels with cells `size` pixels wide, counted with the size
// truncated to whole pixels. A cell below one pixel (the truncated size is 0) or a quotient that
// is not finite or not positive draws nothing; a huge count is capped like the engine's.
std::int32_t cellCount(double span, double size) {
    const double t = std::trunc(size);
    if (!(t > 0)) return 0;
    const double q = span / t;
    if (!std::isfinite(q) || q <= 0) return 0;
    const double n = std::ceil(q);
    return n > rovurivo::graphics::tile::Backdrop::MAX_TILES_PER_AXIS ? rovurivo::graphics::tile::Backdrop::MAX_TILES_PER_AXIS
                                                                      : static_cast<std::int32_t>(n);
}

}  // namespace

VtBackdrop::VtBackdrop(rovurivo::Entity* _lg, std::shared_ptr<entities::CartesianEntity> l,
                       const rovurivo::ImageType& ssource, bool repeatX, bool repeatY)
    : Backdrop("graphics.VtBackdrop", ssource.region(), repeatX, repeatY) {
    pixelSnapping = false;
    lg = _lg;
    level = std::move(l);
}

void VtBackdrop::render(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) {
    if (!level || !lg || !level->bendTransform) throw std::runtime_error("Null Object Reference");
    const auto view = ZAZ::get_camera();
    if (!view) throw std::runtime_error("Null Object Reference");
    const auto& bt = *level->bendTransform;
    const double halfH = ZAZ::halfHeight;

    // The view's place on the track: in a run the track camera's (while the scene draws, its
    // camera holds the flat place of the view instead); elsewhere the camera's own.
    double trackX = view->x, trackY = camera.y;
    if (const auto track = gameContext::NeoCamera::get_current()) {
        trackX = track->x;
        trackY = track->y;
    }
    // Where the view centre lies flat with the view at the track's start, and where it lies
    // now: the track point trackX across and (trackY + half height) along the track.
    const auto base = bt.curve(halfH);
    const auto p = bt.curve(trackY + halfH);
    const auto normal = bt.normal(trackY + halfH);
    const double nx = -normal.x, ny = -normal.y;
    const double centreX = p.x + trackX * nx;
    const double centreY = p.y + trackX * ny;
    const double xx = base.x - centreX;
    const double yy = base.y - centreY - 0.5 * lg->height + halfH;

    // Placed in the world like every layer of the level and seen through the camera; the track
    // offset, by (1 - scroll factor), makes it lag behind the view: a far layer.
    _point.x = floorX(camera, point.x) - floorX(camera, camera.x) - floorX(camera, (1 - scrollX) * xx) +
               floorX(camera, x);
    _point.y = floorY(camera, point.y) - floorY(camera, camera.y) - floorY(camera, (1 - scrollY) * yy) +
               floorY(camera, y);
    const double fsx = camera.get_fullScaleX(), fsy = camera.get_fullScaleY();
    _point.x *= fsx;
    _point.y *= fsy;
    const double sx = scale * scaleX * fsx;
    const double sy = scale * scaleY * fsy;
    const double scaledWidth = _width * sx;
    const double scaledHeight = _height * sy;

    std::int32_t xi = 1, yi = 1;
    if (get_repeatX()) {
        _point.x = wrapStart(_point.x, scaledWidth);
        xi = cellCount(ZAZ::screen->width - _point.x, scaledWidth);
    }
    if (get_repeatY()) {
        _point.y = wrapStart(_point.y, scaledHeight);
        yi = cellCount(ZAZ::screen->height - _point.y, scaledHeight);
    }
    for (std::int32_t r = 0; r < yi; ++r)
        for (std::int32_t k = 0; k < xi; ++k)
            _region->draw(_point.x + k * scaledWidth, _point.y + r * scaledHeight, sx, sy, 0, color, alpha, get_shader(),
                          smooth, blend, nullptr, false);
}

// By name: the level and its graphics, set by the constructor (read only), and the drawing.
void VtBackdrop::registerClass(dynamic::Registry& registry) {
    registry.klass<VtBackdrop>("graphics.VtBackdrop")
        .extends("rovurivo.graphics.tile.Backdrop")
        .property("level", [](VtBackdrop& b) { return b.level; })
        .property("lg", [](VtBackdrop& b) {
            return b.lg ? dynamic::Dynamic(b.lg->self<rovurivo::Entity>()) : dynamic::Dynamic();
        })
        .method("render", [](VtBackdrop& b, const dynamic::Dynamic& point, const std::shared_ptr<rovurivo::Camera>& camera) {
            if (!camera) throw dynamic::Error("VtBackdrop.render: argument 2 is not a camera");
            b.render(rovurivo::byname::pointOf(point), *camera);
        });
}

}  // namespace graphics
