// The backdrop: tiling its picture over the screen, plain or pixel-perfect, and its members by
// name.

#include "rovurivo/graphics/tile/Backdrop.hpp"

#include <cmath>
#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"

namespace rovurivo::graphics::tile {


namespace {

// Moves the start of the tiling into (-size, 0].
double wrapStart(double start, double size) {
    // A start right of the edge is moved back by one tile, so that the strip between the edge and
    // the start is covered too. With size 100, a start of 30 becomes -70: the first tile then
    // covers -70 to 30. A start of exactly 0 stays.
    start = num::fmod(start, size);
    if (start > 0) start -= size;
    return start;
}

// ceil(q) tiles; none for a quotient that is not finite or not positive.
std::int32_t tileCount(double q) {
    // A tile scaled to zero size gives an infinite or undefined quotient, which must not reach the
    // cast below.
    if (!std::isfinite(q) || q <= 0) return 0;
    const double n = std::ceil(q);
    // The limit is compared while the number is still a double, since casting a value too large
    // for int32 is undefined. For a screen 800 wide, a start of -70 and tiles of 100, the quotient
    // 8.7 gives 9 tiles, which reach 830.
    return n > Backdrop::MAX_TILES_PER_AXIS ? Backdrop::MAX_TILES_PER_AXIS : static_cast<std::int32_t>(n);
}

}  // namespace

Backdrop::Backdrop(std::string className, RegionPtr source, bool repeatX, bool repeatY)
    : Graphic(std::move(className)) {
    scaleY = scaleX = scale = 1;
    if (!source) throw std::runtime_error("A backdrop needs a picture to repeat.");
    // The parameter is empty after this move, so the size has to be read from _region. It is read
    // only here, so putting another region in later does not change the tile size.
    _region = std::move(source);
    _width = _region->get_width();
    _height = _region->get_height();
    _repeatX = repeatX;
    _repeatY = repeatY;
    pixelSnapping = true;
}

void Backdrop::centerOrigin() {
    // Uses the unscaled size because both render methods multiply the origin by the scale
    // themselves. The origin therefore stays at the tile's centre when the scale changes later.
    originX = _width * 0.5;
    originY = _height * 0.5;
}

// The origin is an offset in the graphic's own units, like its position, so it is taken to
// screen pixels by the screen scale together with the position: the backdrop then stays where
// it is when the camera zooms or the window is scaled.
void Backdrop::render(const math::Vector2& point, Camera& camera) {
    if (_width == 0 || _height == 0) return;
    const double fsx = camera.get_screenScaleX(), fsy = camera.get_screenScaleY();
    // With point 0, x 100, camera.x 40, scrollX 0.5, originX 10, scales of 1 and a screen scale of
    // 2, this gives (0 - 20 + 100 - 10) * 2 = 140.
    _point.x = (point.x - camera.x * scrollX + x - originX * scaleX * scale) * fsx;
    _point.y = (point.y - camera.y * scrollY + y - originY * scaleY * scale) * fsy;
    const double sx = scale * scaleX * fsx;
    const double sy = scale * scaleY * fsy;
    const double scaledWidth = _width * sx;
    const double scaledHeight = _height * sy;
    std::int32_t xi = 1, yi = 1;
    if (_repeatX) {
        // The start is wrapped before the tiles are counted, since the count measures from the
        // wrapped start to the far edge of the screen.
        _point.x = wrapStart(_point.x, scaledWidth);
        xi = tileCount((ZAZ::screen->width - _point.x) / scaledWidth);
    }
    if (_repeatY) {
        _point.y = wrapStart(_point.y, scaledHeight);
        yi = tileCount((ZAZ::screen->height - _point.y) / scaledHeight);
    }
    // Each position is computed from the start by multiplication, not by adding the tile size
    // again and again, so rounding errors do not build up across the screen.
    for (std::int32_t r = 0; r < yi; ++r)
        for (std::int32_t c = 0; c < xi; ++c)
            _region->draw(_point.x + c * scaledWidth, _point.y + r * scaledHeight, sx, sy, 0, color, alpha, get_shader(),
                          smooth, blend, nullptr, false);
}

void Backdrop::pixelPerfectRender(const math::Vector2& point, Camera& camera) {
    if (_width == 0 || _height == 0) return;
    const double fsx = camera.get_screenScaleX(), fsy = camera.get_screenScaleY();
    const double sx = scaleX * scale, sy = scaleY * scale;
    // The camera offset, the position and the origin are rounded one by one and not as a sum, so a
    // change in one of them does not alter how the others round.
    _point.x = (point.x - floorX(camera, scrollX * camera.x) + floorX(camera, x) - floorX(camera, originX * sx)) * fsx;
    _point.y = (point.y - floorY(camera, scrollY * camera.y) + floorY(camera, y) - floorY(camera, originY * sy)) * fsy;
    const double scaledWidth = _width * sx * fsx;
    const double scaledHeight = _height * sy * fsy;
    std::int32_t xi = 1, yi = 1;
    if (_repeatX) {
        _point.x = wrapStart(_point.x, scaledWidth);
        // Rounded tiles can come out narrower than scaledWidth, so the count divides by the
        // truncated width to have enough of them. With a start of 0, a screen of 105 and a width
        // of 10.6, it gives 11 tiles and not 10.
        xi = tileCount((ZAZ::screen->width - _point.x) / std::trunc(scaledWidth));
    }
    if (_repeatY) {
        _point.y = wrapStart(_point.y, scaledHeight);
        yi = tileCount((ZAZ::screen->height - _point.y) / std::trunc(scaledHeight));
    }
    // The near (x1, y1) and far (x2, y2) edges of the current tile, measured from _point.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (std::int32_t r = 0; r < yi; ++r) {
        // Each edge is rounded from the full distance to it, not by adding up rounded heights. If
        // floorY rounds down to whole units, a height of 10 with sy 1.25 and fsy 1 gives edges at
        // 12, 25, 37 and 50, so rows are 12 or 13 high and the error never grows.
        y2 = floorY(camera, static_cast<double>(num::mul(r + 1, _height)) * sy) * fsy;
        for (std::int32_t c = 0; c < xi; ++c) {
            x2 = floorX(camera, static_cast<double>(num::mul(c + 1, _width)) * sx) * fsx;
            // The scale is worked out from the rounded edges, so the tile fills exactly the space
            // between them: 13 pixels for a width of 10 is a scale of 1.3. The zero-size test at
            // the top keeps these divisions valid.
            _region->draw(_point.x + x1, _point.y + y1, (x2 - x1) / _width, (y2 - y1) / _height, 0, color, alpha,
                          get_shader(), smooth, blend, nullptr, false);
            // The next tile starts on the very edge where this one ended, which is what closes the
            // gaps.
            x1 = x2;
        }
        // A new row starts again at the left edge, while its top is the bottom edge of the row
        // just drawn.
        x1 = 0;
        x2 = 0;
        y1 = y2;
    }
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::flag;
using byname::number;
}  // namespace

void Backdrop::registerClass(dynamic::Registry& r) {
    r.klass<Backdrop>("rovurivo.graphics.tile.Backdrop")
        .extends("rovurivo.Graphic")
        .factory([](Args a) -> dynamic::ObjectPtr {
            auto region = byname::regionOf(arg(a, 0), "Backdrop");
            // Checked here as well as in the constructor, so that a by-name caller gets a
            // dynamic::Error instead of the constructor's std::runtime_error.
            if (!region) throw dynamic::Error("Backdrop: a backdrop needs a picture to repeat");
            return Backdrop::create(region, flag(a, 1, true), flag(a, 2, true));
        })
        .field("scale", &Backdrop::scale)
        .field("scaleX", &Backdrop::scaleX)
        .field("scaleY", &Backdrop::scaleY)
        .property("_region", [](Backdrop& b) { return Dynamic(b._region); })
        .readonlyField("_width", &Backdrop::_width)
        .readonlyField("_height", &Backdrop::_height)
        .property("_repeatX", &Backdrop::get_repeatX)
        .property("_repeatY", &Backdrop::get_repeatY);
}

}  // namespace rovurivo::graphics::tile
