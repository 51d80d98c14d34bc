#pragma once
// A picture repeated side by side across the whole screen, horizontally, vertically or both,
// scrolling with the camera. Along an axis that does not repeat it draws one tile. Pixel
// snapping is on by default, so it is drawn through pixelPerfectRender, which places every
// tile edge on a screen pixel so that tiles neither overlap nor leave gaps.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "rovurivo/Graphic.hpp"
#include "rovurivo/ImageType.hpp"
#include "rovurivo/graphics/atlas/IAtlasRegion.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics::tile {

class Backdrop : public Graphic {
public:
    using RegionPtr = std::shared_ptr<atlas::IAtlasRegion>;

    static void registerClass(dynamic::Registry& registry);

    // Fails for a null source: the tile size is read from it at once.
    explicit Backdrop(const ImageType& source, bool repeatX = true, bool repeatY = true)
        : Backdrop("rovurivo.graphics.tile.Backdrop", source.region(), repeatX, repeatY) {}
    static std::shared_ptr<Backdrop> create(const ImageType& source, bool repeatX = true, bool repeatY = true) {
        return Graphic::make<Backdrop>(source, repeatX, repeatY);
    }
    template <class R, std::enable_if_t<std::is_base_of_v<atlas::IAtlasRegion, R>, int> = 0>
    explicit Backdrop(const std::shared_ptr<R>& source, bool repeatX = true, bool repeatY = true)
        : Backdrop("rovurivo.graphics.tile.Backdrop", RegionPtr(source), repeatX, repeatY) {}
    template <class R, std::enable_if_t<std::is_base_of_v<atlas::IAtlasRegion, R>, int> = 0>
    static std::shared_ptr<Backdrop> create(const std::shared_ptr<R>& source, bool repeatX = true,
                                            bool repeatY = true) {
        return Graphic::make<Backdrop>(source, repeatX, repeatY);
    }

    double scale = 1;
    double scaleX = 1;
    double scaleY = 1;
    RegionPtr _region;
    // The tile size, read from the region once at construction.
    std::int32_t _width = 0;
    std::int32_t _height = 0;

    bool get_repeatX() const { return _repeatX; }
    bool get_repeatY() const { return _repeatY; }

    void render(const math::Vector2& point, Camera& camera) override;
    void pixelPerfectRender(const math::Vector2& point, Camera& camera) override;
    // Origin at the centre of one unscaled tile, not rounded.
    void centerOrigin() override;

    // The most columns or rows drawn along one axis: a tile scaled down to a sliver could ask
    // for more than any screen holds.
    static constexpr std::int32_t MAX_TILES_PER_AXIS = 1 << 16;

protected:
    // For subclasses: their own full class name.
    Backdrop(std::string className, RegionPtr source, bool repeatX, bool repeatY);

private:
    bool _repeatX = true;
    bool _repeatY = true;
};

}  // namespace rovurivo::graphics::tile
