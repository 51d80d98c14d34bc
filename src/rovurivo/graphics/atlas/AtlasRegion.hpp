#pragma once
// One rectangle of one texture: the unit in which pictures are drawn (a whole image, a tile,
// a named sprite, a glyph, a slice). It adds its rectangle and its rotated flag to a draw and
// hands it to its texture's AtlasData.
//
// A rotated region keeps its top-left corner at the draw position and is turned a quarter
// turn about it. draw adds 90 degrees to the angle (counter-clockwise on the screen: the width
// edge runs up from the corner, the height edge to the right). drawMatrix turns each of the
// matrix's edge vectors by (p, q) -> (-q, p) (through the identity the width edge runs down,
// the height edge to the left), so with equal rotation the two paths lie half a turn apart.

#include <cstdint>
#include <memory>
#include <string>

#include "rovurivo/graphics/atlas/IAtlasRegion.hpp"
#include "rovurivo/graphics/hardware/DrawCommand.hpp"

namespace rovurivo::graphics::atlas {

class AtlasData;

class AtlasRegion final : public IAtlasRegion {
public:
    // Keeps parent and rect as given; not rotated.
    AtlasRegion(std::shared_ptr<AtlasData> parent, math::Rectangle rect);
    static std::shared_ptr<AtlasRegion> create(std::shared_ptr<AtlasData> parent, const math::Rectangle& rect) {
        return std::make_shared<AtlasRegion>(std::move(parent), rect);
    }

    bool rotated = false;

    // The rectangle, in texture pixels. set_rect changes the region.
    const math::Rectangle& get_rect() const { return _rect; }
    void set_rect(const math::Rectangle& rect);

    double get_x() const { return _rect.x; }
    double get_y() const { return _rect.y; }
    std::int32_t get_width() const override;
    std::int32_t get_height() const override;

    using IAtlasRegion::draw;
    using IAtlasRegion::drawMatrix;
    // draw at the angle 0 (defined where AtlasData is known: AtlasRegionDraw.hpp).
    void drawUpright(double x, double y, double scaleX, double scaleY, std::int32_t color, double alpha,
                     const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                     const math::Rectangle* clipRect, bool flexibleLayer);
    // drawUpright without a clip rectangle for an unrotated region whose quad the batch's last
    // command takes as it is (AtlasData::prepareUprightTileToLast); says false, having queued
    // nothing, for any other draw, which the caller then makes through drawUpright.
    bool drawUprightToLast(double x, double y, double scaleX, double scaleY, std::int32_t color, double alpha,
                           const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend);
    void draw(double x, double y, double scaleX, double scaleY, double angle, std::int32_t color, double alpha,
              const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
              const math::Rectangle* clipRect, bool flexibleLayer = false) override;
    void drawMatrix(double tx, double ty, double a, double b, double c, double d, std::int32_t color, double alpha,
                    const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                    const math::Rectangle* clipRect, bool flexibleLayer = false) override;
    // A new unrotated region over the same texture: clipRect, limited to the region's right
    // and bottom edges (never below zero size), moved by the region's position.
    std::shared_ptr<IAtlasRegion> clip(const math::Rectangle& clipRect, const math::Vector2* center = nullptr) override;
    std::shared_ptr<AtlasRegion> clipRegion(const math::Rectangle& clipRect) const;

    // "[AtlasRegion Rectangle]"
    std::string toString() const;

    const std::shared_ptr<AtlasData> _parent;

private:
    math::Rectangle _rect;
    // The rectangle's texture coordinates in the parent's texture, whose size never changes: kept
    // with the rectangle, for the upright draw, which the batch would otherwise work out for
    // every quad.
    hardware::QuadTexCoords _texCoords;
    void keepTexCoords();
};

}  // namespace rovurivo::graphics::atlas
