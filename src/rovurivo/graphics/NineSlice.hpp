#pragma once
// One picture drawn at any width and height with fixed borders: it is cut along two vertical
// and two horizontal lines into nine Image segments. The corners keep their border size, the
// edges stretch along one axis and the centre along both. By default the borders cover their
// source size in screen pixels whatever the zoom (scaleBorder false); the centre can be left
// out (drawCenter false).

#include <cstdint>
#include <memory>

#include "rovurivo/Graphic.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/atlas/IAtlasRegion.hpp"
#include "rovurivo/math/Rectangle.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics {

class NineSlice : public Graphic {
public:
    using RegionPtr = std::shared_ptr<atlas::IAtlasRegion>;
    using ImagePtr = std::shared_ptr<Image>;

    static void registerClass(dynamic::Registry& registry);

    // Fails for a null source.
    explicit NineSlice(RegionPtr source, std::int32_t leftWidth = 0, std::int32_t rightWidth = 0,
                       std::int32_t topHeight = 0, std::int32_t bottomHeight = 0);
    static std::shared_ptr<NineSlice> create(RegionPtr source, std::int32_t leftWidth = 0,
                                             std::int32_t rightWidth = 0, std::int32_t topHeight = 0,
                                             std::int32_t bottomHeight = 0) {
        return Graphic::make<NineSlice>(std::move(source), leftWidth, rightWidth, topHeight, bottomHeight);
    }

    double width = 0;
    double height = 0;
    bool scaleBorder = false;
    bool drawCenter = true;
    RegionPtr source;
    ImagePtr topL, topC, topR;
    ImagePtr medL, medC, medR;
    ImagePtr botL, botC, botR;
    // The cut lines: x the left cut, y the top cut, width the right cut and height the bottom
    // cut, each measured from the source's left or top edge.
    math::Rectangle _sliceRect;
    // Lent to each segment in turn while it is drawn.
    std::shared_ptr<math::Rectangle> _clipRect = std::make_shared<math::Rectangle>();

    // A new segment showing that rectangle of the source, origin (0, 0).
    static ImagePtr getSegment(const RegionPtr& source, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height);

    void render(const math::Vector2& point, Camera& camera) override;
    // Stores the value as given and hands it to every segment (each clamps it).
    double set_alpha(double value) override;
    std::int32_t set_color(std::int32_t value) override;
    // Origin at the centre of width x height, not rounded.
    void centerOrigin() override;

private:
    void drawSegment(ImagePtr segment, double sx, double sy, double sw, double sh, const math::Vector2& point,
                     Camera& camera);
};

}  // namespace rovurivo::graphics
