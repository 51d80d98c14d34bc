// Image: a picture (an atlas region or any other source region) drawn at a place, scale,
// angle, origin, colour and opacity. Its render finds the case most scenes are made of (an
// atlas region upright, unsnapped, unflipped, unclipped) and queues its quad on the current
// batch in inline steps; every other case goes through the general steps out of line. Also the
// rectangle and circle pictures made on their own texture, and the by-name members.

#include "rovurivo/graphics/Image.hpp"

#include <cmath>
#include <stdexcept>

#include "num/Numbers.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/AtlasRegionDraw.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/math/MathUtil.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "rovurivo/ByName.hpp"

namespace rovurivo::graphics {


Image::Image(std::string className, RegionPtr source, RectPtr clipRect) : Graphic(std::move(className)) {
    flipX = false;
    flipY = false;
    init();
    // The source rectangle: (0, 0) and the region's sizes, (0, 0, 1, 1) without one (see
    // get_sourceRect).
    if (source) _region = std::move(source);
    if (clipRect) {
        // A part of nothing cannot be shown: the clip needs a picture to cut.
        if (!_region) throw std::runtime_error("An image clip rectangle needs a source picture to cut.");
        if (clipRect->width == 0) clipRect->width = sourceWidth();
        if (clipRect->height == 0) clipRect->height = sourceHeight();
        _region = _region->clip(*clipRect);
        extra().sourceRect = std::move(clipRect);
    }
}

std::int32_t Image::regionWidth() const { return _region ? _region->get_width() : 1; }
std::int32_t Image::regionHeight() const { return _region ? _region->get_height() : 1; }

const Image::RectPtr& Image::get_sourceRect() {
    const std::int32_t w = sourceWidth(), h = sourceHeight();
    RectPtr& rect = extra().sourceRect;
    if (!rect) rect = std::make_shared<math::Rectangle>(0, 0, w, h);
    return rect;
}

void Image::setSourceSize(std::int32_t width, std::int32_t height) {
    if (const RectPtr* rect = madeSourceRect()) {
        (*rect)->width = width;
        (*rect)->height = height;
    } else if (sourceSizeStored() || width != regionWidth() || height != regionHeight()) {
        Extra& parts = extra();
        parts.sourceSizeSet = true;
        parts.sourceWidth = width;
        parts.sourceHeight = height;
    }
}

void Image::replaceRegion(RegionPtr region) {
    // The sizes the source rectangle has now are stored first when they are the old region's.
    if (!madeSourceRect() && !sourceSizeStored()) {
        const std::int32_t w = regionWidth(), h = regionHeight();
        _region = std::move(region);
        setSourceSize(w, h);
        return;
    }
    _region = std::move(region);
}

void Image::init() {
    angle = 0;
    scale = scaleX = scaleY = 1;
    originX = originY = 0;
    set_alpha(1);
    set_color(0xFFFFFF);
}

std::int32_t Image::get_width() const { return _region ? _region->get_width() : 0; }
std::int32_t Image::get_height() const { return _region ? _region->get_height() : 0; }

void Image::centerOrigin() {
    originX = num::toInt(static_cast<double>(get_width()) * 0.5);
    originY = num::toInt(static_cast<double>(get_height()) * 0.5);
}

void Image::centerOO() {
    x += originX;
    y += originY;
    centerOrigin();
    x -= originX;
    y -= originY;
}

double Image::get_scaledWidth() const { return static_cast<double>(get_width()) * scaleX * scale; }
double Image::get_scaledHeight() const { return static_cast<double>(get_height()) * scaleY * scale; }

double Image::set_scaledWidth(double w) {
    const double k = scale * static_cast<double>(get_width());
    if (k != 0) scaleX = w / scale / static_cast<double>(get_width());
    return scaleX;
}

double Image::set_scaledHeight(double h) {
    const double k = scale * static_cast<double>(get_height());
    if (k != 0) scaleY = h / scale / static_cast<double>(get_height());
    return scaleY;
}

std::string Image::toString() const {
    return "[" + _class + " " + num::toString(get_width()) + " x " + num::toString(get_height()) + "]";
}

// The picture at the angle 0 (the caller has checked it): an AtlasRegion is drawn through its
// inline steps, any other picture through its draw.
[[gnu::always_inline]] inline void Image::drawUpright(double x, double y, double scaleX, double scaleY,
                                                      const math::Rectangle* clip) {
    if (_region->isAtlasRegion()) {
        static_cast<atlas::AtlasRegion&>(*_region).drawUpright(x, y, scaleX, scaleY, color, alpha, get_shader(), smooth,
                                                               blend, clip, flexibleLayer);
        return;
    }
    _region->draw(x, y, scaleX, scaleY, angle, color, alpha, get_shader(), smooth, blend, clip, flexibleLayer);
}

// The picture most scenes are made of, an atlas region drawn upright, unsnapped, unflipped and
// unclipped, whose quad the batch's last command takes as it is (AtlasRegion::drawUprightToLast):
// its values are those of the general steps (renderGeneral) with the flips' factors of 1 and no
// clip. Every other case leaves through a call in the last place (none follows it here), so
// these steps need no frame of their own.
void Image::render(const math::Vector2& point, Camera& camera) {
    if (!_region || !_region->isAtlasRegion() || angle != 0 || isPixelPerfect(camera) || flipX || flipY ||
        (_extra && _extra->clipRect)) [[unlikely]]
        return renderGeneral(point, camera);
    const double sx = scaleX * scale;
    const double sy = scaleY * scale;
    _point.x = point.x - originX * sx - scrollX * camera.x + x;
    _point.y = point.y - originY * sy - scrollY * camera.y + y;
    const double fsx = camera.get_screenScaleX();
    const double fsy = camera.get_screenScaleY();
    const double px = _point.x * fsx, py = _point.y * fsy, psx = sx * fsx, psy = sy * fsy;
    if (static_cast<atlas::AtlasRegion&>(*_region).drawUprightToLast(px, py, psx, psy, color, alpha, get_shader(), smooth,
                                                                     blend))
        return;
    return drawUprightElsewhere(px, py, psx, psy);
}

void Image::drawUprightElsewhere(double x, double y, double scaleX, double scaleY) {
    drawUpright(x, y, scaleX, scaleY, nullptr);
}

void Image::renderGeneral(const math::Vector2& point, Camera& camera) {
    if (!_region) return;
    // Snapped to the pixel grid or turned: out of line, so that the upright case keeps its
    // values in registers.
    if (angle != 0 || isPixelPerfect(camera)) [[unlikely]] {
        renderSnappedOrTurned(point, camera);
        return;
    }
    const double sx = scaleX * scale * (flipX ? -1 : 1);
    const double sy = scaleY * scale * (flipY ? -1 : 1);
    double px = x;
    double py = y;
    if (flipX) [[unlikely]] px += (originX + originX - static_cast<double>(_region->get_width())) * sx;
    if (flipY) [[unlikely]] py += (originY + originY - static_cast<double>(_region->get_height())) * sy;
    _point.x = point.x - originX * sx - scrollX * camera.x + px;
    _point.y = point.y - originY * sy - scrollY * camera.y + py;
    const math::Rectangle* clip = screenClipRect(camera, _point.x, _point.y);
    const double fsx = camera.get_screenScaleX();
    const double fsy = camera.get_screenScaleY();
    drawUpright(_point.x * fsx, _point.y * fsy, sx * fsx, sy * fsy, clip);
}

// render for a picture snapped to the pixel grid or turned: the sums of the upright path, each
// term snapped.
void Image::renderSnappedOrTurned(const math::Vector2& point, Camera& camera) {
    const double sx = scaleX * scale * (flipX ? -1 : 1);
    const double sy = scaleY * scale * (flipY ? -1 : 1);
    const double fsx = camera.get_screenScaleX();
    const double fsy = camera.get_screenScaleY();

    double px = floorX(camera, x);
    double py = floorY(camera, y);
    if (flipX) px += floorX(camera, (originX + originX - static_cast<double>(_region->get_width())) * sx);
    if (flipY) py += floorY(camera, (originY + originY - static_cast<double>(_region->get_height())) * sy);

    if (angle == 0) {
        _point.x = floorX(camera, point.x) - floorX(camera, originX * sx) - floorX(camera, scrollX * camera.x) + px;
        _point.y = floorY(camera, point.y) - floorY(camera, originY * sy) - floorY(camera, scrollY * camera.y) + py;
        const math::Rectangle* clip = screenClipRect(camera, _point.x, _point.y);
        drawUpright(_point.x * fsx, _point.y * fsy, sx * fsx, sy * fsy, clip);
        return;
    }

    _point.x = floorX(camera, point.x) - floorX(camera, originX) - floorX(camera, scrollX * camera.x) + px;
    _point.y = floorY(camera, point.y) - floorY(camera, originY) - floorY(camera, scrollY * camera.y) + py;
    const double theta = angle * math::MathUtil::get_RAD();
    const double cos = std::cos(theta);
    const double sin = std::sin(theta);
    const double a = cos * sx * fsx;
    const double b = sin * sx * fsy;
    const double c = -(sin * sy * fsx);
    const double d = cos * sy * fsy;
    const double tx = sy * originY * sin - sx * originX * cos + originX + _point.x;
    const double ty = -(sx * originX * sin) - originY * sy * cos + originY + _point.y;
    const math::Rectangle* clip = screenClipRect(camera, tx, ty);
    _region->drawMatrix(tx * fsx, ty * fsy, a, b, c, d, color, alpha, get_shader(), smooth, blend, clip, flexibleLayer);
}

namespace {
// A picture a script makes takes a step of its budget for each pixel its texture holds, so that
// a loop of them ends on the budget (nothing outside a script run).
void chargePixels(std::int32_t width, std::int32_t height) {
    if (width > 0 && height > 0) hscript::chargeHostWork(std::uint64_t(width) * std::uint64_t(height));
}

std::shared_ptr<Image> imageOfTexture(const std::shared_ptr<hardware::Texture>& texture, std::int32_t color,
                                      double alpha) {
    auto data = atlas::AtlasData::create(texture);
    auto image = Image::create(atlas::Atlas::loadImageAsRegion(data));
    image->set_color(color);
    image->set_alpha(alpha);
    return image;
}
}  // namespace

std::shared_ptr<Image> Image::createRect(std::int32_t width, std::int32_t height, std::int32_t color, double alpha) {
    if (width == 0 || height == 0) throw std::runtime_error("Illegal rect, sizes cannot be 0.");
    chargePixels(width, height);
    auto texture = hardware::texture::create(width, height, true, static_cast<std::int32_t>(0xFFFFFFFFu));
    return imageOfTexture(texture, color, alpha);
}

std::shared_ptr<Image> Image::createCircle(std::int32_t radius, std::int32_t color, double alpha) {
    if (radius == 0) throw std::runtime_error("Illegal circle, radius cannot be 0.");
    chargePixels(num::mul(2, radius), num::mul(2, radius));
    auto texture = hardware::texture::create(num::mul(2, radius), num::mul(2, radius), true, 0);
    hardware::texture::drawCircle(*texture, radius, radius, radius);
    return imageOfTexture(texture, color, alpha);
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::flag;
using byname::number;
}  // namespace

void Image::registerClass(dynamic::Registry& r) {
    r.klass<Image>("rovurivo.graphics.Image")
        .extends("rovurivo.Graphic")
        .factory([](Args a) -> dynamic::ObjectPtr {
            return Image::create(byname::regionOf(arg(a, 0), "Image"), byname::rectOrNull(arg(a, 1)));
        })
        .field("angle", &Image::angle)
        .field("scale", &Image::scale)
        .field("scaleX", &Image::scaleX)
        .field("scaleY", &Image::scaleY)
        .field("flipX", &Image::flipX)
        .field("flipY", &Image::flipY)
        .property("_sourceRect", [](Image& i) { return byname::rectRecord(i.sourceRectValue()); })
        .property("_region", [](Image& i) { return Dynamic(i._region); },
                  [](Image& i, const Dynamic& v) { i.replaceRegion(byname::regionOf(v, "Image._region")); })
        .property("width", &Image::get_width)
        .property("height", &Image::get_height)
        .property("scaledWidth", &Image::get_scaledWidth, &Image::set_scaledWidth)
        .property("scaledHeight", &Image::get_scaledHeight, &Image::set_scaledHeight)
        .method("get_width", &Image::get_width)
        .method("get_height", &Image::get_height)
        .method("get_scaledWidth", &Image::get_scaledWidth)
        .method("set_scaledWidth", &Image::set_scaledWidth)
        .method("get_scaledHeight", &Image::get_scaledHeight)
        .method("set_scaledHeight", &Image::set_scaledHeight)
        .method("init", &Image::init)
        .method("centerOrigin", &Image::centerOrigin)
        .method("centerOO", &Image::centerOO)
        .method("toString", &Image::toString)
        .staticMethod("createRect", &Image::createRect, dynamic::defaults(0xFFFFFF, 1.0))
        .staticMethod("createCircle", &Image::createCircle, dynamic::defaults(0xFFFFFF, 1.0));
}

}  // namespace rovurivo::graphics
