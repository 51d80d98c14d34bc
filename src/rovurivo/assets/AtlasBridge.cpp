// What the cache needs of the atlas and font classes: making them and reading a picture as a
// region.

#include "rovurivo/assets/AtlasBridge.hpp"

#include <stdexcept>

#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/AtlasResolutions.hpp"
#include "rovurivo/graphics/atlas/TextureAtlas.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/graphics/text/BitmapFont.hpp"
#include "rovurivo/graphics/text/BitmapFontAtlas.hpp"

namespace rovurivo::assets::atlas_bridge {

using namespace rovurivo::graphics::atlas;

// Builds the cache's atlas and font objects and converts between the general RegionPtr and the two
// concrete kinds behind it, a plain region and a resolution set. A picture becomes atlas data
// first, and that data is then read as one whole region or as a tile atlas. Regions that go into a
// resolution set pass through one check that lets plain regions through and raises for another
// set. No state is kept between calls.
AtlasDataPtr newAtlasData(const TexturePtr& texture, const std::optional<std::string>& name) {
    return AtlasData::create(texture, name);
}

RegionPtr wholeRegion(const AtlasDataPtr& data) { return Atlas::loadImageAsRegion(data); }

TileAtlasPtr newTileAtlas(const AtlasDataPtr& data) { return TileAtlas::create(data); }

std::shared_ptr<AtlasResolutions> asResolutions(const RegionPtr& region) {
    return std::dynamic_pointer_cast<AtlasResolutions>(region);
}

namespace {
// Null passes through as null without an error, so the set itself has to deal with a null region.
// The error is raised just for a region that exists but is not an AtlasRegion.
std::shared_ptr<AtlasRegion> plainRegion(const RegionPtr& region) {
    auto plain = std::dynamic_pointer_cast<AtlasRegion>(region);
    if (region && !plain)
        throw std::runtime_error("A resolution set cannot hold another resolution set");
    return plain;
}
}  // namespace

void addResolution(const std::shared_ptr<AtlasResolutions>& set, const RegionPtr& region) {
    set->addResolution(plainRegion(region));
}

// Each region is checked before the set is created, so one nested set in the list raises and no
// set is made.
std::shared_ptr<AtlasResolutions> newResolutions(const std::vector<RegionPtr>& regions) {
    std::vector<std::shared_ptr<AtlasRegion>> plain;
    plain.reserve(regions.size());
    for (const auto& r : regions) plain.push_back(plainRegion(r));
    return AtlasResolutions::create(plain);
}

RegionPtr asRegion(const std::shared_ptr<AtlasResolutions>& set) { return set; }

std::vector<std::pair<std::string, RegionPtr>> namedRegions(const std::shared_ptr<TextureAtlas>& atlas) {
    std::vector<std::pair<std::string, RegionPtr>> out;
    // A null atlas gives an empty list, so a caller can loop over the result without testing
    // first.
    if (!atlas) return out;
    for (const auto& [name, region] : atlas->_regions) out.emplace_back(name, region);
    return out;
}

std::shared_ptr<graphics::text::BitmapFont> newBitmapFont(const std::string& fontName) {
    return graphics::text::BitmapFont::create(fontName);
}

BitmapFontPtr asFont(const std::shared_ptr<graphics::text::BitmapFont>& font) { return font; }

void addFontSize(const std::shared_ptr<graphics::text::BitmapFont>& font, const std::string& file, int format,
                 const void* extraParams) {
    // The cache hands glyph-strip options over untyped; the reader fills in defaults in a copy.
    std::optional<graphics::text::XnaFontOptions> options;
    // The cast from void cannot be checked: extraParams must be null or point to an
    // XnaFontOptions. The local copy lives until addSize returns, and the caller's object stays
    // unchanged.
    if (extraParams) options = *static_cast<const graphics::text::XnaFontOptions*>(extraParams);
    font->addSize(graphics::text::BitmapFontAtlas::getFont(file, format, options ? &*options : nullptr));
}

}  // namespace rovurivo::assets::atlas_bridge
