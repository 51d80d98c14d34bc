#pragma once
// What can be drawn as one picture: a size, a draw at a position with scale and angle, a draw
// through an affine matrix, and clipping into a smaller picture. AtlasRegion and
// AtlasResolutions implement it; the drawable graphics hold their picture through it.

#include <cstdint>
#include <memory>

#include "dynamic/Object.hpp"
#include "rovurivo/math/Rectangle.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace rovurivo::graphics::shader {
class Shader;
}

namespace rovurivo::graphics::atlas {

class IAtlasRegion : public dynamic::Object {
public:

    virtual std::int32_t get_height() const = 0;
    virtual std::int32_t get_width() const = 0;

    // Draws the picture with its top-left corner at (x, y), scaled and turned by angle
    // (degrees, counter-clockwise on screen).
    virtual void draw(double x, double y, double scaleX, double scaleY, double angle, std::int32_t color,
                      double alpha, const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                      const math::Rectangle* clipRect, bool flexibleLayer = false) = 0;
    // Draws the picture so that its point (u, v) lands at (tx + a*u + c*v, ty + b*u + d*v).
    virtual void drawMatrix(double tx, double ty, double a, double b, double c, double d, std::int32_t color,
                            double alpha, const std::shared_ptr<shader::Shader>& shader, bool smooth,
                            std::int32_t blend, const math::Rectangle* clipRect, bool flexibleLayer = false) = 0;
    // A new picture showing clipRect (in this picture's pixels) of this one.
    virtual std::shared_ptr<IAtlasRegion> clip(const math::Rectangle& clipRect,
                                               const math::Vector2* center = nullptr) = 0;

    // The short forms: scale 1 by 1, angle 0, white, opaque.
    void draw(double x, double y, const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
              const math::Rectangle* clipRect) {
        draw(x, y, 1, 1, 0, 0xFFFFFF, 1, shader, smooth, blend, clipRect, false);
    }
    void drawMatrix(double tx, double ty, double a, double b, double c, double d,
                    const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                    const math::Rectangle* clipRect) {
        drawMatrix(tx, ty, a, b, c, d, 0xFFFFFF, 1, shader, smooth, blend, clipRect, false);
    }

    // Whether this is an AtlasRegion (a final class): a drawable may then draw it through the
    // region's own inline steps instead of the call through draw.
    bool isAtlasRegion() const { return _isAtlasRegion; }

protected:
    bool _isAtlasRegion = false;
};

}  // namespace rovurivo::graphics::atlas
