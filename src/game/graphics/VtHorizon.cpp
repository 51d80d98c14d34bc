#include "game/graphics/VtHorizon.hpp"

#include <algorithm>
#include <stdexcept>

#include "num/Numbers.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/atlas/IAtlasRegion.hpp"

namespace graphics {

using rovurivo::ZAZ;

namespace {

rovurivo::ImageType makeSky(std::int32_t skyColor) {
    auto bitmap = platform::display::BitmapData::create(ZAZ::width, ZAZ::height, false,
                                                        static_cast<std::uint32_t>(skyColor));
    return rovurivo::ImageType::fromTexture(bitmap);
}

}  // namespace

VtHorizon::VtHorizon(std::int32_t skyColor, const rovurivo::ImageType& underground)
    : Backdrop("graphics.VtHorizon", underground.region(), true, true), _regionSky(makeSky(skyColor)) {
    _widthSky = _regionSky.region()->get_width();
    _heightSky = _regionSky.region()->get_height();
}

bool VtHorizon::skyTop(double line, std::int32_t heightSky, std::int32_t& top) {
    top = num::toInt(std::min(line - heightSky, 0.0));
    return top >= -heightSky;
}

void VtHorizon::drawSky(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) {
    _point.y = point.y + y - scrollY * camera.y;
    std::int32_t top = 0;
    if (!skyTop(_point.y, _heightSky, top)) return;
    _regionSky.region()->draw(0, top, 1, 1, 0, 0xFFFFFF, 1, shader, true, blend, nullptr, false);
}

void VtHorizon::render(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) {
    Backdrop::render(point, camera);
    drawSky(point, camera);
}

void VtHorizon::pixelPerfectRender(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) {
    Backdrop::pixelPerfectRender(point, camera);
    drawSky(point, camera);
}

}  // namespace graphics
