// AtlasRegion: a rectangle of one AtlasData's texture, with its texture coordinates kept for
// the upright draws. Its general draw (at any angle) and its draw by a matrix, its clipping into
// a smaller region, and its sizes (the inline upright draws are in AtlasRegionDraw.hpp).

#include "rovurivo/graphics/atlas/AtlasRegion.hpp"

#include "num/Numbers.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegionDraw.hpp"

namespace rovurivo::graphics::atlas {

AtlasRegion::AtlasRegion(std::shared_ptr<AtlasData> parent, math::Rectangle rect)
    : _parent(std::move(parent)), _rect(rect) {
    _isAtlasRegion = true;
    keepTexCoords();
}

void AtlasRegion::set_rect(const math::Rectangle& rect) {
    _rect = rect;
    keepTexCoords();
}

void AtlasRegion::keepTexCoords() {
    _texCoords = hardware::QuadTexCoords::of(_parent ? _parent->texture.get() : nullptr, _rect.x, _rect.y,
                                             _rect.width, _rect.height);
}

std::int32_t AtlasRegion::get_width() const { return num::toInt(_rect.width); }
std::int32_t AtlasRegion::get_height() const { return num::toInt(_rect.height); }

void AtlasRegion::draw(double x, double y, double scaleX, double scaleY, double angle, std::int32_t color,
                       double alpha, const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                       const math::Rectangle* clipRect, bool flexibleLayer) {
    // An upright draw takes the texture coordinates the region keeps (prepareTile would work out
    // the same ones for the quad).
    if (angle == 0 && !rotated) {
        _parent->prepareUprightTile(_rect, _texCoords, x, y, scaleX, scaleY, color, alpha, shader, smooth, blend,
                                    clipRect, flexibleLayer);
        return;
    }
    // A rotated region is drawn as the same region turned a further quarter turn about its
    // top-left corner, which stays at (x, y).
    _parent->prepareTile(_rect, x, y, scaleX, scaleY, rotated ? angle + 90 : angle, color, alpha, shader, smooth,
                         blend, clipRect, flexibleLayer);
}

void AtlasRegion::drawMatrix(double tx, double ty, double a, double b, double c, double d, std::int32_t color,
                             double alpha, const std::shared_ptr<shader::Shader>& shader, bool smooth,
                             std::int32_t blend, const math::Rectangle* clipRect, bool flexibleLayer) {
    if (!rotated) {
        _parent->prepareTileMatrix(_rect, tx, ty, a, b, c, d, color, alpha, shader, smooth, blend, clipRect,
                                   flexibleLayer);
        return;
    }
    // Each edge vector of the matrix, (a, b) for the width and (c, d) for the height, turned
    // by the quarter turn (p, q) -> (-q, p); the corner stays at (tx, ty). For an even scale and
    // rotation this is the opposite sense to draw's 90 degrees more, so a rotated region drawn
    // through the two paths with equal rotation lies half a turn apart.
    _parent->prepareTileMatrix(_rect, tx, ty, -b, a, -d, c, color, alpha, shader, smooth, blend, clipRect,
                               flexibleLayer);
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
