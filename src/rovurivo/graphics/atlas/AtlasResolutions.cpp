// A picture at several resolutions: adding one, picking the region that suits a draw's scale,
// and drawing and clipping it rescaled to the base region's size.

#include "rovurivo/graphics/atlas/AtlasResolutions.hpp"

#include <cmath>
#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"

namespace rovurivo::graphics::atlas {

namespace {

// The larger of two magnitudes; NaN when either is NaN.
double largerMagnitude(double p, double q) {
    // fmax would drop a NaN and return the other value. Passed on, it fails each comparison in
    // regionForScale, which then settles on the widest region.
    if (std::isnan(p) || std::isnan(q)) return std::nan("");
    return std::fmax(std::fabs(p), std::fabs(q));
}

}  // namespace

AtlasResolutions::AtlasResolutions(const std::vector<std::shared_ptr<AtlasRegion>>& list) {
    if (list.empty()) throw std::runtime_error("Can't create an AtlasResolutions set with no AtlasRegions");
    for (const auto& region : list) addResolution(region);
}

std::int32_t AtlasResolutions::get_width() const { return base->get_width(); }
std::int32_t AtlasResolutions::get_height() const { return base->get_height(); }

void AtlasResolutions::addResolution(const std::shared_ptr<AtlasRegion>& region) {
    if (!region) throw std::runtime_error("Can't add a missing AtlasRegion to an AtlasResolutions set");
    if (regions.empty()) {
        base = region;
        regions.push_back(region);
        return;
    }
    const double r1 = static_cast<double>(region->get_width()) / region->get_height();
    const double r2 = static_cast<double>(base->get_width()) / base->get_height();
    // The difference is absolute: 200x100 against 201x100 gives 0.01 and is refused. Two regions
    // of height 0, as an empty clip makes, give a NaN difference, which passes.
    if (std::fabs(r1 - r2) > 0.001) {
        throw std::runtime_error("All AtlasRegions in an AtlasResolutions set must have the same aspect ratio: " +
                                 base->toString() + " " + region->toString());
    }
    // regionForScale stops at the first region wide enough, so the list must stay sorted. A region
    // narrower than the base goes before it, which is why base is held apart from regions[0].
    auto at = regions.begin();
    while (at != regions.end() && (*at)->get_width() <= region->get_width()) ++at;
    regions.insert(at, region);
}

// The result refers to an element of regions, so it must not be kept across an addResolution.
const std::shared_ptr<AtlasRegion>& AtlasResolutions::regionForScale(double currentScale) const {
    const std::shared_ptr<AtlasRegion>* best = &base;
    const double baseWidth = base->get_width();
    for (const auto& region : regions) {
        best = &region;
        // With a base 100 wide and regions of 100, 200 and 400, scale 1 picks 200 (1 > 1 is false,
        // 2 > 1 holds), and scale 5 runs off the end and keeps 400.
        if (region->get_width() / baseWidth > currentScale) break;
    }
    return *best;
}

void AtlasResolutions::draw(double x, double y, double scaleX, double scaleY, double angle, std::int32_t color,
                            double alpha, const std::shared_ptr<shader::Shader>& shader, bool smooth,
                            std::int32_t blend, const math::Rectangle* clipRect, bool flexibleLayer) {
    const auto& region = regionForScale(largerMagnitude(scaleX, scaleY));
    // Undoes the region's extra resolution: base 100, region 200 and scaleX 1.5 give 200 * 1.5 *
    // 0.5 = 150, the same as 100 * 1.5. One factor serves both axes because the aspect ratios
    // agree.
    const double scale = static_cast<double>(base->get_width()) / region->get_width();
    region->draw(x, y, scaleX * scale, scaleY * scale, angle, color, alpha, shader, smooth, blend, clipRect,
                 flexibleLayer);
}

void AtlasResolutions::drawMatrix(double tx, double ty, double a, double b, double c, double d, std::int32_t color,
                                  double alpha, const std::shared_ptr<shader::Shader>& shader, bool smooth,
                                  std::int32_t blend, const math::Rectangle* clipRect, bool flexibleLayer) {
    // The lengths of the edge vectors hold under rotation: a quarter turn at scale 2 has a = 0 and
    // b = 2, yet measures 2.
    const double currentScale = largerMagnitude(std::hypot(a, b), std::hypot(c, d));
    const auto& region = regionForScale(currentScale);
    const double scale = static_cast<double>(base->get_width()) / region->get_width();
    // Only the edge vectors are rescaled; tx and ty place the corner on the target and do not
    // depend on the resolution.
    region->drawMatrix(tx, ty, a * scale, b * scale, c * scale, d * scale, color, alpha, shader, smooth, blend,
                       clipRect, flexibleLayer);
}

std::shared_ptr<IAtlasRegion> AtlasResolutions::clip(const math::Rectangle& clipRect, const math::Vector2* center) {
    std::vector<std::shared_ptr<AtlasRegion>> clipped;
    // The base's clip goes first because the new set takes its first region as base.
    clipped.push_back(base->clipRegion(clipRect));
    for (const auto& region : regions) {
        if (region == base) continue;
        const double scale = static_cast<double>(region->get_width()) / base->get_width();
        // For a base 100 wide and a region 200 wide, x 10 and width 30 become 20 and 60.
        const math::Rectangle scaled(clipRect.x * scale, clipRect.y * scale, clipRect.width * scale,
                                     clipRect.height * scale);
        clipped.push_back(region->clipRegion(scaled));
    }
    (void)center;  // regions do not read the centre
    // The new set runs addResolution's checks again on the clipped sizes, so clip can fail with
    // the same errors.
    return AtlasResolutions::create(clipped);
}

std::string AtlasResolutions::toString() const {
    return "[AtlasResolutions for " + base->toString() + " x " +
           num::toString(static_cast<std::int32_t>(regions.size())) + " resolutions]";
}

}  // namespace rovurivo::graphics::atlas
