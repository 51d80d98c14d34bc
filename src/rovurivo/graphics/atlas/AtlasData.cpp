// AtlasData: one texture as the atlases see it. Making one and its regions, the batch that its
// draws go to, and the out-of-line draws: a turned rectangle and a single triangle (the
// upright and matrix draws are inline in the header).

#include "rovurivo/graphics/atlas/AtlasData.hpp"

#include <cmath>
#include <numbers>

#include "rovurivo/graphics/atlas/AtlasAssets.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"

namespace rovurivo::graphics::atlas {

AtlasData::AtlasData(TexturePtr texture_, std::optional<std::string> name)
    : texture(std::move(texture_)), _name(std::move(name)) {
    // Read through the member, since texture_ has been moved from by now. The size is stored here
    // once and not asked of the texture at each use.
    width = hardware::texture::width(texture.get());
    height = hardware::texture::height(texture.get());
}

std::string AtlasData::toString() const { return _name ? *_name : "AtlasData"; }

std::shared_ptr<AtlasRegion> AtlasData::createRegion(const math::Rectangle& rect) {
    // The region gets its own copy of the rectangle, so the caller may change or reuse rect
    // afterwards.
    return AtlasRegion::create(self<AtlasData>(), rect.clone());
}

void AtlasData::startScene(hardware::DrawCommandBatch* batch) {
    // Later draws go to this batch. After a null one, prepareTriangle returns without drawing.
    _batch() = batch;
    if (batch) batch->recycle();
}

void AtlasData::prepareTurnedTile(const math::Rectangle& rect, double tx, double ty, double scaleX, double scaleY,
                                  double angle, std::int32_t color, double alpha, const ShaderPtr& shader,
                                  bool smooth, std::int32_t blend, const math::Rectangle* clipRect,
                                  bool flexibleLayer) {
    const double theta = (std::numbers::pi / 180) * angle;
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);
    // Scale first, then turn: a and c carry scaleX, b and d carry scaleY. For 90 degrees with
    // scales 2 and 3, a and d come out at about 0, b at -3 and c at 2.
    const double a = cosT * scaleX;
    const double b = -(sinT * scaleY);
    const double c = sinT * scaleX;
    const double d = cosT * scaleY;
    prepareTileMatrix(rect, tx, ty, a, b, c, d, color, alpha, shader, smooth, blend, clipRect, flexibleLayer);
}

void AtlasData::prepareTriangle(double tx1, double ty1, double uvx1, double uvy1, double tx2, double ty2,
                                double uvx2, double uvy2, double tx3, double ty3, double uvx3, double uvy3,
                                std::int32_t color, double alpha, const ShaderPtr& shader, bool smooth,
                                std::int32_t blend, const math::Rectangle* clipRect, bool flexibleLayer) {
    // Written as a negation so that a NaN alpha is dropped too; alpha <= 0 would let it through.
    if (!(alpha > 0)) return;
    hardware::DrawCommandBatch* batch = _batch();
    // Without a batch or a shader the triangle is skipped silently, not reported as an error.
    if (!batch || !shader) return;
    batch->addTriangle(texture, shader, smooth, blend, clipRect, tx1, ty1, uvx1, uvy1, tx2, ty2, uvx2, uvy2, tx3,
                       ty3, uvx3, uvy3, color, alpha, flexibleLayer);
}

// Goes through the reach in place, so an active Scope decides which picture the id gives.
std::shared_ptr<AtlasData> AtlasDataType::fromString(const std::string& id) { return assets_reach::getAtlasData(id); }

std::shared_ptr<AtlasData> AtlasDataType::fromTexture(const TexturePtr& texture) {
    // Made without a name, so toString falls back to "AtlasData" and Spritemap's error messages
    // leave the sheet's name out.
    return AtlasData::create(texture, std::nullopt);
}

}  // namespace rovurivo::graphics::atlas
