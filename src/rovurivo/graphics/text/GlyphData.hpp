#pragma once
// The record of one glyph of a bitmap font: its name (the character it draws), its rectangle
// in the font picture, its offsets and advance at the font's own size, the drawable region
// over its rectangle, and the scale of the last lookup (draw size / font size).
//
// A record belongs to the atlas that loaded it. Lookups return the stored record itself after
// overwriting `scale`, so a caller uses `scale` before it asks the same atlas again.

#include <cstdint>
#include <memory>
#include <string>

#include "rovurivo/math/Rectangle.hpp"

namespace rovurivo::graphics::atlas {
class AtlasRegion;
}

namespace rovurivo::graphics::text {

struct GlyphData {
    std::string glyph;
    math::Rectangle rect;
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    std::int32_t xAdvance = 0;
    std::shared_ptr<atlas::AtlasRegion> region;
    double scale = 1;
};

}  // namespace rovurivo::graphics::text
