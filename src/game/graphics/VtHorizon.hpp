#pragma once
// The far background of a level in two bands split by a horizon line: below the line an
// "underground" picture repeated over the whole screen (the backdrop's own picture), above it
// a sky of one colour. The line is the graphic's own vertical position on screen (its y less
// scrollY times the camera's y), so moving the graphic moves the line.
//
// The sky is one opaque picture of the engine's size at construction, filled once with the
// sky colour; it always starts at the screen's left edge and ignores the graphic's x, scroll
// along x, tint, alpha and scale and the camera's scale.

#include <cstdint>
#include <memory>

#include "rovurivo/ImageType.hpp"
#include "rovurivo/graphics/tile/Backdrop.hpp"

namespace dynamic {
class Registry;
}

namespace graphics {

class VtHorizon : public rovurivo::graphics::tile::Backdrop {
public:
    static void registerClass(dynamic::Registry& registry);
    // skyColor: 0xAARRGGBB. Fails for a null underground picture.
    VtHorizon(std::int32_t skyColor, const rovurivo::ImageType& underground);
    static std::shared_ptr<VtHorizon> create(std::int32_t skyColor, const rovurivo::ImageType& underground) {
        return Graphic::make<VtHorizon>(skyColor, underground);
    }

    rovurivo::ImageType _regionSky;
    std::int32_t _widthSky = 0;
    std::int32_t _heightSky = 0;

    void render(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) override;
    void pixelPerfectRender(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) override;

    // Where the sky is drawn for a horizon line at screen row `line`, or nothing when the line
    // lies above the screen's top edge.
    static bool skyTop(double line, std::int32_t heightSky, std::int32_t& top);

private:
    void drawSky(const rovurivo::math::Vector2& point, rovurivo::Camera& camera);
};

}  // namespace graphics
