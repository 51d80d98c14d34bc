#pragma once
// The holder of one AtlasData (one texture): the base of TileAtlas and TextureAtlas. It
// reports the texture's size, passes single tiles on to the texture and wraps a whole image as
// one region. It also keeps the engine-wide default smoothing flag.

#include <cstdint>
#include <memory>

#include "dynamic/Object.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"

namespace rovurivo::graphics::atlas {

class Atlas : public dynamic::Object {
public:
    explicit Atlas(const AtlasDataType& source) : _data(source.toAtlasData()) {}

    // The size of the AtlasData; 0 for an atlas without one (a multi-page texture atlas).
    std::int32_t get_width() const { return _data ? _data->width : 0; }
    std::int32_t get_height() const { return _data ? _data->height : 0; }

    // The engine-wide default smoothing flag, behind the screen's `smoothing` property.
    static bool& smooth();

    // A new region covering the whole image of the source.
    static std::shared_ptr<AtlasRegion> loadImageAsRegion(const AtlasDataType& source);

    // Draws rect of the texture as one tile; never on a flexible layer.
    void prepareTile(const math::Rectangle& rect, double x, double y, double scaleX, double scaleY, double angle,
                     std::int32_t color, double alpha, const ShaderPtr& shader, bool smooth, std::int32_t blend,
                     const math::Rectangle* clipRect);

    std::shared_ptr<AtlasData> _data;
};

}  // namespace rovurivo::graphics::atlas
