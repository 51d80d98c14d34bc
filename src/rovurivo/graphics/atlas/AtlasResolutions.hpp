#pragma once
// One picture kept at several resolutions of one aspect ratio. The set reports the size of its
// base region (the first added); each draw picks the region whose resolution suits the draw's
// scale and draws it rescaled, so the picture covers the area the base would cover.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rovurivo/graphics/atlas/IAtlasRegion.hpp"

namespace rovurivo::graphics::atlas {

class AtlasRegion;

class AtlasResolutions : public IAtlasRegion {
public:
    // Fails with "Can't create an AtlasResolutions set with no AtlasRegions" for an empty list;
    // otherwise adds each region in order (the first becomes the base).
    explicit AtlasResolutions(const std::vector<std::shared_ptr<AtlasRegion>>& regions);
    static std::shared_ptr<AtlasResolutions> create(const std::vector<std::shared_ptr<AtlasRegion>>& regions) {
        return std::make_shared<AtlasResolutions>(regions);
    }

    std::shared_ptr<AtlasRegion> base;
    // Every region, base included, narrowest first; equal widths keep the order of adding.
    std::vector<std::shared_ptr<AtlasRegion>> regions;

    std::int32_t get_width() const override;
    std::int32_t get_height() const override;

    // Fails when the region's aspect ratio differs from the base's by more than 0.001.
    void addResolution(const std::shared_ptr<AtlasRegion>& region);
    // The narrowest region whose width ratio to the base exceeds currentScale, else the widest.
    const std::shared_ptr<AtlasRegion>& regionForScale(double currentScale) const;

    using IAtlasRegion::draw;
    using IAtlasRegion::drawMatrix;
    void draw(double x, double y, double scaleX, double scaleY, double angle, std::int32_t color, double alpha,
              const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
              const math::Rectangle* clipRect, bool flexibleLayer = false) override;
    // The scale of the matrix is the larger of the lengths of its two edge vectors (a, b) and
    // (c, d): the same measure draw uses for a turned and scaled picture.
    void drawMatrix(double tx, double ty, double a, double b, double c, double d, std::int32_t color, double alpha,
                    const std::shared_ptr<shader::Shader>& shader, bool smooth, std::int32_t blend,
                    const math::Rectangle* clipRect, bool flexibleLayer = false) override;
    // A new set of the clipped part of every region (clipRect in the base's pixels).
    std::shared_ptr<IAtlasRegion> clip(const math::Rectangle& clipRect, const math::Vector2* center = nullptr) override;

    // "[AtlasResolutions for [AtlasRegion Rectangle] x <n> resolutions]"
    std::string toString() const;
};

}  // namespace rovurivo::graphics::atlas
