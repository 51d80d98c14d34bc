#include "rovurivo/graphics/atlas/AtlasRegion.hpp"

#include <cmath>
#include <numbers>

#include "platform/Numbers.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"

namespace rovurivo::graphics::atlas {

AtlasRegion::AtlasRegion(std::shared_ptr<AtlasData> parent, math::Rectangle rect)
    : _rect(rect), _parent(std::move(parent)) {}

std::int32_t AtlasRegion::get_width() const { return platform::num::toInt(_rect.width); }
std::int32_t AtlasRegion::get_height() const { return platform::num::toInt(_rect.height); }

void AtlasRegion::draw(double x, double y, double scaleX, double scaleY, double angle, std::int32_t color,
                       double alpha, const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                       const math::Rectangle* clipRect, bool flexibleLayer) {
    if (!rotated) {
        _parent->prepareTile(_rect, x, y, scaleX, scaleY, angle, color, alpha, shader, smooth, blend, clipRect,
                             flexibleLayer);
        return;
    }
    // The matrix of the upright picture, as prepareTile builds it, then the same turn back as
    // drawMatrix applies, so that both paths draw a rotated region alike.
    double a = scaleX, b = 0, c = 0, d = scaleY;
    if (angle != 0) {
        const double theta = (std::numbers::pi / 180) * angle;
        const double cosT = std::cos(theta);
        const double sinT = std::sin(theta);
        a = cosT * scaleX;
        b = -(sinT * scaleY);
        c = sinT * scaleX;
        d = cosT * scaleY;
    }
    drawMatrix(x, y, a, b, c, d, color, alpha, shader, smooth, blend, clipRect, flexibleLayer);
}

void AtlasRegion::drawMatrix(double tx, double ty, double a, double b, double c, double d, std::int32_t color,
                             double alpha, const std::shared_ptr<shader::Shader>& shader, bool smooth,
                             std::int32_t blend, const math::Rectangle* clipRect, bool flexibleLayer) {
    if (!rotated) {
        _parent->prepareTileMatrix(_rect, tx, ty, a, b, c, d, color, alpha, shader, smooth, blend, clipRect,
                                   flexibleLayer);
        return;
    }
    // The texture holds the picture turned a quarter turn clockwise: its point (u, v) is the
    // upright picture's point (v, w - u), w being the stored width. Mapping that through the
    // caller's matrix keeps the upright picture's top-left corner at (tx, ty).
    const double w = _rect.width;
    _parent->prepareTileMatrix(_rect, c * w + tx, d * w + ty, -c, -d, a, b, color, alpha, shader, smooth, blend,
                               clipRect, flexibleLayer);
}

std::shared_ptr<AtlasRegion> AtlasRegion::clipRegion(const math::Rectangle& clipRect) const {
    math::Rectangle copy = clipRect.clone();
    if (copy.x + copy.width > _rect.width) copy.width = _rect.width - copy.x;
    if (copy.y + copy.height > _rect.height) copy.height = _rect.height - copy.y;
    if (copy.width < 0) copy.width = 0;
    if (copy.height < 0) copy.height = 0;
    copy.x = _rect.x + copy.x;
    copy.y = _rect.y + copy.y;
    return AtlasRegion::create(_parent, copy);
}

std::shared_ptr<IAtlasRegion> AtlasRegion::clip(const math::Rectangle& clipRect, const math::Vector2*) {
    return clipRegion(clipRect);
}

std::string AtlasRegion::toString() const { return "[AtlasRegion " + _rect.toString() + "]"; }

}  // namespace rovurivo::graphics::atlas
