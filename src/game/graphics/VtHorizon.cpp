// The horizon: the sky band above the line and the repeated underground below, and its members
// by name.

#include "game/graphics/VtHorizon.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"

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

// The base gets the underground with both repeats on. The sky is made in the same initialiser list
// at the engine's size of that moment, so the engine must have its size before a horizon is built.
VtHorizon::VtHorizon(std::int32_t skyColor, const rovurivo::ImageType& underground)
    : Backdrop("graphics.VtHorizon", underground.region(), true, true), _regionSky(makeSky(skyColor)) {
    // Both sizes are copies taken once. Replacing the sky by name does not refresh them, and
    // drawSky places the picture by _heightSky, not by the picture's own height.
    _widthSky = _regionSky.region()->get_width();
    _heightSky = _regionSky.region()->get_height();
}

bool VtHorizon::skyTop(double line, std::int32_t heightSky, std::int32_t& top) {
    top = num::toInt(std::min(line - heightSky, 0.0));
    return top >= -heightSky;
}

// Takes the horizon line from the graphic's own y and scroll, and overwrites _point.y with it, so
// a value the base drawing left there is lost.
void VtHorizon::drawSky(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) {
    _point.y = point.y + y - scrollY * camera.y;
    std::int32_t top = 0;
    if (!skyTop(_point.y, _heightSky, top)) return;
    _regionSky.region()->draw(0, top, 1, 1, 0, 0xFFFFFF, 1, get_shader(), true, blend, nullptr, false);
}

// The order matters: the underground is repeated over the whole screen, then the sky is painted
// over its upper part. Reversed, the underground would cover the sky.
void VtHorizon::render(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) {
    Backdrop::render(point, camera);
    drawSky(point, camera);
}

void VtHorizon::pixelPerfectRender(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) {
    Backdrop::pixelPerfectRender(point, camera);
    drawSky(point, camera);
}

// By name: the sky picture and its size (made by the constructor), and the two drawings.
void VtHorizon::registerClass(dynamic::Registry& registry) {
    using Camera = std::shared_ptr<rovurivo::Camera>;
    // Turns a null camera into an error naming the method, before the reference is formed. Both
    // callbacks below hold their own copy, as they are called after this function has returned.
    const auto cameraOf = [](const Camera& camera, const char* fn) -> rovurivo::Camera& {
        if (!camera) throw dynamic::Error(std::string("VtHorizon.") + fn + ": argument 2 is not a camera");
        return *camera;
    };
    registry.klass<VtHorizon>("graphics.VtHorizon")
        .extends("rovurivo.graphics.tile.Backdrop")
        .property("_regionSky", [](VtHorizon& h) { return h._regionSky.region(); },
                  [](VtHorizon& h, const dynamic::Dynamic& v) {
                      auto region = rovurivo::byname::regionOf(v, "VtHorizon._regionSky");
                      // drawSky uses the region without a null check, so null is refused here and
                      // the former sky stays in place.
                      if (!region) throw std::invalid_argument("the sky is never null");
                      h._regionSky = rovurivo::ImageType(region);
                  })
        .field("_widthSky", &VtHorizon::_widthSky)
        .field("_heightSky", &VtHorizon::_heightSky)
        .method("render", [cameraOf](VtHorizon& h, const dynamic::Dynamic& point, const Camera& camera) {
            h.render(rovurivo::byname::pointOf(point), cameraOf(camera, "render"));
        })
        .method("pixelPerfectRender", [cameraOf](VtHorizon& h, const dynamic::Dynamic& point, const Camera& camera) {
            h.pixelPerfectRender(rovurivo::byname::pointOf(point), cameraOf(camera, "pixelPerfectRender"));
        });
}

}  // namespace graphics
