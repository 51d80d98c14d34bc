#pragma once
// The cache's reach into the atlas and bitmap-font classes, kept in one place: the few
// constructors and operations the cache's load and reference steps use.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rovurivo/assets/AssetTypes.hpp"

namespace rovurivo::assets::atlas_bridge {

// A new atlas data over the picture, named `name` (none: unnamed).
AtlasDataPtr newAtlasData(const TexturePtr& texture, const std::optional<std::string>& name);
// The region covering the whole picture of the atlas data.
RegionPtr wholeRegion(const AtlasDataPtr& data);
// A tile atlas over the data, with no tile size given and margins 0.
TileAtlasPtr newTileAtlas(const AtlasDataPtr& data);

// The entry as a resolution set, or null when it is a plain region.
std::shared_ptr<graphics::atlas::AtlasResolutions> asResolutions(const RegionPtr& region);
void addResolution(const std::shared_ptr<graphics::atlas::AtlasResolutions>& set,
                   const RegionPtr& region);
// A new resolution set of the regions in order (an empty list is the set's own error).
std::shared_ptr<graphics::atlas::AtlasResolutions> newResolutions(const std::vector<RegionPtr>& regions);
RegionPtr asRegion(const std::shared_ptr<graphics::atlas::AtlasResolutions>& set);

// The named regions of a texture atlas, in the atlas's map order.
std::vector<std::pair<std::string, RegionPtr>> namedRegions(
    const std::shared_ptr<graphics::atlas::TextureAtlas>& atlas);

// A new empty bitmap font named fontName, viewed both ways.
std::shared_ptr<graphics::text::BitmapFont> newBitmapFont(const std::string& fontName);
BitmapFontPtr asFont(const std::shared_ptr<graphics::text::BitmapFont>& font);
// Loads the font file's atlas and adds it to the font as one size.
void addFontSize(const std::shared_ptr<graphics::text::BitmapFont>& font, const std::string& file,
                 int format, const void* extraParams);

}  // namespace rovurivo::assets::atlas_bridge
