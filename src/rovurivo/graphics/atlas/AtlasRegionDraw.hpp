/*
 * Queues a region's picture at angle 0 from its rectangle and the texture coordinates kept beside
 * it. A caller can try drawUprightToLast first and, on false, make the same draw through
 * drawUpright. Both go through the parent AtlasData without testing for it, so the region needs
 * one.
 */
#pragma once
// AtlasRegion::drawUpright and drawUprightToLast, inline: the drawables that draw most pictures
// (Image) reach the batch through them without a call.

#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"

namespace rovurivo::graphics::atlas {

// As draw with the angle 0.
[[gnu::always_inline]] inline void AtlasRegion::drawUpright(double x, double y, double scaleX, double scaleY,
                                                             std::int32_t color, double alpha,
                                                             const std::shared_ptr<shader::Shader>& shader,
                                                             bool smooth, std::int32_t blend,
                                                             const math::Rectangle* clipRect, bool flexibleLayer) {
    // The quarter turn applies at angle 0 too (0 + 90 = 90), and a turned quad does not use the
    // kept coordinates.
    if (rotated) {
        _parent->prepareTile(_rect, x, y, scaleX, scaleY, 90, color, alpha, shader, smooth, blend, clipRect,
                             flexibleLayer);
        return;
    }
    _parent->prepareUprightTile(_rect, _texCoords, x, y, scaleX, scaleY, color, alpha, shader, smooth, blend,
                                clipRect, flexibleLayer);
}

[[gnu::always_inline]] inline bool AtlasRegion::drawUprightToLast(double x, double y, double scaleX, double scaleY,
                                                                   std::int32_t color, double alpha,
                                                                   const std::shared_ptr<shader::Shader>& shader,
                                                                   bool smooth, std::int32_t blend) {
    // The caller falls back to drawUpright, which makes the quarter turn.
    if (rotated) return false;
    // True can also mean that nothing was queued, as at alpha 0: no further draw is due.
    return _parent->prepareUprightTileToLast(_rect, _texCoords, x, y, scaleX, scaleY, color, alpha, shader, smooth,
                                             blend);
}

}  // namespace rovurivo::graphics::atlas
