// The atlas base: the engine-wide smoothing flag, a whole picture wrapped as one region, and
// single tiles passed on to the texture.

#include "rovurivo/graphics/atlas/Atlas.hpp"

#include "rovurivo/graphics/atlas/AtlasRegion.hpp"

namespace rovurivo::graphics::atlas {

bool& Atlas::smooth() {
    static bool value = false;
    return value;
}

std::shared_ptr<AtlasRegion> Atlas::loadImageAsRegion(const AtlasDataType& source) {
    const std::shared_ptr<AtlasData>& data = source.toAtlasData();
    if (!data) throw std::runtime_error("Cannot make a region of a missing image");
    return data->createRegion(math::Rectangle(0, 0, data->width, data->height));
}

void Atlas::prepareTile(const math::Rectangle& rect, double x, double y, double scaleX, double scaleY, double angle,
                        std::int32_t color, double alpha, const ShaderPtr& shader, bool smooth_, std::int32_t blend,
                        const math::Rectangle* clipRect) {
    if (!_data) return;
    _data->prepareTile(rect, x, y, scaleX, scaleY, angle, color, alpha, shader, smooth_, blend, clipRect, false);
}

}  // namespace rovurivo::graphics::atlas
